#!/bin/bash
# Extracting and compiling with the real Free Pascal compiler in a real terminal: an
# entry that compiles gets "C" and "Übersetzung fehlerfrei"; an entry with an error in
# line 12, column 7 puts the cursor there and gets "?"; after a fix in the editor a new
# run turns "?" into "C". F2 writes the same bytes as swg extract. The compiler runs in a
# private directory under $TMPDIR, gone after each run; nothing of it comes into the
# working directory.
#
#   tests/e2e/compile_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=compile
source "$(dirname "$0")/snibox_session.sh" "$@"

fpc=$(command -v fpc || true)
if [ -z "$fpc" ]; then
    echo "SKIP: fpc (Debian package fp-compiler) is not installed; the compile road did not run"
    exit 77
fi

printf 'program Gut;\r\nbegin\r\n  WriteLn(1);\r\nend.\r\n' > "$work/GUT.PAS"
{
    printf 'program Falsch;\r\nvar\r\n  i: Integer;\r\nbegin\r\n'
    for n in 5 6 7 8 9 10 11; do printf '  i := %s;\r\n' "$n"; done
    printf '      Foo;\r\nend.\r\n'
} > "$work/FALSCH.PAS"
(cd "$work" && "$swg" create "$work/PASCAL.SWG" --subject "Zum Übersetzen" GUT.PAS FALSCH.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
printf '[Compiler]\r\nCompiler=%s\r\n' "$fpc" > "$work/snibox.ini"
# Snibox inherits it from the tmux server.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
no_scratch_left() {
    local scratch
    for scratch in '~' '~.pas' '~.exe' '~.o' '~.BAK'; do
        [ -e "$work/$scratch" ] && fail "$1: the scratch file $scratch is in the working directory"
    done
    [ -z "$(ls -A "$work/tmp")" ] || fail "$1: the private directory is still there: $(ls -A "$work/tmp")"
}

start_snibox
await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t compile Enter
await "Übersicht aller Einträge" || exit 1

# The good entry, compiled from the list.
tm send-keys -t compile F9
await "Übersetzung fehlerfrei"
tm send-keys -t compile Enter
sleep 0.3
screen | grep -qE '^.{8}C +1 ' || { fail "the list does not show C for entry 1"; screen >&2; }
no_scratch_left "after the good run"

# The broken one: the cursor on line 12, column 7, the compiler's message, "?".
tm send-keys -t compile Down F9
await "Übersetzungsfehler in Zeile 12:"
await 'Identifier not found "Foo"'
tm send-keys -t compile Enter
await "Flags: ?"
await " 12:7 "

# Fixed in the editor where the cursor stands, compiled again from editor mode.
tm send-keys -t compile F3
await "Alt-F3 Betrachtermodus"
tm send-keys -t compile -l "//"
tm send-keys -t compile F9
await "Übersetzung fehlerfrei"
tm send-keys -t compile Enter
tm send-keys -t compile M-F3
await "Flags: EC"

# F2 on the first entry writes Gut.pas into the export directory (here).
tm send-keys -t compile F5
await "Übersicht aller Einträge"
tm send-keys -t compile Up F2
await "Eintrag Nummer 1 speichern unter"
await "Gut"
tm send-keys -t compile Enter
sleep 0.5
[ -f "$work/Gut.pas" ] || fail "F2 wrote no Gut.pas"
no_scratch_left "after three runs"

tm send-keys -t compile M-x
sleep 0.5
# A changed archive may be saved with a question first.
if screen | grep -qF "speichern?"; then tm send-keys -t compile M-j; fi
expect_clean_exit

mkdir "$work/swg"
"$swg" extract "$work/PASCAL.SWG" 1 --dir "$work/swg" >/dev/null || fail "swg extract failed"
cmp -s "$work/Gut.pas" "$work/swg/Gut.pas" || fail "swg extract and F2 wrote different bytes"
no_scratch_left "after the end"
flags=$("$swg" list "$work/PASCAL.SWG" | sed -n 3p)
case "$flags" in *C*) ;; *) fail "the saved entry 2 lost its C: $flags" ;; esac

finish "F9 with fpc marks C and ?, places the cursor on the error, F2 matches swg extract"
