Absender   : Erika Mustermann (erika@beispiel.de)
Betreff    : Re: Warten ohne Crt-Unit
Datum      : 12.03.96

Hallo zusammen,

hier eine Warteschleife, die ohne die Crt-Unit auskommt:

program Warten;
uses Dos;

procedure WarteSekunden(S: Word);
var
  H, M, Sek, Hs: Word;
  Start, Jetzt: LongInt;
begin
  GetTime(H, M, Sek, Hs);
  Start := LongInt(H) * 3600 + M * 60 + Sek;
  repeat
    GetTime(H, M, Sek, Hs);
    Jetzt := LongInt(H) * 3600 + M * 60 + Sek;
  until Jetzt - Start >= S;
end;

begin
  WriteLn('Bitte drei Sekunden warten...');
  WarteSekunden(3);
  WriteLn('Fertig.');
end.

Gruá, Erika
