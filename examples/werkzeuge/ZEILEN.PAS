program ZeilenZaehlen;
{ Z„hlt die Zeilen einer Textdatei. }
var
  T: Text;
  Zeile: string;
  Anzahl: LongInt;
begin
  Assign(T, ParamStr(1));
  Reset(T);
  Anzahl := 0;
  while not Eof(T) do
  begin
    ReadLn(T, Zeile);
    Inc(Anzahl);
  end;
  Close(T);
  WriteLn(Anzahl, ' Zeilen');
end.
