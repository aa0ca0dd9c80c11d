#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs: both programs,
# the desktop entry (named "Kalvitone", opening a file it is given, valid by the desktop's own
# checker), the file types of sound documents and tables (recognised by name and by their first
# bytes, through the shared MIME database), the icon in the hicolor theme as SVG and at every
# size from 16 to 256 pixels, the AppStream metadata pointing at the desktop entry, and the
# licence (share/doc/kalvitone/copyright).
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$1"; exit 1; }
sizes="16 24 32 48 64 128 256"
for file in bin/kalvitone bin/kalvitone-render share/applications/kalvitone.desktop \
            share/icons/hicolor/scalable/apps/kalvitone.svg share/mime/packages/kalvitone.xml \
            share/doc/kalvitone/copyright share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/kalvitone" ] || fail "bin/kalvitone is not executable"
desktop=$prefix/share/applications/kalvitone.desktop
grep -qx "Exec=kalvitone %f" "$desktop" || fail "the desktop entry does not start kalvitone with a file"
grep -qx "Icon=kalvitone" "$desktop" || fail "the desktop entry does not name the icon"
grep -qx "Name=Kalvitone" "$desktop" || fail "the menu entry is not named Kalvitone"
grep -qx "MimeType=application/x-kalvitone-sound;application/x-kalvitone-table;" "$desktop" ||
    fail "the desktop entry does not declare the file types"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
fi
grep -q "<launchable type=\"desktop-id\">kalvitone.desktop</launchable>" \
    "$prefix/share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml" || fail "the metadata does not name the desktop entry"
for size in $sizes; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kalvitone.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    # PNG signature, then the IHDR chunk whose width and height are the icon's size.
    printf -v expected '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
    [ "$header" = "$expected" ] || fail "the ${size}x${size} icon is not a ${size} by ${size} PNG"
done

# The file types, by name and, for a file whose name says nothing, by its first bytes.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1
    files=$prefix/files
    mkdir "$files"
    "$prefix/bin/kalvitone-render" --save "$files/sound.kvt" >/dev/null
    head -c 264 "$files/sound.kvt" >"$files/curve.tbl"
    cp "$files/sound.kvt" "$files/sound-without-name"
    cp "$files/curve.tbl" "$files/curve-without-name"
    for case in "sound.kvt application/x-kalvitone-sound" "sound-without-name application/x-kalvitone-sound" \
                "curve.tbl application/x-kalvitone-table" "curve-without-name application/x-kalvitone-table"; do
        read -r name want <<<"$case"
        type=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/none" gio info -a standard::content-type "$files/$name" |
               sed -n 's/^ *standard::content-type: //p')
        [ "$type" = "$want" ] || fail "$name is taken for $type, not $want"
    done
fi
echo "installed: programs, desktop entry, file types, icons, metadata, licence"
