#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, starts the installed
# program under Xvfb and checks that its main window shows, that Help opens the installed help
# page and that nothing is written next to the installed executable.
# Installs packages, so run it as root in a machine or chroot made for it, for example a
# brand-new Debian 12: ../shared/tools/fresh-debian.sh ./scripts/check-install.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xdotool

cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DARVELLE_TESTS=OFF -DARVELLE_BENCHMARKS=OFF
cmake --build build/package -j"$(nproc)" --target zvmapper
(cd build/package && rm -f ./*.deb && cpack -G DEB)
package=$(ls "$PWD"/build/package/arvelle_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$package"

fail() { echo "check-install: $*" >&2; exit 1; }
desktop-file-validate /usr/share/applications/example.zelvorn.Arvelle.desktop
appstreamcli validate --no-net /usr/share/metainfo/example.zelvorn.Arvelle.metainfo.xml
[ -x /usr/bin/zvmapper ] || fail "no /usr/bin/zvmapper"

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
SESSION
xvfb-run -a sh "$work/session.sh" "$work"

[ -s "$OPENED_LOG" ] || fail "Help opened nothing"
opened=$(cat "$OPENED_LOG")
[ "$opened" = "/usr/share/Zelvorn/zvmapper/zvmap.htm" ] || fail "Help opened '$opened'"
[ -d "$HOME/.cache/Zelvorn/zvmapper" ] || fail "no per-user banner folder"
[ "$(ls -A /usr/bin | md5sum)" = "$before" ] || fail "files were written next to the executable"
echo "check-install: the package installs, the program starts, Help opens the installed page"
