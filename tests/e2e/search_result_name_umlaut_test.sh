#!/bin/bash
# A result archive named with an umlaut ("größe" in the result name dialog) is written
# under a name the file system shows as typed, "!größe.SWG" in UTF-8 like every other
# name of the system, not with the code page 437 bytes of the dialog's text, and it is
# the archive opened afterwards.
#
#   tests/e2e/search_result_name_umlaut_test.sh path/to/snibox path/to/swg
set -u
pane=umlautname
source "$(dirname "$0")/snibox_session.sh" "$@"

use_collection_copy

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "ANSI.SWG"
tm send-keys -t umlautname Enter
await "Übersicht aller Einträge" || exit 1
tm send-keys -t umlautname F7
await "Archiveinträge suchen" || exit 1
tm send-keys -t umlautname -l "bresenham"
tm send-keys -t umlautname M-d
sleep 0.3
tm send-keys -t umlautname Enter
await "Datei mit Suchergebnis benennen" || exit 1
tm send-keys -t umlautname BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
tm send-keys -t umlautname -l "größe"
tm send-keys -t umlautname Enter
await "Suche nach: \"BRESENHAM\""
tm send-keys -t umlautname M-x
expect_clean_exit

[ -f "$work/swag/!größe.SWG" ] || fail "no !größe.SWG; the archive directory holds: $(LC_ALL=C ls "$work/swag" | grep -a '^!' | od -c | head -2 | tr -s ' ')"
"$swg" verify "$work/swag/!größe.SWG" >/dev/null 2>&1 || fail "!größe.SWG does not verify"
finish "a result name with umlauts is the file name as typed"
