program DateiGroesse;
{ Gibt die Gr”áe einer Datei in Byte aus. }
var
  F: file of Byte;
begin
  if ParamCount < 1 then
  begin
    WriteLn('Aufruf: DATEIGR Dateiname');
    Halt(1);
  end;
  Assign(F, ParamStr(1));
  {$I-} Reset(F); {$I+}
  if IOResult <> 0 then
  begin
    WriteLn('Datei nicht gefunden: ', ParamStr(1));
    Halt(2);
  end;
  WriteLn(ParamStr(1), ': ', FileSize(F), ' Byte');
  Close(F);
end.
