#!/usr/bin/env bash
# "zu DOS" in bash, zsh and sh: the prompt says how to come back, and exit in any mix of
# capitals (EXIT as the prompt writes it, Exit, eXiT) comes back to Snibox.
export LC_ALL=C.UTF-8
pane=dosshell
source "$(dirname "$0")/snibox_session.sh" "$1" "$2"

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
for shell in /bin/bash /usr/bin/zsh /bin/sh; do
    [ -x "$shell" ] || { fail "$shell is not installed"; continue; }
    for word in EXIT exit Exit eXiT; do
        rm -f "$work/status"
        tm respawn-pane -k -t "$pane" -c "$work" "HOME='$work' SHELL=$shell '$snibox'; echo \$? > '$work/status'"
        await "Laden einer SWAG-Datei" || continue
        tm send-keys -t "$pane" Escape
        sleep 0.3
        tm send-keys -t "$pane" M-p
        await "zu DOS" || continue
        tm send-keys -t "$pane" d
        await "geht es zur" || continue
        tm send-keys -t "$pane" -l "$word"
        tm send-keys -t "$pane" Enter
        await "Feierabend" || { echo "($shell, $word)" >&2; continue; }
        tm send-keys -t "$pane" M-x
        expect_clean_exit
    done
done
finish "EXIT, exit, Exit and eXiT come back from bash, zsh and sh"
