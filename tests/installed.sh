#!/bin/sh
# Installs the build into a fresh prefix and plays a level with the installed binary, then
# checks the desktop files and that a prefix without its assets is refused naming the folder.
#   installed.sh BUILD_DIR PREFIX
set -eu
build="$1"
prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/ringfall share/ringfall/Settings share/applications/ringfall.desktop \
    share/icons/hicolor/256x256/apps/ringfall.png share/man/man6/ringfall.6; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
cd "$prefix"
"$prefix/bin/ringfall" --headless --demo --levels 1 --seed 2 --data-dir "$prefix/data"
mv "$prefix/share/ringfall" "$prefix/share/ringfall.away"
if "$prefix/bin/ringfall" --headless --demo --levels 1 --data-dir "$prefix/data" 2>"$prefix/err"; then
  echo "ran without its assets"
  exit 1
fi
cat "$prefix/err"
grep -q "the asset folder $prefix/share/ringfall is missing" "$prefix/err"
echo "installed run ok"
