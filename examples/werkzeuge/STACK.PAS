unit Stack;
{ Ein einfacher Stapel fÅr ganze Zahlen }

interface

type
  PKnoten = ^TKnoten;
  TKnoten = record
    Wert: Integer;
    Naechster: PKnoten;
  end;
  TStapel = PKnoten;

procedure Push(var S: TStapel; W: Integer);
function Pop(var S: TStapel): Integer;
function Leer(S: TStapel): Boolean;

implementation

procedure Push(var S: TStapel; W: Integer);
var
  K: PKnoten;
begin
  New(K);
  K^.Wert := W;
  K^.Naechster := S;
  S := K;
end;

function Pop(var S: TStapel): Integer;
var
  K: PKnoten;
begin
  K := S;
  Pop := K^.Wert;
  S := K^.Naechster;
  Dispose(K);
end;

function Leer(S: TStapel): Boolean;
begin
  Leer := S = nil;
end;

end.
