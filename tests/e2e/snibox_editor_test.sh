#!/bin/bash
# The editor on a real SWAG text in a real terminal: block marking with Ctrl+K B, copying
# to the program's own clipboard with Ctrl+K K, pasting at the end with Ctrl+Q C and
# Ctrl+K C, the clipboard window (Shift+F3), and the edit stored and saved.
#
#   tests/e2e/snibox_editor_test.sh path/to/snibox path/to/swg path/to/MOUSE.SWG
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
socket="snibox-editor-$$"
tm() { tmux -L "$socket" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT
cp "$original" "$work/MOUSE.SWG"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t ed; }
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

tm new-session -d -x 94 -y 28 -s ed -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t ed -c "$work" "'$snibox'; echo \$? > '$work/status'"

await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t ed Enter
await "Übersicht aller Einträge"
tm send-keys -t ed Down Down Down Down Enter
await "Set Mouse Cursor"
await "RAPHAEL VANNEY"
tm send-keys -t ed F3
await "Alt-F3 Betrachtermodus"
# The first two lines as a block into the own clipboard, then pasted at the end.
tm send-keys -t ed C-k b Down Down C-k k
tm send-keys -t ed C-q c C-k c
sleep 0.3
tm send-keys -t ed S-F3
await "Zwischenablage"
tm send-keys -t ed M-F3
await "Quelle: bearbeitet"
tm send-keys -t ed F11
await "speichern?"
tm send-keys -t ed M-j
sleep 0.3
tm send-keys -t ed M-x
for i in $(seq 1 50); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "Snibox ended with status $(cat "$work/status" 2>/dev/null)"

"$swg" verify "$work/MOUSE.SWG" >/dev/null || fail "the saved archive does not verify"
text=$("$swg" show "$work/MOUSE.SWG" 5 | LC_ALL=C tr -d '\r')
[ "$(printf '%s\n' "$text" | LC_ALL=C grep -c '^RAPHAEL VANNEY$')" = 2 ] \
    || fail "the copied block was not pasted at the end"

if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures check(s) of the editor test failed" >&2
    exit 1
fi
echo "PASS: block copy and paste through the own clipboard work in tmux"
