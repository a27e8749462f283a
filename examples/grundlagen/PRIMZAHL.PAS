program Primzahlen;
{ Das Sieb des Eratosthenes bis 1000 }
const
  Grenze = 1000;
var
  Sieb: array[2..Grenze] of Boolean;
  I, J, Zaehler: Integer;
begin
  FillChar(Sieb, SizeOf(Sieb), True);
  for I := 2 to Grenze do
    if Sieb[I] then
    begin
      J := I * I;
      while J <= Grenze do
      begin
        Sieb[J] := False;
        Inc(J, I);
      end;
    end;
  Zaehler := 0;
  for I := 2 to Grenze do
    if Sieb[I] then
    begin
      Write(I:5);
      Inc(Zaehler);
      if Zaehler mod 10 = 0 then WriteLn;
    end;
  WriteLn;
end.
