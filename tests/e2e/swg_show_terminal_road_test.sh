#!/bin/bash
# swg show on a real terminal (a tmux pane) with an entry made to attack it: its text
# clears the screen and sets the clipboard with OSC 52. Shown by swg, the screen keeps
# what was on it and the clipboard stays empty; the same bytes through cat do both,
# which shows that the trap is real in this terminal.
#
#   tests/e2e/swg_show_terminal_road_test.sh path/to/snibox path/to/swg
set -u
pane=swgshow
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Falle;\r\n\033[2J\033[H\033]52;c;R0VLQVBFUlQ=\007\007ENDE\r\n' > "$work/FALLE.PAS"
(cd "$work" && "$swg" create "$work/FALLE.SWG" --subject "Falle" FALLE.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm set -g set-clipboard on

# Shows the entry with the given command line behind a mark; waits for the end.
run_in_pane() {
    tm respawn-pane -k -t "$pane" -c "$work" "printf 'MARKE\n'; $1; echo FERTIG; sleep 600"
    await FERTIG
}
buffers() { tm list-buffers 2>/dev/null | wc -l; }

run_in_pane "'$swg' show FALLE.SWG 1"
screen | grep -qF MARKE || fail "swg show cleared the screen"
screen | grep -qF "program Falle;" || fail "the text is not on the screen"
screen | grep -qF "←[2J←[H←]52;c;R0VLQVBFUlQ=••ENDE" || fail "the control characters are not shown as glyphs"
screen | grep -qF "Method:    -sw0-" || fail "the header is not on the screen"
[ "$(buffers)" = 0 ] || fail "swg show set the clipboard"

run_in_pane "'$swg' show FALLE.SWG 1 | cat"
if screen | grep -qF MARKE; then
    echo "NOTE: this terminal did not take the raw text's commands; the comparison shows nothing"
else
    [ "$(buffers)" != 0 ] || echo "NOTE: this terminal does not take OSC 52 from a pane"
fi

finish "swg show keeps an archive's control characters from the terminal"
