program BubbleSort;
{ Sortiert ein Feld von Zahlen aufsteigend. }
const
  Anzahl = 10;
type
  TFeld = array[1..Anzahl] of Integer;
var
  Feld: TFeld;
  I, J, Merk: Integer;
begin
  Randomize;
  for I := 1 to Anzahl do Feld[I] := Random(1000);
  for I := 1 to Anzahl - 1 do
    for J := Anzahl downto I + 1 do
      if Feld[J - 1] > Feld[J] then
      begin
        Merk := Feld[J - 1];
        Feld[J - 1] := Feld[J];
        Feld[J] := Merk;
      end;
  for I := 1 to Anzahl do Write(Feld[I]:5);
  WriteLn;
end.
