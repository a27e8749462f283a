#!/bin/bash
# Writing an archive keeps what the user had. A read-only archive in a writable directory
# is refused with its reason by F11 in Snibox and by swg's copy and add (which save as F11
# does), and keeps every byte; copying into an archive of another user keeps its owner,
# group and mode; an archive reached through a chain of links stays a link while the file
# it names is saved, with its .bak beside it; an archive name of 255 bytes is saved with
# its temporary file and backup.
#
#   tests/e2e/replace_keeps_file_test.sh path/to/snibox path/to/swg
set -u
pane=keeps
source "$(dirname "$0")/snibox_session.sh" "$@"

original="${SNIBOX_FIXTURES_DIR:-$(dirname "$0")/../../../shared/fixtures}/swag-collection/MOUSE.SWG"
[ -f "$original" ] || { echo "FAIL: fixture $original is missing" >&2; exit 1; }
count=$("$swg" list "$original" | tail -n +2 | wc -l)
entries() { "$swg" list "$1" | tail -n +2 | wc -l; }
printf 'program Nur;\r\nbegin\r\nend.\r\n\032' > "$work/NUR.PAS"
chmod 755 "$work"

# Permission bits do not stop root: as root the writers run as nobody.
run_as=""
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is missing"; exit 77; }
    run_as="setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent"
fi

# 1. Read-only archives in a directory the user may write.
mkdir "$work/ro"
cp "$original" "$work/ro/RO.SWG"
cp "$original" "$work/ro/QUELLE.SWG"
cp "$work/NUR.PAS" "$work/ro/"
chmod 444 "$work/ro/RO.SWG"
[ -n "$run_as" ] && chown -R 65534:65534 "$work/ro"

message=$(cd "$work/ro" && $run_as "$swg" copy QUELLE.SWG 1 --to RO.SWG 2>&1)
[ $? -ne 0 ] || fail "swg copy wrote into a read-only archive"
printf '%s\n' "$message" | grep -qF "RO.SWG: Permission denied" || fail "swg copy said: $message"
message=$(cd "$work/ro" && $run_as "$swg" add RO.SWG NUR.PAS --subject Neu 2>&1)
[ $? -ne 0 ] || fail "swg add saved a read-only archive"
printf '%s\n' "$message" | grep -qF "Permission denied" || fail "swg add said: $message"

tm new-session -d -x 94 -y 28 -s "$pane" -c "$work/ro" "sleep 600" || { echo "FAIL: tmux did not start" >&2; exit 1; }
tm set -g remain-on-exit on
tm set -g status off
tm respawn-pane -k -t "$pane" -c "$work/ro" "$run_as '$snibox' RO.SWG 2>/dev/null; echo \$? > '$work/status'"
if await "Übersicht aller Einträge"; then
    tm send-keys -t "$pane" Enter
    await "Quelle: 0001.PAS"
    tm send-keys -t "$pane" F3
    await "Alt-F3 Betrachtermodus"
    tm send-keys -t "$pane" -l "x"
    tm send-keys -t "$pane" M-F3
    await "Quelle: bearbeitet"
    tm send-keys -t "$pane" F11
    await "speichern?"
    tm send-keys -t "$pane" M-j
    # The box breaks its text into lines.
    await "Die Änderungen konnten leider nicht" && await "Berechtigung (RO.SWG)."
fi
pid=$(pgrep -P "$(tm display-message -p -t "$pane" '#{pane_pid}')" || true)
[ -n "$pid" ] && kill -TERM "$pid"
sleep 1
cmp -s "$original" "$work/ro/RO.SWG" || fail "the read-only archive changed"
[ "$(stat -c %a "$work/ro/RO.SWG")" = 444 ] || fail "the read-only archive's mode changed"
ls "$work/ro" | grep -qE '^RO\.(bak|\$\$\$)$' && fail "a backup or temporary file was left: $(ls "$work/ro" | tr "\n" " ")"

# 2. Root copies into an archive of another user: owner, group and mode stay.
if [ "$(id -u)" = 0 ]; then
    cp "$original" "$work/FREMD.SWG"
    chown 65534:65534 "$work/FREMD.SWG"
    chmod 640 "$work/FREMD.SWG"
    "$swg" copy "$original" 1 2 --to "$work/FREMD.SWG" >/dev/null || fail "swg copy into FREMD.SWG failed"
    [ "$(entries "$work/FREMD.SWG")" -eq $((count + 2)) ] || fail "FREMD.SWG did not get the two entries"
    [ "$(stat -c '%u:%g %a' "$work/FREMD.SWG")" = "65534:65534 640" ] ||
        fail "FREMD.SWG is now $(stat -c '%u:%g %a' "$work/FREMD.SWG")"
fi

# 3. A chain of relative links: the file at its end is saved, the links stay.
mkdir -p "$work/echt" "$work/links"
cp "$original" "$work/echt/B.SWG"
ln -s ../echt/B.SWG "$work/links/A.SWG"
ln -s links/A.SWG "$work/C.SWG"
(cd "$work" && "$swg" add C.SWG NUR.PAS --subject Neu >/dev/null) || fail "swg add through the links failed"
[ "$(readlink "$work/C.SWG")" = links/A.SWG ] || fail "C.SWG is no longer the link"
[ "$(readlink "$work/links/A.SWG")" = ../echt/B.SWG ] || fail "links/A.SWG is no longer the link"
[ "$(entries "$work/echt/B.SWG")" -eq $((count + 1)) ] || fail "echt/B.SWG did not get the new entry"
[ -f "$work/echt/B.bak" ] && [ ! -L "$work/echt/B.bak" ] || fail "echt/B.bak is missing or a link"
cmp -s "$original" "$work/echt/B.bak" || fail "echt/B.bak is not the old archive"
[ "$(ls "$work/links")" = A.SWG ] || fail "files beside the link: $(ls "$work/links" | tr "\n" " ")"
[ "$(ls "$work/echt" | tr '\n' ' ')" = "B.SWG B.bak " ] || fail "files beside the archive: $(ls "$work/echt" | tr "\n" " ")"
ls "$work" | grep -qE '^C\.(bak|\$\$\$)$' && fail "a backup or temporary file beside C.SWG"

# 4. An archive name of 255 bytes: NAME.$$$ and NAME.bak would be 257.
mkdir "$work/lang"
long=$(printf 'L%.0s' $(seq 1 253)).S
cp "$original" "$work/lang/$long"
(cd "$work/lang" && cp "$work/NUR.PAS" . && "$swg" add "$long" NUR.PAS --subject Neu >/dev/null) ||
    fail "swg add on a name of 255 bytes failed"
[ "$(entries "$work/lang/$long")" -eq $((count + 1)) ] || fail "the long archive did not get the new entry"
backup=$(ls "$work/lang" | grep '\.bak$')
[ -n "$backup" ] && [ "${#backup}" -le 255 ] || fail "no backup of the long archive: $(ls "$work/lang")"
[ -n "$backup" ] && { cmp -s "$original" "$work/lang/$backup" || fail "the long archive's backup is not the old archive"; }
[ "$(ls "$work/lang" | wc -l)" -eq 3 ] || fail "files left beside the long archive: $(ls "$work/lang")"

finish "writing archives keeps read-only files, owners, links and long names as the user had them"
