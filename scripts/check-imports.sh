#!/usr/bin/env bash
# Fails when a Windows program imports a DLL that is not part of the system,
# or a function that Windows 7 lacks: those the program may use on later
# Windows (per-monitor DPI and the like) it looks up at run time instead, so
# that it still starts on Windows 7 and under Wine 8.
set -euo pipefail
objdump=$1
program=$2
allowed='^(KERNEL32|USER32|GDI32|SHELL32|SHLWAPI|COMCTL32|ADVAPI32|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'
# Windows 8 and later, in the DLLs above: the DPI functions of Windows 8.1
# and 10, and the kernel functions new in Windows 8.
later=(
  GetDpiForWindow GetDpiForSystem GetSystemDpiForProcess GetSystemMetricsForDpi SystemParametersInfoForDpi
  AdjustWindowRectExForDpi EnableNonClientDpiScaling SetDialogDpiChangeBehavior GetDialogDpiChangeBehavior
  SetDialogControlDpiChangeBehavior GetDialogControlDpiChangeBehavior GetDpiFromDpiAwarenessContext
  SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext
  GetAwarenessFromDpiAwarenessContext AreDpiAwarenessContextsEqual IsValidDpiAwarenessContext
  SetProcessDpiAwarenessContext SetThreadDpiHostingBehavior GetWindowDpiHostingBehavior
  LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI OpenThemeDataForDpi
  GetSystemTimePreciseAsFileTime CreateFile2 GetCurrentPackageFullName GetCurrentPackageId
  SetDefaultDllDirectories AddDllDirectory GetOverlappedResultEx WaitOnAddress WakeByAddressSingle
  CreateFileMappingFromApp MapViewOfFileFromApp PathCchCombine PathCchAppend PathCchCanonicalize
)
shopt -s nocasematch
status=0
imports=$("$objdump" -p "$program")
while read -r dll; do
  if ! [[ $dll =~ $allowed ]]; then
    echo "not a system DLL: $dll"
    status=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$imports")
shopt -u nocasematch
# Import lines read "vma hint name".
names=$(awk '/DLL Name:/ { inside = 1; next } inside && NF == 3 && $2 ~ /^[0-9]+$/ { print $3 }' <<<"$imports")
for function in "${later[@]}"; do
  if grep -qx "$function" <<<"$names"; then
    echo "imports $function, which Windows 7 lacks: look it up at run time"
    status=1
  fi
done
exit $status
