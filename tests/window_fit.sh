#!/bin/sh
# The game's window on a 1366x768 laptop screen, in a real X server (Xvfb), as a player meets it:
# under a window manager (openbox) the first window fits the screen with its title bar, and it
# comes back where and as large as it was left; with no window manager, --fullscreen, F11 and
# Alt+Enter fill the whole screen and a second press comes back to the window.
# Usage: window_fit.sh RINGFALL WORK_DIR
set -eu
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

display=":$((500 + $$ % 400))"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
wm=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the game in the background and waits for its window; sets $win.
start() {
  "$game" --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --pid "$game_pid" --name Ringfall 2>/dev/null | tail -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { cat "$work/game.log"; fail "no window appeared"; }
  sleep 1.5
}
# The window's place and size in the X server itself: X Y W H.
geometry() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                            /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# Keys to the game's window.
keys() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  for key in "$@"; do xdotool key "$key"; sleep 0.4; done
}
# The game ends as a player quits it by the keyboard (pause, up to Quit, press); the run
# keeps its window.
stop() {
  # Until the splash has gone by, the keys do nothing: the player tries again.
  for _ in $(seq 1 8); do
    keys Escape Up Return
    for _ in $(seq 1 10); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null || break
  done
  kill -0 "$game_pid" 2>/dev/null && { kill "$game_pid"; fail "the Quit button did not end the game"; }
  wait "$game_pid" || fail "the game ended with exit code $?"
  game_pid=""
}
# Mean brightness (0..1) of a 40x40 patch of the screen at X Y.
patch() {
  import -window root -crop 40x40+"$1"+"$2" +repage "$work/patch.png"
  convert "$work/patch.png" -colorspace Gray -format '%[fx:mean]' info:
}

# --- under a window manager ---
openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 1
start
set -- $(geometry)
echo "first window: $* (x y width height)"
[ "$2" -ge 20 ] || fail "the title bar is above the screen: y = $2"
[ $(($2 + $4)) -le 768 ] || fail "the window runs $(($2 + $4 - 768)) px past the bottom"
[ "$1" -ge 0 ] && [ $(($1 + $3)) -le 1366 ] || fail "the window runs off the side"
[ $(($3 * 16)) -ge $(($4 * 9 - 16)) ] && [ $(($3 * 16)) -le $(($4 * 9 + 16)) ] || fail "not 9:16: $3x$4"
[ "$4" -ge 600 ] || fail "the window is smaller than it needs to be: $4 px tall"

xdotool windowsize "$win" 420 700
xdotool windowmove "$win" 100 40
sleep 1
set -- $(geometry)
moved="$*"
stop
start
set -- $(geometry)
echo "window again: $* (left at $moved)"
[ "$*" = "$moved" ] || fail "the window came back at $* instead of $moved"
keys F11
sleep 1.5
set -- $(geometry)
[ "$3 $4" = "1366 768" ] || fail "F11 under the window manager gave $3x$4"
stop
start
set -- $(geometry)
[ "$3 $4" = "1366 768" ] || fail "fullscreen was not remembered: $3x$4"
keys F11
sleep 1.5
set -- $(geometry)
[ "$*" = "$moved" ] || fail "leaving fullscreen gave $* instead of $moved"
stop
kill "$wm"
wait "$wm" 2>/dev/null || true
wm=""

# --- no window manager ---
rm -rf "$work/data"
start --fullscreen
set -- $(geometry)
[ "$*" = "0 0 1366 768" ] || fail "--fullscreen with no window manager gave $*"
# The splash is dark; the game's sky is light.
for _ in $(seq 1 30); do
  awk "BEGIN {exit !($(patch 663 10) > 0.2)}" && break
  sleep 0.5
done
for corner in "10 10" "1316 10" "10 718" "1316 718"; do
  # The sky is light: a corner left undrawn stays black.
  level=$(patch $corner)
  awk "BEGIN {exit !($level > 0.2)}" || fail "the corner at $corner is not drawn (brightness $level)"
done
keys F11
sleep 1.5
set -- $(geometry)
[ "$2" -ge 0 ] && [ $(($2 + $4)) -le 768 ] || fail "the window after F11 does not fit: $*"
[ "$3" -lt 1366 ] || fail "F11 did not leave fullscreen: $*"
keys alt+Return
sleep 1.5
set -- $(geometry)
[ "$*" = "0 0 1366 768" ] || fail "Alt+Enter gave $*"
level=$(patch 1316 718)
awk "BEGIN {exit !($level > 0.2)}" || fail "after Alt+Enter the far corner is not drawn ($level)"
stop
echo "window fit ok"
