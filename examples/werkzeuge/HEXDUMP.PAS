program HexDump;
{ Zeigt die ersten 256 Byte einer Datei hexadezimal. }
const
  Hex: array[0..15] of Char = '0123456789ABCDEF';
var
  F: file;
  Puffer: array[0..255] of Byte;
  Gelesen, I: Word;
begin
  Assign(F, ParamStr(1));
  Reset(F, 1);
  BlockRead(F, Puffer, SizeOf(Puffer), Gelesen);
  Close(F);
  for I := 0 to Gelesen - 1 do
  begin
    Write(Hex[Puffer[I] shr 4], Hex[Puffer[I] and 15], ' ');
    if I mod 16 = 15 then WriteLn;
  end;
  WriteLn;
end.
