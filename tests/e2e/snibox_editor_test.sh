#!/bin/bash
# The editor on a real SWAG text in a real terminal: block marking with Ctrl+K B, copying
# to the program's own clipboard with Ctrl+K K, pasting at the end with Ctrl+Q C and
# Ctrl+K C, the clipboard window (Shift+F3), and the edit stored and saved.
#
#   tests/e2e/snibox_editor_test.sh path/to/snibox path/to/swg path/to/MOUSE.SWG
set -u
original=${3:?archive to copy}
pane=ed
source "$(dirname "$0")/snibox_session.sh" "$@"

cp "$original" "$work/MOUSE.SWG"

start_snibox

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
expect_clean_exit

"$swg" verify "$work/MOUSE.SWG" >/dev/null || fail "the saved archive does not verify"
text=$("$swg" show "$work/MOUSE.SWG" 5 | LC_ALL=C tr -d '\r')
[ "$(printf '%s\n' "$text" | LC_ALL=C grep -c '^RAPHAEL VANNEY$')" = 2 ] \
    || fail "the copied block was not pasted at the end"

finish "block copy and paste through the own clipboard work in tmux"
