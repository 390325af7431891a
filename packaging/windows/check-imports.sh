#!/bin/bash
# Checks that the installed game is whole: every DLL that a shipped .exe or
# .dll imports is shipped too, or is one of Windows' own.
# Usage: check-imports.sh OBJDUMP FOLDER   (OBJDUMP: x86_64-w64-mingw32-objdump)
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OBJDUMP FOLDER" >&2
  exit 2
fi
objdump=$1
folder=$2

# The DLLs every 64-bit Windows from 10 on has in its system folder, as far
# as Qt and the MinGW runtime use them.
system=(
  advapi32 api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0 api-ms-win-core-winrt-string-l1-1-0 authz bcrypt comctl32 comdlg32 crypt32 d3d11 d3d12 d3d9 dwmapi dwrite
  dxgi gdi32 imm32 kernel32 mpr msvcrt netapi32 ntdll ole32 oleaut32 rpcrt4 setupapi shcore shell32 shlwapi
  user32 userenv uxtheme version winmm winspool.drv ws2_32 wtsapi32
)

mapfile -t files < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no program or DLL in $folder" >&2
  exit 1
fi
declare -A shipped
for file in "${files[@]}"; do
  name=$(basename "$file")
  shipped[${name,,}]=1
done

missing=0
for file in "${files[@]}"; do
  imports=$("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
  echo "${file#"$folder"/}: $(echo $imports)"
  for import in $imports; do
    import=${import,,}
    [ -n "${shipped[$import]:-}" ] && continue
    stem=${import%.dll}
    if printf '%s\n' "${system[@]}" | grep -qxF "$stem"; then continue; fi
    echo "  $import is neither shipped nor Windows' own" >&2
    missing=1
  done
done
exit $missing
