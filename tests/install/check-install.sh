#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a package would hold: every file in its
# FHS place, the desktop entry and the AppStream data valid, and the installed program finding its
# resources with no KELVANE_RESOURCES, where it draws the title screen.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_file() { [[ -f "$prefix/$1" ]] || fail "missing $1"; }

id=com.kelvane.KelvaneDefense
[[ -x "$prefix/bin/kelvane" ]] || fail "missing the program bin/kelvane"
expect_file "share/applications/$id.desktop"
expect_file "share/metainfo/$id.metainfo.xml"
expect_file "share/man/man6/kelvane.6"
for size in 16 24 32 48 64 128 256; do expect_file "share/icons/hicolor/${size}x${size}/apps/kelvane.png"; done
for resource in app_icon.png bg_main.jpg level/level1.json music/background.ogg fonts/DejaVuSans.ttf; do
  expect_file "share/kelvane/$resource"
done
[[ ! -e "$prefix/share/kelvane/manifest.txt" ]] || fail "the asset check's manifest is installed"
# Nothing of the build or the tests comes along.
extra=$(find "$prefix" -type f ! -path "$prefix/share/kelvane/*" ! -path "$prefix/share/icons/*" \
  ! -name kelvane ! -name "$id.*" ! -name kelvane.6 | sed "s|^$prefix/||")
[[ -z "$extra" ]] || fail "files a package should not hold: $extra"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "appstreamcli validate"
fi
icon_in_entry=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$id.desktop")
[[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon_in_entry.png" ]] || fail "the entry's icon $icon_in_entry is not installed"

# Run from elsewhere, without the repository's resources in reach, as a menu would start it.
cd "$scratch"
unset KELVANE_RESOURCES
export KELVANE_DATA_DIR="$scratch/data" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
if ! output=$("$prefix/bin/kelvane" --headless --fixed-step --frames 70 --screenshot-at "1:$scratch/title.png" \
    --dump-state "$scratch/state.json" 2>&1); then
  fail "the installed program failed: $output"
fi
grep -q '"scene":"WelcometoGame"' "$scratch/state.json" 2>/dev/null || fail "the installed program did not reach the title"
# A moved prefix still finds its resources beside the program.
mv "$prefix" "$scratch/moved"
"$scratch/moved/bin/kelvane" --headless --fixed-step --frames 2 >/dev/null 2>&1 || fail "a moved install lost its resources"

(( failures == 0 )) && echo "install tree: every file in place, the installed program runs"
exit $(( failures > 0 ))
