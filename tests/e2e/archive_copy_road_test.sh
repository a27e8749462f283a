#!/bin/bash
# The road of copying marked entries into another archive: two copies of an archive of
# the real collection, three entries marked in the list of the first, Alt+F2, the second
# chosen in the file dialog. Then the target verifies, holds three entries more, keeps
# every byte it had before its description and the description itself, and each new
# entry equals its source entry byte for byte but for the mark (flags byte and checksum).
#
#   tests/e2e/archive_copy_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=copy
source "$(dirname "$0")/snibox_session.sh" "$@"

original="${SNIBOX_FIXTURES_DIR:-$(dirname "$0")/../../../shared/fixtures}/swag-collection/MOUSE.SWG"
[ -f "$original" ] || { echo "FAIL: fixture $original is missing" >&2; exit 1; }
cp "$original" "$work/MOUSE.SWG"
cp "$original" "$work/ZIEL.SWG"
count=$("$swg" list "$original" | tail -n +2 | wc -l)
[ "$count" -ge 7 ] || { echo "FAIL: the fixture has too few entries" >&2; exit 1; }

position() { "$swg" show "$1" "$2" | LC_ALL=C sed -n 's/^Offset: *//p' | head -1; }
# The stored bytes of a stretch of a file: from offset $2, $3 bytes.
bytes_at() { tail -c +$(($2 + 1)) "$1" | head -c "$3"; }

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "MOUSE.SWG"
tm send-keys -t copy Enter
await "Übersicht aller Einträge" || exit 1
# Entries 2, 4 and 6 get the mark.
tm send-keys -t copy Down Space Down Down Space Down Down Space
sleep 0.5
tm send-keys -t copy M-F2
await "Zieldatei für Verschieben wählen" || exit 1
await "ZIEL.SWG"
tm send-keys -t copy Down Enter
sleep 0.5
screen | grep -qF "Zieldatei" && fail "the file dialog did not close"
tm send-keys -t copy M-x
expect_clean_exit

target="$work/ZIEL.SWG"
"$swg" verify "$target" >/dev/null || fail "the target does not verify"
new_count=$("$swg" list "$target" | tail -n +2 | wc -l)
[ "$new_count" -eq $((count + 3)) ] || fail "the target holds $new_count entries, not $((count + 3))"
size=$(stat -c %s "$original")
cmp -s -n $((size - 130)) "$target" "$original" || fail "the target's old entries changed"
cmp -s <(tail -c 130 "$target") <(tail -c 130 "$original") || fail "the target's description changed"

target_size=$(stat -c %s "$target")
k=1
for n in 2 4 6; do
    from=$(position "$original" "$n")
    length=$(($(position "$original" $((n + 1))) - from))
    at=$(position "$target" $((count + k)))
    if [ "$k" -lt 3 ]; then
        target_length=$(($(position "$target" $((count + k + 1))) - at))
    else
        target_length=$((target_size - 130 - at))
    fi
    [ "$target_length" -eq "$length" ] || fail "entry $n was copied with $target_length bytes, not $length"
    # Byte 2 (the checksum) and byte 25 (the flags) may differ: the copy carries the mark.
    differing=$(cmp -l <(bytes_at "$original" "$from" "$length") <(bytes_at "$target" "$at" "$length") |
        awk '{print $1}' | tr '\n' ' ')
    case "$differing" in
        "" | "25 " | "2 25 ") ;;
        *) fail "entry $n differs from its copy at bytes: $differing" ;;
    esac
    "$swg" show "$target" $((count + k)) | grep -q "^Flags: *►" || fail "the copy of entry $n lacks its mark"
    k=$((k + 1))
done

finish "three marked entries of MOUSE.SWG were copied into a second copy with Alt+F2"
