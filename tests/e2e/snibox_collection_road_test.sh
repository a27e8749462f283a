#!/bin/bash
# The road of one typical edit on a copy of an archive of the real collection: F6, choose
# the archive, the list, the last entry, F3, type, Alt+F3, F11, Ja; then the saved archive
# verifies, the edited entry holds the typed text with source "bearbeitet", the ".bak"
# equals the original, and every other entry's bytes are unchanged.
#
#   tests/e2e/snibox_collection_road_test.sh path/to/snibox path/to/swg path/to/ARCHIVE.SWG
set -u

snibox=${1:?snibox binary}
swg=${2:?swg binary}
original=${3:?archive to copy}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 0
fi
snibox=$(cd "$(dirname "$snibox")" && pwd)/$(basename "$snibox")
swg=$(cd "$(dirname "$swg")" && pwd)/$(basename "$swg")

work=$(mktemp -d)
socket="snibox-collection-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

name=$(basename "$original")
cp "$original" "$work/$name"
count=$("$swg" list "$work/$name" | tail -n +2 | wc -l)
last_position=$("$swg" show "$work/$name" "$count" | LC_ALL=C sed -n 's/^Position: *//p' | head -1)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t road; }
await() {
    local i
    for i in $(seq 1 50); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $1"
    screen >&2
    return 1
}

tm new-session -d -x 94 -y 28 -s road -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t road -c "$work" "'$snibox'; echo \$? > '$work/status'"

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
for i in $(seq 1 50); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "Snibox ended with status $(cat "$work/status" 2>/dev/null)"

backup="$work/${name%.*}.bak"
cmp -s "$backup" "$original" || fail "the .bak differs from the original archive"
"$swg" verify "$work/$name" >/dev/null || fail "the saved archive does not verify"
"$swg" show "$work/$name" "$count" | LC_ALL=C grep -qa "{Snibox war hier} " || fail "the edited entry lacks the typed text"
"$swg" show "$work/$name" "$count" | LC_ALL=C grep -qa "^Quelle: *bearbeitet" || fail "the edited entry's source is not bearbeitet"
# Every entry before the edited one keeps its bytes.
cmp -s -n "$last_position" "$work/$name" "$original" || fail "entries other than the edited one changed"

if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures check(s) of the collection road test failed" >&2
    exit 1
fi
echo "PASS: the road of one typical edit works on $name"
