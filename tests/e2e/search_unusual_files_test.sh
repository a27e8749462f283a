#!/bin/bash
# The all-archives search over an archive directory that holds a pipe and a 40 GB sparse
# file beside the real collection: swg search and Snibox both end, report the two, and
# find what they find in the collection alone.
#
#   tests/e2e/search_unusual_files_test.sh path/to/snibox path/to/swg
set -u
pane=unusual
source "$(dirname "$0")/snibox_session.sh" "$@"

use_collection_copy
expected=$("$swg" search bresenham "${SNIBOX_FIXTURES_DIR}/swag-collection" | wc -l)
[ "$expected" -gt 0 ] || fail "the collection holds no hits to compare with"
mkfifo "$work/swag/P.SWG"
truncate -s 40G "$work/swag/H.SWG"

# swg: a pipe would block the reader until a writer comes; the time-out tells a hang.
timeout 60 "$swg" search bresenham "$work/swag" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 124 ] || fail "swg search hung"
[ "$(wc -l <"$work/out")" = "$expected" ] || fail "swg search found $(wc -l <"$work/out") instead of $expected"
grep -qF "P.SWG" "$work/err" || fail "swg did not report the pipe"
grep -qF "H.SWG: not a SWAG archive (skipped)" "$work/err" || fail "swg did not report the sparse file"

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "ANSI.SWG"
tm send-keys -t "$pane" Enter
await "Übersicht aller Einträge"
tm send-keys -t "$pane" F7
await "Archiveinträge suchen"
tm send-keys -t "$pane" -l "bresenham"
tm send-keys -t "$pane" M-d
sleep 0.3
tm send-keys -t "$pane" Enter
await "2 Archive übergangen" || exit 1
await "H.SWG, P.SWG"
tm send-keys -t "$pane" Enter
await "Datei mit Suchergebnis benennen"
await "Es wurden $expected passende Einträge gefunden."
tm send-keys -t "$pane" Enter
await "Suche nach: \"BRESENHAM\""
tm send-keys -t "$pane" M-x
expect_clean_exit

result="$work/swag/!grepswg.SWG"
"$swg" verify "$result" >/dev/null || fail "the result archive does not verify"
[ "$("$swg" list "$result" | tail -n +2 | wc -l)" = "$expected" ] || fail "the result does not hold the $expected hits"

finish "a pipe and a huge sparse file among the archives are reported and the rest is searched"
