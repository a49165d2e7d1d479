#!/usr/bin/env bash
# Builds the .deb, unpacks it into a temporary root and runs the unpacked program from another
# folder: it must find its own data, and --assets must point it at a moved copy.
# usage: installed_run.sh BUILD_DIR
set -euo pipefail
build=$1
if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is not installed; skipping"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"
# The package names the libraries it needs.
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || { echo "Depends lacks libsdl2: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
for f in usr/bin/ragdrop usr/share/ragdrop/game_config.json usr/share/ragdrop/fonts/DejaVuSans-Bold.ttf \
         usr/share/applications/ragdrop.desktop usr/share/icons/hicolor/256x256/apps/ragdrop.png; do
  [[ -e "$root/$f" ]] || { echo "the package lacks $f"; exit 1; }
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$root/usr/bin/ragdrop" --headless --frames 60 --seed 1 --data-dir "$work/save" --log-level debug 2>"$work/err.txt" \
  || { cat "$work/err.txt"; exit 1; }
grep -qF "Assets: $root/usr/share/ragdrop" "$work/err.txt" || { echo "the installed data was not used:"; cat "$work/err.txt"; exit 1; }

# Moved away from the program, the data is found only through --assets.
mv "$root/usr/share/ragdrop" "$work/moved"
if "$root/usr/bin/ragdrop" --headless --frames 10 --data-dir "$work/save" 2>"$work/err.txt"; then
  echo "ran without its data"; exit 1
fi
grep -q -- "--assets" "$work/err.txt" || { echo "the failure does not mention --assets:"; cat "$work/err.txt"; exit 1; }
"$root/usr/bin/ragdrop" --headless --frames 60 --data-dir "$work/save" --assets "$work/moved" --log-level debug \
  2>"$work/err.txt" || { cat "$work/err.txt"; exit 1; }
grep -qF "Assets: $work/moved" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }
echo "installed program ran from $work/elsewhere"
