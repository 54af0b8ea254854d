#!/bin/sh
# Installs the built ringfall packages into a fresh Debian 12 root with apt-get, plays a level
# headless there, removes them, and checks that none of their files or folders is left.
#   package.sh DEB_DIR VERSION      (as root; the root is made under DEB_DIR/root)
set -eu
debs="$1"
version="$2"
target="$debs/root"
mirror="${RINGFALL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

cleanup() { umount "$target/proc" 2>/dev/null || true; }
trap cleanup EXIT
cleanup
rm -rf "$target"
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$debs/debootstrap.log" 2>&1 || {
  tail -n 20 "$debs/debootstrap.log"; echo "package: debootstrap failed"; exit 1; }
mount -t proc proc "$target/proc"
cp "$debs"/ringfall_"$version"_*.deb "$debs"/ringfall-data_"$version"_all.deb "$target/tmp/"
in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root "$@"; }

in_root sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/ringfall*.deb' \
  >"$debs/install.log" 2>&1 || { tail -n 20 "$debs/install.log"; echo "package: apt-get install failed"; exit 1; }
in_root dpkg -L ringfall ringfall-data | sort >"$debs/files.txt"
in_root ringfall --headless --demo --levels 1 --seed 2 | tee "$debs/play.log"
grep -q "^level 1: cleared" "$debs/play.log"

in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q ringfall ringfall-data' >"$debs/remove.log" 2>&1
left=0
while read -r path; do
  # Folders the system had before (/usr/share, /usr/games ...) stay; ours must go.
  case "$path" in /usr/share/games/ringfall*|/usr/share/doc/ringfall*|/usr/games/ringfall) ;; *) [ -d "$target$path" ] && continue ;; esac
  if [ -e "$target$path" ]; then echo "left after removal: $path"; left=1; fi
done <"$debs/files.txt"
[ "$left" -eq 0 ]
cleanup
rm -rf "$target"
echo "package: installed, played a level and removed cleanly in a fresh root"
