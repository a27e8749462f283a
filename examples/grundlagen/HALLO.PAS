program Hallo;
{ Das kleinste Programm: gibt einen Gru· aus. }
begin
  WriteLn('Hallo, Welt! GrÅ·e aus Kîln.');
end.
