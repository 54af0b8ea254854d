#!/bin/sh
# A seeded demo shown live in a window (offscreen) prints the same level lines as the headless
# one: a live seeded run steps the fed clock, so a page or a window repeats it exactly.
#   live_demo.sh RINGFALL FOLDER
set -eu
ringfall="$1"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir"
"$ringfall" --scene Game --demo --headless --levels 1 --seed 5 --data-dir "$dir/headless" | grep '^level' >"$dir/headless.txt"
SDL_VIDEODRIVER=offscreen "$ringfall" --scene Game --demo --levels 1 --seed 5 --mute --data-dir "$dir/live" |
  grep '^level' >"$dir/live.txt"
cat "$dir/live.txt"
cmp "$dir/headless.txt" "$dir/live.txt"
echo "live run ok"
