#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, starts the installed
# program under Xvfb and checks that its main window shows, that Help opens the installed help
# page, that a map file named on the command line opens, that --version needs no display, that
# the menu entry and the area map type are installed, and that nothing is written next to the
# installed executable. Installs packages, so run it as root in a machine made for it, such as a
# brand-new Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-package.sh
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  xdotool xvfb xauth desktop-file-utils appstream

fail() { echo "check-install: $*" >&2; exit 1; }
entry=/usr/share/applications/example.zelvorn.Arvelle.desktop
desktop-file-validate "$entry"
appstreamcli validate --no-net /usr/share/metainfo/example.zelvorn.Arvelle.metainfo.xml
[ -x /usr/bin/zvmapper ] || fail "no /usr/bin/zvmapper"
grep -qx 'Exec=zvmapper %F' "$entry" || fail "the menu entry passes no files"
grep -q '^MimeType=.*application/x-zelvorn-area-map;' "$entry" || fail "the menu entry names no area map type"
grep -qx 'StartupWMClass=zvmapper' "$entry" || fail "the menu entry names no window class"
[ -f /usr/share/mime/application/x-zelvorn-area-map.xml ] || fail "the area map type is not in the MIME database"
for paper in /usr/share/doc/arvelle/copyright /usr/share/doc/arvelle/changelog.Debian.gz /usr/share/man/man1/zvmapper.1.gz; do
  [ -f "$paper" ] || fail "no $paper"
done
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/zvmapper --version)" = "zvmapper 1.0" ] || fail "--version needs a display"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in for the desktop's link opener: it records what it was asked to open.
mkdir "$work/bin"
cat > "$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >> "$OPENED_LOG"
OPENER
chmod +x "$work/bin/xdg-open"
export OPENED_LOG="$work/opened.log"
export HOME="$work/home"
mkdir -p "$HOME"
before=$(ls -A /usr/bin | md5sum)

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
PATH="$1/bin:$PATH" /usr/bin/zvmapper &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Zelvorn Arvelle 1.0$" | head -n 1)
echo "main window shown: $window"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+h Return
for _ in $(seq 1 100); do
  [ -s "$OPENED_LOG" ] && break
  sleep 0.1
done
kill "$program"
wait "$program" || true

# A map file named on the command line opens: Save (Ctrl+S) writes its areas back to it, with
# the CR LF line ends the program writes.
printf 'RECT door;!;<area shape="rect" coords="1,1,9,9" href="d.html" target="">\n' > "$1/areas.map"
/usr/bin/zvmapper "$1/areas.map" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Zelvorn Arvelle 1.0$" | head -n 1)
xdotool windowfocus --sync "$window"
for _ in $(seq 1 100); do
  grep -q "$(printf '\r')" "$1/areas.map" && break
  xdotool key --clearmodifiers ctrl+s
  sleep 0.2
done
kill "$program"
wait "$program" || true
SESSION
xvfb-run -a sh "$work/session.sh" "$work"

[ -s "$OPENED_LOG" ] || fail "Help opened nothing"
opened=$(cat "$OPENED_LOG")
[ "$opened" = "/usr/share/Zelvorn/zvmapper/zvmap.htm" ] || fail "Help opened '$opened'"
[ -d "$HOME/.cache/Zelvorn/zvmapper" ] || fail "no per-user banner folder"
[ "$(ls -A /usr/bin | md5sum)" = "$before" ] || fail "files were written next to the executable"
grep -q "$(printf '\r')" "$work/areas.map" || fail "the map file named on the command line did not open"
echo "check-install: the package installs, the program starts, Help opens the installed page, files open from the command line"
