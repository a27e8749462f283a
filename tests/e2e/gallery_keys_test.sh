#!/bin/bash
# End-to-end test of the terminal backend in a real terminal: starts the gallery in a
# private tmux server (94 x 28), presses keys with modifiers, pastes text, and reads the
# screen back to check what arrived and that frames and code page 437 glyphs show as the
# right Unicode characters.
#
#   tests/e2e/gallery_keys_test.sh [path/to/snibox_gallery]
#
# The gallery defaults to $SNIBOX_GALLERY, else build/snibox_gallery. Without tmux the
# test is skipped (exit 0 with a message).
#
# tmux 3.3a needs nothing for the F-keys, Ins/Del and Alt combinations (xterm-keys is on
# by default); Ctrl+Tab and Ctrl+Enter reach the program only with the server option
# extended-keys on (the program asks for them with modifyOtherKeys, CSI > 4 ; 1 m, and
# tmux then sends CSI 9 ; 5 u). The keypad's grey keys come as ESC O k … because the
# program sets the application keypad (ESC =).
set -u

gallery=${1:-${SNIBOX_GALLERY:-build/snibox_gallery}}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 0
fi
if [ ! -x "$gallery" ]; then
    echo "FAIL: the gallery program $gallery is not built" >&2
    exit 1
fi
gallery=$(cd "$(dirname "$gallery")" && pwd)/$(basename "$gallery")

work=$(mktemp -d)
export TMUX_TMPDIR=$work
server=snibox-e2e-$$
tm() { tmux -u -L "$server" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

tm new-session -d -x 94 -y 28 -s gallery "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -s extended-keys on
tm set -g remain-on-exit on
tm set -g status off
# The exit status goes to a file: tmux's own record of it is not always there in time.
tm respawn-pane -k -t gallery "'$gallery'; echo \$? > '$work/status'"

screen() { tm capture-pane -p -t gallery; }
# Waits until the screen shows the text (fixed string), up to 5 seconds.
await() {
    local i
    for i in $(seq 1 50); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

await "Snibox-Galerie" || { screen; echo "FAIL: the gallery did not come up" >&2; exit 1; }

# Key to press (tmux name), and the line the gallery must show for it.
keys=(
    "C-F5|Ctrl+F5  0x6200  mod 0x04"
    "S-F6|Shift+F6  0x5900  mod 0x03"
    "M-F11|Alt+F11  0x8B00  mod 0x08"
    "C-IC|Ctrl+Ins  0x0400  mod 0x04"
    "S-IC|Shift+Ins  0x0500  mod 0x03"
    "S-DC|Shift+Del  0x0700  mod 0x03"
    "C-DC|Ctrl+Del  0x0600  mod 0x04"
    "M-x|Alt+X  0x2D00  mod 0x08"
    "KP+|Grey+  0x4E2B  mod 0x00"
    "KP-|Grey-  0x4A2D  mod 0x00"
    "C-PPage|Ctrl+PgUp  0x8400  mod 0x04"
    "C-Tab|Ctrl+Tab  0x9400  mod 0x04"
    "BTab|Shift+Tab  0x0F00  mod 0x03"
)
for entry in "${keys[@]}"; do
    key=${entry%%|*}
    want=${entry#*|}
    tm send-keys -t gallery "$key"
    await "$want" || fail "$key should arrive as \"$want\""
done

# Typed text in UTF-8 arrives as code page 437.
tm send-keys -t gallery -l "ä"
await "ä  0x0084  mod 0x00" || fail "ä should arrive as code page 437 0x84"

# A bracketed paste is one text event, never keys.
tm set-buffer -b e2e "$(printf 'Zeile eins\nZeile zwei')"
tm paste-buffer -p -b e2e -t gallery
await "Paste 22 bytes: Zeile eins" || fail "the paste should arrive as one text of 22 bytes (CR LF)"

# Frames and glyphs: double frame, the ► mark, the graphic control positions.
shown=$(screen)
for glyph in "╔═" "═╗" "╚═" "║" "► Letzte Taste" "☺☻♥♦♣♠" "⌂" "┌─┬┐" "░▒▓█"; do
    grep -qF -- "$glyph" <<<"$shown" || fail "the screen should show $glyph"
done

# Ctrl+Q ends the gallery normally; the pane shows the normal screen again.
tm send-keys -t gallery C-q
for i in $(seq 1 50); do
    [ "$(tm display-message -p -t gallery '#{pane_dead}')" = 1 ] && break
    sleep 0.1
done
if [ "$(tm display-message -p -t gallery '#{pane_dead}')" != 1 ]; then
    fail "the gallery did not end on Ctrl+Q"
else
    status=$(cat "$work/status" 2>/dev/null)
    [ "$status" = 0 ] || fail "the gallery ended with status $status"
    [ "$(tm display-message -p -t gallery '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
    [ "$(tm display-message -p -t gallery '#{keypad_flag}')" = 0 ] || fail "the application keypad is still on"
    [ "$(tm display-message -p -t gallery '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}')" = 000 ] \
        || fail "mouse reporting is still on"
fi

if [ "$failures" -gt 0 ]; then
    echo "--- screen ---" >&2
    echo "$shown" >&2
    echo "FAIL: $failures check(s) of the terminal end-to-end test failed" >&2
    exit 1
fi
echo "PASS: keys, paste, glyphs and restore in tmux $(tmux -V | cut -d' ' -f2)"
