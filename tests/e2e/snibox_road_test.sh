#!/bin/bash
# The road of one typical edit in a real terminal: start Snibox in a private tmux server
# (94 x 28) on a fresh directory holding one archive, choose it in the load dialog, view
# an entry, edit it, leave the editor, save, and end; then check the archive with swg.
#
#   tests/e2e/snibox_road_test.sh path/to/snibox path/to/swg
set -u
pane=road
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Erster;\r\nbegin\r\n  WriteLn(%s);\r\nend.\r\n\032' "'eins'" > "$work/ERSTER.PAS"
printf 'program Zweiter;\r\nbegin\r\nend.\r\n\032' > "$work/ZWEITER.PAS"
(cd "$work" && "$swg" create "$work/STRASSE.SWG" --subject "Die Strasse" ERSTER.PAS ZWEITER.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

start_snibox

await "Laden einer SWAG-Datei" || exit 1
await "STRASSE.SWG"
tm send-keys -t road Enter
await "Die Strasse - Übersicht aller Einträge"
await "Bedeutung der Flags"
tm send-keys -t road Enter
await "Eintrag:  1"
await "program Erster;"
tm send-keys -t road F3
await "Alt-F3 Betrachtermodus"
tm send-keys -t road -l "{geändert} "
tm send-keys -t road M-F3
await "Flags: E"
await "Quelle: bearbeitet"
tm send-keys -t road F11
await "speichern?"
tm send-keys -t road M-j
await "{geändert} program Erster;"
tm send-keys -t road M-x
expect_clean_exit
[ "$(tm display-message -p -t road '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"

[ -f "$work/STRASSE.bak" ] || fail "no backup STRASSE.bak was kept"
[ -f "$work/snibox.ini" ] || fail "no snibox.ini was written"
[ -e "$work/~neu~.\$\$\$" ] && fail "the working file was left behind"
"$swg" verify "$work/STRASSE.SWG" >/dev/null || fail "the saved archive does not verify"
"$swg" show "$work/STRASSE.SWG" 1 --raw | LC_ALL=C grep -qa "{ge.ndert} program Erster;" || fail "the saved entry lacks the edit"
"$swg" show "$work/STRASSE.SWG" 1 | grep -qa "Source:    bearbeitet" || fail "the saved entry's source is not bearbeitet"

finish "the road of one typical edit works in tmux"
