#!/bin/bash
# The road of a terminal that starts small and grows: Snibox starts in an 80 x 24 pane on
# an archive named on the command line (tmux does not grow on request), shows the list
# with its scroll bar and flag legend, and when the pane grows to 94 x 28 every part is at
# its place for that size; the viewer keeps its header whole at 80 x 24 and gets its cut
# off fields back when the pane grows again.
#
#   tests/e2e/grow_road_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=grow
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$work/EINS.PAS"
printf 'program Zwei;\r\nbegin\r\nend.\r\n\032' > "$work/ZWEI.PAS"
(cd "$work" && "$swg" create "$work/GROW.SWG" --subject "Wachsen" EINS.PAS ZWEI.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

# The cells of row y from column x (both from 0), as the pane shows them.
cells() { local row; row=$(screen | sed -n "$(($2 + 1))p"); printf '%s' "${row:$1:$3}"; }
expect_cells() {  # x y text what
    local got; got=$(cells "$1" "$2" "${#3}")
    [ "$got" = "$3" ] || fail "$4: at ($1,$2) '$got' instead of '$3'"
}
resize_to() {
    tm resize-window -t "$pane" -x "$1" -y "$2"
    local i
    for i in $(seq 1 50); do
        [ "$(tm display-message -p -t "$pane" '#{pane_width}x#{pane_height}')" = "$1x$2" ] && break
        sleep 0.1
    done
    sleep 0.5  # the program's redraw
}

tm new-session -d -x 80 -y 24 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t "$pane" -c "$work" "'$snibox' GROW.SWG; echo \$? > '$work/status'"

await "Wachsen - Übersicht aller Einträge" || exit 1
await "Bedeutung der Flags"
expect_cells 76 3 "▲  ║" "the list's scroll bar at 80 x 24"
expect_cells 3 19 "Bedeutung der Flags vor den Einträgen:" "the legend at 80 x 24"
expect_cells 79 20 "║" "the legend stops at the frame"

resize_to 94 28
expect_cells 90 3 "▲  ║" "the list's scroll bar at 94 x 28"
expect_cells 90 21 "▼  ║" "the scroll bar's end at 94 x 28"
expect_cells 3 23 "Bedeutung der Flags vor den Einträgen:" "the legend at 94 x 28"
expect_cells 67 24 "?  übersetzt mit Fehler" "the legend's cut-off end"

tm send-keys -t "$pane" Down Enter
await "program Zwei;"
resize_to 80 24
expect_cells 2 3 "Autor:" "the header's author line at 80 x 24"
expect_cells 2 5 "Suchkeys:" "the header's keys line at 80 x 24"
expect_cells 0 7 "╔" "the text window below the header at 80 x 24"
resize_to 94 28
expect_cells 58 3 "aufgenommen:" "the header's date at 94 x 28"
expect_cells 86 3 ")" "the date's time at 94 x 28"
expect_cells 93 8 "▲" "the text window's scroll bar at 94 x 28"

tm send-keys -t "$pane" M-x
expect_clean_exit
finish "Snibox started at 80 x 24 shows every part, and all of each when the terminal grows"
