#!/bin/bash
# What Snibox writes for its colours and keypad modes, captured with script(1) in a tmux
# pane: under TERM=xterm-256color the DOS colours go out as fixed 256-colour indexes, with
# COLORTERM=truecolor as exact RGB, under TERM=xterm (and with SNIBOX_COLORS=16) as the 16
# ANSI colours; every run asks for the application keypad with xterm's NumLock mode off
# and puts both back at the end.
#
#   tests/e2e/colour_escapes_test.sh path/to/snibox path/to/swg
set -u
export LC_ALL=C.UTF-8
pane=colours
source "$(dirname "$0")/snibox_session.sh" "$@"
if ! command -v script >/dev/null 2>&1; then
    echo "SKIP: script(1) is not installed; the colour check did not run"
    exit 77
fi

printf 'program Eins;\r\nbegin\r\nend.\r\n\032' > "$work/EINS.PAS"
(cd "$work" && "$swg" create "$work/FARBE.SWG" --subject "Farben" EINS.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off

# One run with the environment given; what the program wrote goes to $work/NAME.out.
capture() {
    local name=$1
    shift
    rm -f "$work/status"
    tm respawn-pane -k -t "$pane" -c "$work" \
        "env -u COLORTERM -u SNIBOX_COLORS -u XTERM_VERSION $* script -qfe -c \"'$snibox' FARBE.SWG\" '$work/$name.out'; echo \$? > '$work/status'"
    await "Farben - Übersicht aller Einträge" || return 1
    tm send-keys -t "$pane" M-x
    expect_clean_exit
}
has() { LC_ALL=C grep -qaF -- "$2" "$work/$1.out"; }
expect_has() { has "$1" "$2" || fail "$1: no '$3' in the output"; }
expect_lacks() { has "$1" "$2" && fail "$1: '$3' in the output"; }

esc=$'\e'
capture indexed TERM=xterm-256color
expect_has indexed "${esc}[0;38;5;" "a 256-colour SGR"
expect_has indexed "48;5;37m" "the list's cyan (VGA #00AAAA) as index 37"
expect_lacks indexed ";46m" "the ANSI cyan background"

capture truecolour TERM=xterm-256color COLORTERM=truecolor
expect_has truecolour "48;2;0;170;170m" "the list's cyan as RGB"
expect_lacks truecolour "38;5;" "a 256-colour SGR"

capture ansi TERM=xterm
# xterm's own cyan is too light for white and yellow on it: the list is blue.
expect_has ansi ";44m" "the list's cyan as the ANSI blue background"
expect_lacks ansi ";46m" "the ANSI cyan background"
expect_lacks ansi "38;5;" "a 256-colour SGR"
expect_lacks ansi "38;2;" "an RGB SGR"

capture xterm TERM=xterm XTERM_VERSION=379
expect_has xterm "48;5;37m" "xterm under TERM=xterm: the list's cyan as index 37"

capture forced TERM=xterm-256color SNIBOX_COLORS=16
expect_has forced ";44m" "the list's cyan as the ANSI blue background"
expect_lacks forced "38;5;" "a 256-colour SGR"

for name in indexed ansi; do
    expect_has "$name" "${esc}[?1035;1036s" "the saved NumLock and Meta modes"
    expect_has "$name" "${esc}=${esc}[?1035l" "the application keypad with NumLock mode off"
    expect_has "$name" "${esc}[?1035;1036r" "the NumLock and Meta modes put back"
    expect_has "$name" "${esc}>" "the numeric keypad put back"
done

finish "the colour escape sequences follow TERM, COLORTERM and SNIBOX_COLORS"
