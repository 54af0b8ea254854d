#!/bin/sh
# Records a headless demo and replays it: both print the same level lines and summary.
#   record_replay.sh RINGFALL FOLDER
set -eu
ringfall="$1"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
"$ringfall" --headless --demo --levels 2 --seed 4 --record r.txt --data-dir "$dir/data" >recorded.txt
"$ringfall" --headless --replay r.txt >replayed.txt
grep "^level" recorded.txt
cmp recorded.txt replayed.txt
echo "replay ok"
