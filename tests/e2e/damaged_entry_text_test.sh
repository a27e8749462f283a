#!/bin/bash
# An entry whose packed text is damaged (swg verify: "bad text CRC"): viewing it in Snibox
# must say so. Without a word the viewer shows the garbage the decoder made, cut at its
# first Ctrl-Z ("Bytes:" far below the stored length), and an edit would store it.
#
#   tests/e2e/damaged_entry_text_test.sh path/to/snibox path/to/swg
set -u
pane=damaged
source "$(dirname "$0")/snibox_session.sh" "$@"

{
    printf 'program Lang;\r\nbegin\r\n'
    for i in $(seq 1 400); do printf "  WriteLn('Zeile %d von vierhundert: %d');\r\n" "$i" $((i * i)); done
    printf 'end.\r\n\032'
} > "$work/LANG.PAS"
printf 'program Kurz;\r\nbegin\r\nend.\r\n\032' > "$work/KURZ.PAS"
(cd "$work" && "$swg" create "$work/KAPUTT.SWG" --subject "Beschaedigt" LANG.PAS KURZ.PAS >/dev/null) \
    || { echo "FAIL: swg could not make the archive" >&2; exit 1; }
position=$("$swg" show "$work/KAPUTT.SWG" 1 | sed -n 's/^Offset: *//p')
packed=$("$swg" show "$work/KAPUTT.SWG" 1 | sed -n 's/^Packed: *//p')
# Overwrite 64 bytes in the middle of entry 1's packed data (well past its header).
printf '%064d' 0 | tr 0 '\377' | dd of="$work/KAPUTT.SWG" bs=1 seek=$((position + 300 + packed / 2)) conv=notrunc 2>/dev/null
"$swg" verify "$work/KAPUTT.SWG" 2>&1 | grep -qF "entry 1 (LANG): bad text CRC" \
    || { echo "FAIL: the damage did not make a bad text CRC: $("$swg" verify "$work/KAPUTT.SWG" 2>&1)" >&2; exit 1; }

start_snibox
await "Laden einer SWAG-Datei" || exit 1
await "KAPUTT.SWG"
# Entry 1 becomes current when the archive opens: the warning comes then.
tm send-keys -t "$pane" Enter
warned=0
for i in $(seq 1 30); do
    screen | grep -qE "═ (Fehler|Warnung) ═" && { warned=1; break; }
    sleep 0.1
done
[ "$warned" = 1 ] || { fail "a damaged entry is shown without any warning"; screen >&2; }

pid=$(pgrep -P "$(tm display-message -p -t "$pane" '#{pane_pid}')" || true)
[ -n "$pid" ] && kill -TERM "$pid"
sleep 1
finish "viewing a damaged entry warns about it"
