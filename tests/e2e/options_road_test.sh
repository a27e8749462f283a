#!/bin/bash
# The options road in a real terminal: start Snibox in a private tmux server (94 x 28) on
# a fresh directory, open "Optionen" -> "Allgemeines", change the archive directory
# through the directory dialog, confirm, look at the compiler dialog, end with Alt+X and
# find the new directory in snibox.ini.
#
#   tests/e2e/options_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=options
source "$(dirname "$0")/snibox_session.sh" "$@"

mkdir -p "$work/archive"
start_snibox

await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t options Escape
sleep 0.3
tm send-keys -t options M-o
await "Allgemeines" || exit 1
tm send-keys -t options a
await "Programm-Einstellungen" || exit 1
await "Minimaler Plattenplatz in KB (100..20000):"
await "Einstellen des Standardverzeichnisses für die Archiv"
tm send-keys -t options M-e
await "Verzeichnis wechseln" || exit 1
tm send-keys -t options -l "$work/archive"
tm send-keys -t options Enter
# The path line shows 46 characters.
if [ ${#work} -le 38 ]; then await "$work/archive"; else sleep 0.5; fi
tm send-keys -t options M-k
sleep 0.3
screen | grep -qF "Programm-Einstellungen" && fail "the dialog stayed open after OK"

tm send-keys -t options M-o
await "Compiler" || exit 1
tm send-keys -t options c
await "Compiler-Einstellungen" || exit 1
await "DOS Protected-Mode"
tm send-keys -t options M-p
tm send-keys -t options M-k
sleep 0.3

tm send-keys -t options M-x
expect_clean_exit

[ -f "$work/snibox.ini" ] || fail "no snibox.ini was written"
grep -qaF "SwagDir=$work/archive"$'\r' "$work/snibox.ini" || fail "snibox.ini lacks the new archive directory"
grep -qaF "ImportDir=$work"$'\r' "$work/snibox.ini" || fail "the import directory changed as well"
grep -qaF "Zielumgebung=1"$'\r' "$work/snibox.ini" || fail "the target DOS Protected-Mode was not stored"

finish "the options dialogs change the settings and snibox.ini in tmux"
