#!/bin/bash
# The road of one typical edit on a copy of an archive of the real collection: F6, choose
# the archive, the list, the last entry, F3, type, Alt+F3, F11, Ja; then the saved archive
# verifies, the edited entry holds the typed text with source "bearbeitet", the ".bak"
# equals the original, and every other entry's bytes are unchanged.
#
#   tests/e2e/snibox_collection_road_test.sh path/to/snibox path/to/swg path/to/ARCHIVE.SWG
set -u
original=${3:?archive to copy}
pane=road
source "$(dirname "$0")/snibox_session.sh" "$@"

name=$(basename "$original")
cp "$original" "$work/$name"
count=$("$swg" list "$work/$name" | tail -n +2 | wc -l)
last_position=$("$swg" show "$work/$name" "$count" | LC_ALL=C sed -n 's/^Offset: *//p' | head -1)

start_snibox

await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t road Escape
sleep 0.3
tm send-keys -t road F6
await "Laden einer SWAG-Datei"
await "$name"
tm send-keys -t road Enter
await "Übersicht aller Einträge"
tm send-keys -t road End Enter
await "Eintrag:  $count"
tm send-keys -t road F3
await "Alt-F3 Betrachtermodus"
tm send-keys -t road -l "{Snibox war hier} "
tm send-keys -t road M-F3
await "Quelle: bearbeitet"
tm send-keys -t road F11
await "speichern?"
tm send-keys -t road M-j
await "{Snibox war hier}"
tm send-keys -t road M-x
expect_clean_exit

backup="$work/${name%.*}.bak"
cmp -s "$backup" "$original" || fail "the .bak differs from the original archive"
"$swg" verify "$work/$name" >/dev/null || fail "the saved archive does not verify"
"$swg" show "$work/$name" "$count" | LC_ALL=C grep -qa "{Snibox war hier} " || fail "the edited entry lacks the typed text"
"$swg" show "$work/$name" "$count" | LC_ALL=C grep -qa "^Source: *bearbeitet" || fail "the edited entry's source is not bearbeitet"
# Every entry before the edited one keeps its bytes.
cmp -s -n "$last_position" "$work/$name" "$original" || fail "entries other than the edited one changed"

finish "the road of one typical edit works on $name"
