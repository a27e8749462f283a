#!/bin/bash
# The terminal shrinks to 80 x 24 and grows back to 94 x 28 while an entry is viewed: the
# entry list follows both changes, and so must the viewer. After the shrink the text window
# had moved up over the header window (author, subject and keys hidden); after growing
# back both kept their small size, with the desktop pattern below them. Started at
# 80 x 24 the same viewer is laid out well, so the layout is only lost on a resize.
#
#   tests/e2e/resize_viewer_test.sh path/to/snibox path/to/swg
set -u
pane=resize
source "$(dirname "$0")/snibox_session.sh" "$@"

printf 'program Breit;\r\nbegin\r\nend.\r\n\032' > "$work/BREIT.PAS"
(cd "$work" && "$swg" create "$work/BREIT.SWG" --subject "Breite" BREIT.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }

start_snibox
await "Laden einer SWAG-Datei" || exit 1
tm send-keys -t "$pane" Enter
await "Breite - Übersicht aller Einträge" || exit 1
tm send-keys -t "$pane" Enter
await "program Breit;" || exit 1
tm resize-window -t "$pane" -x 80 -y 24
sleep 1
for label in "Autor:" "Betreff:" "Suchkeys:"; do
    screen | grep -qF "$label" || fail "at 80 x 24 the header line $label is hidden"
done
tm resize-window -t "$pane" -x 94 -y 28
sleep 1
await "program Breit;"
# Line 2 is the header window's top frame, line 8 the text window's: both span 94 columns.
header=$(screen | sed -n 2p)
text=$(screen | sed -n 8p)
[[ "$header" == ┌*┐ && ${#header} -eq 94 ]] || fail "the header window did not grow back: '$header'"
[[ "$text" == ╔*╗ && ${#text} -eq 94 ]] || fail "the text window did not grow back: '$text'"
tm send-keys -t "$pane" M-x
expect_clean_exit

finish "the viewer follows the terminal's size"
