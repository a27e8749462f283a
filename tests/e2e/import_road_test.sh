#!/bin/bash
# Importing a source file in a real terminal: with the automatic header switched on in
# snibox.ini, Ins asks only for the file, the new entry shows "+" and the header derived
# from its "Absender" and "Betreff" lines; F11 saves it; swg then shows the derived
# subject, author and keys, and the archive verifies.
#
#   tests/e2e/import_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=import
source "$(dirname "$0")/snibox_session.sh" "$@"

examples=${SNIBOX_SOURCE_DIR:-$(dirname "$0")/../..}/examples
"$swg" create "$work/IMPORT.SWG" --subject "Einfuhr" "$examples/grundlagen/HALLO.PAS" >/dev/null \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
cp "$examples/werkzeuge/WARTEN.PAS" "$work/WARTEN.PAS"
printf '[Allgemein]\r\nEinstellungenMerken=21\r\n' > "$work/snibox.ini"

start_snibox

await "Laden einer SWAG-Datei" || exit 1
await "IMPORT.SWG"
tm send-keys -t "$pane" Enter
await "Einfuhr - Übersicht aller Einträge" || exit 1
tm send-keys -t "$pane" IC
await "Laden des Quellcodes" || exit 1
screen | grep -qF "Angaben zum neuen Archiveintrag" && fail "the header dialog came up although the header is automatic"
await "WARTEN.PAS"
tm send-keys -t "$pane" Enter
await "2 Warten ohne Crt-Unit"
await "erika@beispiel.de"
tm send-keys -t "$pane" Enter
await "Eintrag:  2"
await "Flags: +"
await "Suchkeys: WARTEN,OHNE,UNIT"
tm send-keys -t "$pane" F11
await "speichern?"
tm send-keys -t "$pane" M-j
await "gesamt: 2"
tm send-keys -t "$pane" M-x
expect_clean_exit

[ -f "$work/IMPORT.bak" ] || fail "no backup IMPORT.bak was kept"
"$swg" verify "$work/IMPORT.SWG" >/dev/null || fail "the saved archive does not verify"
shown=$("$swg" show "$work/IMPORT.SWG" 2)
grep -qxF "Subject:   Warten ohne Crt-Unit" <<<"$shown" || fail "the saved subject is not the derived one"
grep -qxF "Author:    erika@beispiel.de" <<<"$shown" || fail "the saved author is not the derived one"
grep -qxF "Keys:      WARTEN,OHNE,UNIT" <<<"$shown" || fail "the saved keys are not the derived ones"
grep -qxF "Source:    $work/WARTEN.PAS" <<<"$shown" || fail "the saved source is not the file's full path"
grep -qaF "program Warten;" <<<"$shown" || fail "the saved entry lacks the file's text"

finish "importing with the automatic header works in tmux"
