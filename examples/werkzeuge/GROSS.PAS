program Grossbuchstaben;
{ Wandelt auch die Umlaute Ñ, î, Å in é, ô, ö um. }

function GrossZeichen(C: Char): Char;
begin
  case C of
    'Ñ': GrossZeichen := 'é';
    'î': GrossZeichen := 'ô';
    'Å': GrossZeichen := 'ö';
  else
    GrossZeichen := UpCase(C);
  end;
end;

var
  S: string;
  I: Byte;
begin
  S := 'GrÅ·e aus MÅnchen';
  for I := 1 to Length(S) do S[I] := GrossZeichen(S[I]);
  WriteLn(S);
end.
