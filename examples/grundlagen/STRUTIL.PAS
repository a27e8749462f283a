unit StrUtil;
{ Kleine Helfer fÅr Zeichenketten }

interface

function UpStr(const S: string): string;
function Trim(const S: string): string;
function PadRight(const S: string; Len: Byte): string;

implementation

function UpStr(const S: string): string;
var
  I: Byte;
  R: string;
begin
  R := S;
  for I := 1 to Length(R) do R[I] := UpCase(R[I]);
  UpStr := R;
end;

function Trim(const S: string): string;
var
  A, E: Byte;
begin
  A := 1;
  E := Length(S);
  while (A <= E) and (S[A] = ' ') do Inc(A);
  while (E >= A) and (S[E] = ' ') do Dec(E);
  Trim := Copy(S, A, E - A + 1);
end;

function PadRight(const S: string; Len: Byte): string;
var
  R: string;
begin
  R := S;
  while Length(R) < Len do R := R + ' ';
  PadRight := R;
end;

end.
