#!/usr/bin/env bash
# Runs a Windows program under Wine at a system DPI, in a prefix of its own
# (build/wineprefix-dpi) so that the other tests keep theirs at 96.  Wine
# reads the DPI when its server starts: the server is restarted for it.
#   with_dpi.sh DPI PROGRAM ARGS...
set -uo pipefail
dpi=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TQ_WINEPREFIX="$root/build/wineprefix-dpi"
source "$root/scripts/wine-env.sh"
source "$root/scripts/display.sh"
tq_start_display || exit 1
tq_init_prefix
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -k >/dev/null 2>&1
wineserver -w
output=$(mktemp)
TQ_TEST_DPI=$dpi wine "$@" >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
wineserver -k >/dev/null 2>&1
timeout 10 wineserver -w
tq_stop_display
exit $status
