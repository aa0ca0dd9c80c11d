#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs: both programs,
# the desktop entry naming the installed program and icon, the icon in the hicolor theme at
# both sizes, and the AppStream metadata pointing at the desktop entry.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$1"; exit 1; }
for file in bin/kalvitone bin/kalvitone-render share/applications/kalvitone.desktop \
            share/icons/hicolor/16x16/apps/kalvitone.png share/icons/hicolor/32x32/apps/kalvitone.png \
            share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/kalvitone" ] || fail "bin/kalvitone is not executable"
desktop=$prefix/share/applications/kalvitone.desktop
grep -qx "Exec=kalvitone" "$desktop" || fail "the desktop entry does not start kalvitone"
grep -qx "Icon=kalvitone" "$desktop" || fail "the desktop entry does not name the icon"
grep -q "<launchable type=\"desktop-id\">kalvitone.desktop</launchable>" \
    "$prefix/share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml" || fail "the metadata does not name the desktop entry"
for size in 16 32; do
    header=$(od -An -tx1 -N24 "$prefix/share/icons/hicolor/${size}x${size}/apps/kalvitone.png" | tr -d ' \n')
    # PNG signature, then the IHDR chunk whose width and height are the icon's size.
    printf -v expected '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
    [ "$header" = "$expected" ] || fail "the ${size}x${size} icon is not a ${size} by ${size} PNG"
done
echo "installed: programs, desktop entry, icons, metadata"
