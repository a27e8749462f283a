#!/usr/bin/env bash
# The system clipboard in a real terminal: copying a selection with "Kopieren in
# Windows-Ablage" into a real X clipboard (Xvfb and xclip) and reading it back as UTF-8
# with LF; pasting an X clipboard text with "Einfügen aus Windows-Ablage"; without any X,
# copying through tmux's set-clipboard (OSC 52); and a bracketed paste of three lines that
# one undo takes back whole.
export LC_ALL=C.UTF-8
pane=clip
source "$(dirname "$0")/snibox_session.sh" "$1" "$2"

for tool in Xvfb xclip; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/install-deps.sh installs it)" >&2; exit 1; }
done

# An entry with umlauts and box drawing, in code page 437 with CR LF.
printf 'Gr\x81\xe1e \xc9\xcd\xbb\r\nzweite Zeile\r\n' > "$work/GRUSS.PAS"
(cd "$work" && "$swg" create "$work/CLIP.SWG" --subject "Ablage" GRUSS.PAS >/dev/null) || { echo "FAIL: swg create" >&2; exit 1; }

display=":$((100 + $$ % 400))"
Xvfb "$display" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; pkill -f "xclip.*-display $display" 2>/dev/null; cleanup' EXIT
for i in $(seq 1 50); do DISPLAY=$display xclip -o -selection clipboard >/dev/null 2>&1; [ $? -le 1 ] && break; sleep 0.1; done

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off

open_entry_in_editor() {
    await "Laden einer SWAG-Datei" || return 1
    tm send-keys -t "$pane" Enter
    await "Übersicht aller Einträge" || return 1
    tm send-keys -t "$pane" Enter
    await "zweite Zeile" || return 1
    tm send-keys -t "$pane" F3
    await "Alt-F3 Betrachtermodus"
}
menu_item() {  # the Texteditor menu, then the item's letter
    tm send-keys -t "$pane" M-t
    await "Windows-Ablage" || return 1
    tm send-keys -t "$pane" "$1"
    sleep 0.3
}

# --- A real X clipboard
rm -f "$work/status"
tm respawn-pane -k -t "$pane" -c "$work" "DISPLAY=$display '$snibox'; echo \$? > '$work/status'"
open_entry_in_editor
tm send-keys -t "$pane" S-Down
menu_item o
copied=$(DISPLAY=$display xclip -o -selection clipboard 2>/dev/null)
[ "$copied" = "Grüße ╔═╗" ] || fail "the X clipboard holds '$copied'"
DISPLAY=$display xclip -o -selection clipboard | od -c | grep -q '\\r' && fail "a CR reached the X clipboard"

printf 'Zeile eins \xc3\xa4\xc3\xb6\nZeile zwei\n' | DISPLAY=$display xclip -i -selection clipboard
tm send-keys -t "$pane" C-PgDn
menu_item w
await "Zeile zwei"
tm send-keys -t "$pane" M-F3
await "Quelle: bearbeitet"
tm send-keys -t "$pane" F11
await "speichern?"
tm send-keys -t "$pane" M-j
sleep 0.5
tm send-keys -t "$pane" M-x
expect_clean_exit
"$swg" show "$work/CLIP.SWG" 1 --raw | grep -aq $'Zeile eins \x84\x94\r$' || fail "the pasted text is not code page 437 with CR LF"
"$swg" verify "$work/CLIP.SWG" >/dev/null || fail "the saved archive does not verify"

# --- No X: copying reaches tmux's buffer through OSC 52
tm set -g set-clipboard on
rm -f "$work/status" "$work/snibox.ini"
tm respawn-pane -k -t "$pane" -c "$work" "env -u DISPLAY -u WAYLAND_DISPLAY '$snibox'; echo \$? > '$work/status'"
open_entry_in_editor
tm send-keys -t "$pane" S-Down
menu_item o
buffer=$(tm show-buffer 2>/dev/null)
[ "$buffer" = "Grüße ╔═╗" ] || fail "tmux's buffer holds '$buffer'"

# --- A bracketed paste of three lines is one insertion: one undo takes it back
tm send-keys -t "$pane" C-PgDn
tm set-buffer -b three $'eins\ndrei Zeilen\ndrei'
tm paste-buffer -p -b three -t "$pane"
await "drei Zeilen"
tm send-keys -t "$pane" M-BSpace
sleep 0.5
screen | grep -qF "drei Zeilen" && fail "one undo did not take the whole paste back"
tm send-keys -t "$pane" M-F3
sleep 0.3
tm send-keys -t "$pane" M-x
expect_clean_exit

finish "copy and paste with a real X clipboard, copying through tmux, and pasting from the terminal"
