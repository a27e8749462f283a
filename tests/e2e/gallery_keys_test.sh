#!/bin/bash
# End-to-end test of the view layer in a real terminal: starts the gallery in a private
# tmux server (94 x 28), presses keys with modifiers, pastes text, and reads the screen
# back to check what arrived and that frames, the menu's submenu mark and code page 437
# glyphs show as the right Unicode characters; then works the menu (a disabled command
# and its key, enabling it), the dialog (typing, a mouse click on a check box, hot
# letters, a confirmation on top, the history list) and a message box that closes after
# its time-out, and checks that Ctrl+Q leaves the terminal as it found it.
#
#   tests/e2e/gallery_keys_test.sh [path/to/snibox_gallery]
#
# The gallery defaults to $SNIBOX_GALLERY, else build/snibox_gallery. Without tmux the
# test is skipped (exit 77, which ctest reports as a skip).
#
# tmux 3.3a needs nothing for the F-keys, Ins/Del and Alt combinations (xterm-keys is on
# by default); Ctrl+Tab and Ctrl+Enter reach the program only with the server option
# extended-keys on (the program asks for them with modifyOtherKeys, CSI > 4 ; 1 m, and
# tmux then sends CSI 9 ; 5 u). The keypad's grey keys come as ESC O k … because the
# program sets the application keypad (ESC =).
set -u
# The checks read the screen as UTF-8 text (grep -E "─+" must repeat a character, not its
# last byte), whatever locale the caller has.
export LC_ALL=C.UTF-8

gallery=${1:-${SNIBOX_GALLERY:-build/snibox_gallery}}
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed; the terminal end-to-end test did not run"
    exit 77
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
first_failure_screen=
fail() {
    echo "FAIL: $*" >&2
    [ "$failures" -eq 0 ] && first_failure_screen=$(screen 2>&1)
    failures=$((failures + 1))
}

tm new-session -d -x 94 -y 28 -s gallery "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -s extended-keys on
tm set -g remain-on-exit on
tm set -g status off
# The exit status and the terminal settings before and after the run go to files; the
# pane lives on after the gallery, so that the modes read at the end are the ones the
# gallery left behind (tmux changes some of them when a pane dies).
tm respawn-pane -k -t gallery "stty -g > '$work/stty.before'; '$gallery'; status=\$?; \
    stty -g > '$work/stty.after'; echo \$status > '$work/status'; exec sleep 600"

screen() { tm capture-pane -p -t gallery; }
# Waits until the screen shows the text (fixed string), up to 15 seconds.
await() {
    local i
    for i in $(seq 1 150); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Waits until the screen no longer shows the text, up to 15 seconds.
await_gone() {
    local i
    for i in $(seq 1 150); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    return 1
}
# The row (0-based) of the screen that shows the text, or nothing.
row_of() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }
# A left click at a screen cell (0-based), as the terminal reports it with SGR mouse
# reporting on: tmux cannot click, so the report's bytes are typed into the pane.
click() {
    local x=$(($1 + 1)) y=$(($2 + 1))
    tm send-keys -t gallery -l $'\e'"[<0;$x;${y}M"$'\e'"[<0;$x;${y}m"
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

# The menu: the submenu mark ►, separators and key texts; the disabled "Speichern" is not
# chosen by its key F2 until "Speichern ein/aus" enables it.
tm send-keys -t gallery M-g
if await "Zeitmeldung (2 s)"; then
    shown=$(screen)
    grep -qE -- "│ Farbe des Fensters +►" <<<"$shown" || fail "the submenu should be marked with ►"
    grep -qE -- "├─+┤" <<<"$shown" || fail "the menu should show its separators as ├─┤"
    grep -qE -- "│ Speichern +F2 +│" <<<"$shown" || fail "the menu should show Speichern with its key text F2"
    grep -qE -- "│ Beenden +Ctrl\+Q +│" <<<"$shown" || fail "the menu should show Beenden with Ctrl+Q"
    tm send-keys -t gallery Escape
    await_gone "Zeitmeldung (2 s)" || fail "Esc should close the menu"
else
    fail "Alt+G should open the Galerie menu"
fi
tm send-keys -t gallery F2 C-F6
await "Ctrl+F6  0x6300  mod 0x04" || fail "Ctrl+F6 should arrive after F2"
screen | grep -qF "Speichern gewählt" && fail "F2 should do nothing while Speichern is disabled"
tm send-keys -t gallery M-g e
await "Speichern freigegeben" || fail "Galerie > Speichern ein/aus should enable Speichern"
tm send-keys -t gallery F2
await "Speichern gewählt" || fail "F2 should choose Speichern once it is enabled"

# The dialog: typing into the input line shows in the parametrised text at once.
tm send-keys -t gallery F3
await "Steuerelemente" || fail "F3 should open the dialog"
tm send-keys -t gallery -l "Hallo Welt"
await "Parameter: Name »Hallo Welt«  Optionen 0x00  Bereich 0" || fail "the typed name should show in the dialog"
# A click on the first check box checks it (the dialog is centred: its box starts at
# column 20 of screen row 10).
if [ "$(row_of "[ ] Groß/klein beachten")" = 10 ]; then
    click 21 10
    await "[X] Groß/klein beachten" || fail "a click on the check box should check it"
    await "Optionen 0x01" || fail "the checked box should show in the parametrised text"
else
    fail "the first check box should be on screen row 10"
fi
# The third check box is disabled: Space on it changes nothing. Alt+T chooses a radio button.
tm send-keys -t gallery M-t
await "(•) Titel" || fail "Alt+T should choose the radio button Titel"
await "Bereich 2" || fail "the chosen radio button should show in the parametrised text"
# The Meldung button opens a confirmation on top; its plain letter n answers it.
tm send-keys -t gallery M-m
await "Soll es so bleiben?" || fail "Alt+M should open the confirmation"
screen | grep -qE "Ja +.*Nein +.*Abbruch" || fail "the confirmation should offer Ja, Nein and Abbruch"
tm send-keys -t gallery n
await_gone "Soll es so bleiben?" || fail "n should answer the confirmation"
# Enter presses the default button OK.
tm send-keys -t gallery Enter
await "Dialog: OK  Name »Hallo Welt«  Optionen 0x01  Bereich 2" || fail "Enter should end the dialog with OK"
await "Meldung: Nein" || fail "the confirmation should have been answered with Nein"

# The history: the next dialog offers the name entered before.
tm send-keys -t gallery F3
await "Parameter: Name »«" || fail "F3 should open a fresh dialog"
tm send-keys -t gallery Down
await "Turbo Pascal" || fail "Down should open the history list"
screen | grep -qF "Hallo Welt" || fail "the history should offer Hallo Welt"
tm send-keys -t gallery Enter
await "Parameter: Name »Hallo Welt«" || fail "Enter in the history should take Hallo Welt"
tm send-keys -t gallery Escape
await "Dialog: Abbruch  Name »Hallo Welt«" || fail "Esc should cancel the dialog"

# A message box with a time-out closes by itself after 2 seconds, as if cancelled.
tm send-keys -t gallery M-F4
await "nach 2 Sekunden von selbst" || fail "Alt+F4 should open the message box with a time-out"
await_gone "nach 2 Sekunden von selbst" || fail "the message box should close after its time-out"
await "Zeitmeldung: Abbruch" || fail "the time-out should close the box as if cancelled"

# Ctrl+Q ends the gallery normally, and the terminal is as it was before.
tm send-keys -t gallery C-q
for i in $(seq 1 150); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
if [ ! -s "$work/status" ]; then
    fail "the gallery did not end on Ctrl+Q"
else
    status=$(cat "$work/status")
    [ "$status" = 0 ] || fail "the gallery ended with status $status"
    [ "$(tm display-message -p -t gallery '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
    [ "$(tm display-message -p -t gallery '#{keypad_flag}')" = 0 ] || fail "the application keypad is still on"
    [ "$(tm display-message -p -t gallery '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}')" = 000 ] \
        || fail "mouse reporting is still on"
    [ "$(tm display-message -p -t gallery '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
    [ "$(tm display-message -p -t gallery '#{wrap_flag}')" = 1 ] || fail "autowrap is still off"
    cmp -s "$work/stty.before" "$work/stty.after" \
        || fail "the terminal settings differ after the run: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
fi

if [ "$failures" -gt 0 ]; then
    echo "--- screen at the first failure ---" >&2
    echo "$first_failure_screen" >&2
    echo "FAIL: $failures check(s) of the terminal end-to-end test failed" >&2
    exit 1
fi
echo "PASS: keys, paste, glyphs, menu, dialog, message boxes and restore in tmux $(tmux -V | cut -d' ' -f2)"
