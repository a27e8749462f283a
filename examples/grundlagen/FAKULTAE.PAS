program Fakultaet;
{ Fakult„t rekursiv und iterativ }

function FakRekursiv(N: Integer): LongInt;
begin
  if N <= 1 then FakRekursiv := 1
  else FakRekursiv := N * FakRekursiv(N - 1);
end;

function FakIterativ(N: Integer): LongInt;
var
  I: Integer;
  F: LongInt;
begin
  F := 1;
  for I := 2 to N do F := F * I;
  FakIterativ := F;
end;

var
  I: Integer;
begin
  for I := 0 to 12 do
    WriteLn(I:2, '! = ', FakRekursiv(I):10, FakIterativ(I):10);
end.
