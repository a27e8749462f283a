program Rahmen;
{ Zeichnet einen Rahmen mit den Linienzeichen des PC-Zeichensatzes:
  ษออออออป
  บ Text บ
  ศออออออผ }
procedure Rahmen(X1, Y1, X2, Y2: Byte);
var
  I: Byte;
begin
  GotoXY(X1, Y1); Write('ษ');
  for I := X1 + 1 to X2 - 1 do Write('อ');
  Write('ป');
  for I := Y1 + 1 to Y2 - 1 do
  begin
    GotoXY(X1, I); Write('บ');
    GotoXY(X2, I); Write('บ');
  end;
  GotoXY(X1, Y2); Write('ศ');
  for I := X1 + 1 to X2 - 1 do Write('อ');
  Write('ผ');
end;

begin
  Rahmen(10, 5, 40, 10);
end.
