#!/bin/bash
# The all-archives search in a real terminal, with SwagDir set to a copy of the
# collection: F6 opens an archive, F7, a word, "Alle ~D~ateien", OK, the name dialog,
# Enter, and the result archive is open; it verifies and holds the hits swg search finds.
#
#   tests/e2e/search_road_test.sh path/to/snibox path/to/swg
set -u
pane=search
source "$(dirname "$0")/snibox_session.sh" "$@"

use_collection_copy
expected=$("$swg" search bresenham "$work/swag" | wc -l)

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "ANSI.SWG"
tm send-keys -t search Enter
await "Übersicht aller Einträge"
tm send-keys -t search F7
await "Archiveinträge suchen"
tm send-keys -t search -l "bresenham"
tm send-keys -t search M-d
sleep 0.3
tm send-keys -t search Enter
await "Datei mit Suchergebnis benennen"
await "Es wurden $expected passende Einträge gefunden."
tm send-keys -t search Enter
await "Suche nach: \"BRESENHAM\""
tm send-keys -t search M-x
expect_clean_exit

result="$work/swag/!grepswg.SWG"
[ -f "$result" ] || fail "the result archive !grepswg.SWG is missing"
[ ! -e "$work/swag/~.SWG" ] || fail "~.SWG is still there"
"$swg" verify "$result" >/dev/null || fail "the result archive does not verify"
[ "$("$swg" list "$result" | tail -n +2 | wc -l)" = "$expected" ] || fail "the result does not hold the $expected hits"

finish "the all-archives search writes and opens the named result"
