#!/usr/bin/env bash
# Builds the Debian package from an existing build tree into a temporary folder and checks it:
# its control fields, that Depends names the package of every shared library the installed
# programs and libraries load, that it holds exactly what `cmake --install` installs (the
# programs, desktop files, man pages and copyright among them), that its renderer writes the
# bytes the build tree's does, that no text file in it names the build tree, and that lintian
# reports no error.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
# Exit 77 (skipped) when a packaging tool is missing.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
version=$3

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: not installed: $tool"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# 1. The package, named as Debian names it.
cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$work/pack/kalvitone_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/pack"; echo "FAIL: no $(basename "$deb")"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# 2. Control fields.
echo "--- control"
dpkg-deb -f "$deb" | tee "$work/control"
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package kalvitone
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section sound
expect_field Priority optional
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Installed-Size)" ] || fail "no Installed-Size"
# sed reads all of its input: a "head -1" here could end first and fail the pipe with SIGPIPE.
field Description | sed -n 1p | grep -q '[a-z]' || fail "no Description summary"

# 3. Depends names the package of every shared library that an installed program or library
#    loads directly (its NEEDED entries; ldd finds where each one is).
dpkg-deb -x "$deb" "$work/unpacked"
usr="$work/unpacked/usr" # the packaged tree as it lands under /usr
depends=$(field Depends)
libdirs=$(find "$work/unpacked" -name '*.so*' -printf '%h\n' | sort -u | paste -sd:)
owner_of() { # the package that installed a file, trying the path as dpkg recorded it (/lib or /usr/lib)
  local candidate
  for candidate in "$1" "$(realpath "$1")" "${1#/usr}" "/usr$1"; do
    dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 && return
  done
}
while IFS= read -r -d '' file; do
  readelf -d "$file" >"$work/dynamic" 2>/dev/null || continue # not an ELF file
  LD_LIBRARY_PATH="$libdirs" ldd "$file" >"$work/ldd" 2>/dev/null || true
  for lib in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' "$work/dynamic"); do
    # "lib => /path (address)", or for the dynamic loader (a library that uses thread-local
    # storage needs it) "/path/lib (address)".
    path=$(sed -n -e "s|^\s*$lib => \(/\S*\).*|\1|p" -e "s|^\s*\(/\S*/$lib\) (.*|\1|p" "$work/ldd")
    [ -n "$path" ] || { fail "${file#"$work/unpacked"}: $lib not found"; continue; }
    case "$path" in "$work/unpacked"/*) continue ;; esac # a library of the package itself
    owner=$(owner_of "$path")
    [ -n "$owner" ] || { fail "$lib: no installed package owns $path"; continue; }
    echo ", $depends," | grep -q "[ ,]$owner[ ,(]" \
      || fail "${file#"$work/unpacked"}: $lib is in $owner, which Depends lacks"
    echo "${file#"$work/unpacked"}: $lib from $owner"
  done
done < <(find "$work/unpacked" -type f -print0)

# 4. The package holds exactly what installing the build tree installs, and the files every
#    package of the program must hold are among them.
echo "--- contents"
dpkg-deb -c "$deb" | tee "$work/listing"
awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/listing" | sort >"$work/packaged"
cmake --install "$build" --prefix "$work/installed" >/dev/null
(cd "$work/installed" && find . ! -type d | sed 's|^\./||' | sort) >"$work/install-list"
# The lintian overrides belong to the package alone.
grep -vx share/lintian/overrides/kalvitone "$work/packaged" >"$work/packaged-installed" || true
diff "$work/install-list" "$work/packaged-installed" >"$work/difference" \
  || { cat "$work/difference"; fail "the package differs from what cmake --install installs (< installed only, > packaged only)"; }
for path in bin/kalvitone bin/kalvitone-render \
    libexec/kalvitone/kalvitone-render-play libexec/kalvitone/kalvitone-render-encode \
    share/applications/kalvitone.desktop \
    share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml \
    share/icons/hicolor/16x16/apps/kalvitone.png share/icons/hicolor/32x32/apps/kalvitone.png \
    share/man/man1/kalvitone.1.gz share/man/man1/kalvitone-render.1.gz \
    share/doc/kalvitone/copyright share/doc/kalvitone/changelog.gz; do
  grep -qx "$path" "$work/packaged" || fail "the package lacks /usr/$path"
done
# The C library, in the library folder the build chose (lib/ or lib/<multiarch>/).
for pattern in 'lib/(.*/)?libkalvitone\.so\.1' 'lib/(.*/)?libkalvitone\.so' 'lib/(.*/)?libkalvitone\.a' \
    'include/kalvitone/kalvitone\.h' 'lib/(.*/)?pkgconfig/kalvitone\.pc' \
    'lib/(.*/)?cmake/Kalvitone/KalvitoneConfig\.cmake'; do
  grep -Eqx "$pattern" "$work/packaged" || fail "the package lacks /usr/$pattern"
done
cmp -s "$usr/share/doc/kalvitone/copyright" "$source/LICENSE" \
  || fail "the copyright file is not the licence"
zcat "$usr/share/doc/kalvitone/changelog.gz" | sed -n 1p | grep -q "^kalvitone ($version) " \
  || fail "the changelog's first entry is not version $version"

# 5. The packaged (stripped) renderer writes what the build tree's writes.
"$usr/bin/kalvitone-render" -o "$work/packaged.wav"
"$build/cli/kalvitone-render" -o "$work/built.wav"
cmp "$work/packaged.wav" "$work/built.wav" || fail "the packaged renderer writes other bytes"
# It finds its packaged helpers from where it is installed.
"$usr/bin/kalvitone-render" -o "$work/packaged.flac"
"$build/cli/kalvitone-render" -o "$work/built.flac"
cmp "$work/packaged.flac" "$work/built.flac" || fail "the packaged renderer's encoder writes other bytes"

# 6. No text file names the build tree or the staging folder, and no pkg-config or CMake file
#    the prefix the build tree was configured for: what is installed must work from /usr.
if grep -rIlF -e "$build" -e "_CPack_Packages" "$work/unpacked"; then
  fail "files above name the build tree"
fi
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
if [ "$prefix" != /usr ] && grep -rlF --include='*.pc' --include='*.cmake' "$prefix" "$work/unpacked"; then
  fail "files above name the configured prefix $prefix"
fi

# 7. lintian: errors fail the test; everything it says is shown.
echo "--- lintian"
lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian" || true
if grep -q '^E: ' "$work/lintian"; then
  fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
