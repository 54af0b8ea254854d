#!/bin/sh
# Installs the build into a fresh prefix and plays a level with the installed binary, checks the
# desktop files and that a prefix without its assets is refused naming the folder, then takes the
# install back with the uninstall target and checks that nothing is left.
#   installed.sh BUILD_DIR PREFIX
set -eu
build="$1"
prefix="$2"
data="$prefix.data"
rm -rf "$prefix" "$data"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/ringfall share/games/ringfall/Settings share/applications/ringfall.desktop \
    share/metainfo/org.ringfall.Ringfall.metainfo.xml share/man/man6/ringfall.6; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
  [ -e "$prefix/share/icons/hicolor/${size}x$size/apps/ringfall.png" ] || { echo "no ${size}px icon"; exit 1; }
done
cd "$prefix"
"$prefix/bin/ringfall" --headless --demo --levels 1 --seed 2 --data-dir "$data"
mv "$prefix/share/games/ringfall" "$prefix/share/games/ringfall.away"
if "$prefix/bin/ringfall" --headless --demo --levels 1 --data-dir "$data" 2>"$data/err"; then
  echo "ran without its assets"
  exit 1
fi
cat "$data/err"
grep -q "the asset folder $prefix/share/games/ringfall is missing" "$data/err"
mv "$prefix/share/games/ringfall.away" "$prefix/share/games/ringfall"
cd /
cmake --build "$build" --target uninstall >/dev/null
left="$(find "$prefix" -mindepth 1)"
[ -z "$left" ] || { echo "left after uninstall:"; echo "$left"; exit 1; }
echo "installed run ok"
