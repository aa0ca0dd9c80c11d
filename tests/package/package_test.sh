#!/usr/bin/env bash
# Builds the Debian packages from an existing build tree into a temporary folder and checks them:
# their control fields; that each one's Depends names the package of every shared library its
# programs and libraries load, and the development files the library of their version and the
# development packages of what a static link needs; that
# together they hold exactly what `cmake --install` installs, each file in its package; the
# library's shlibs, symbols and ldconfig trigger, and no maintainer scripts anywhere; a static
# library without debug information; that the packaged renderer writes the bytes the build
# tree's does; that no text file names the build tree; that they install and remove again
# leaving nothing in dpkg's database (a database of its own, so the system is untouched); that
# every file carries the same time stamp and packing twice gives the same bytes; and that lintian reports no error and no warning.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
# Exit 77 (skipped) when a packaging tool is missing.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
version=$3

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: not installed: $tool"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# 1. The packages, named as Debian names them: the programs, the shared library (after its
#    SONAME) and its development files.
programs=kalvitone
library=libkalvitone1
development=libkalvitone-dev
packages="$programs $library $development"
pack() { # pack FOLDER
  cpack --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 || { cat "$1.log"; echo "FAIL: cpack"; exit 1; }
}
pack "$work/pack"
arch=$(dpkg --print-architecture)
deb_of() { echo "$work/pack/${1}_${version}_${arch}.deb"; }
for package in $packages; do
  [ -f "$(deb_of "$package")" ] || { ls "$work/pack"; echo "FAIL: no $(basename "$(deb_of "$package")")"; exit 1; }
  echo "package: $(basename "$(deb_of "$package")"), $(stat -c %s "$(deb_of "$package")") bytes"
done

# 2. Control fields.
field() { dpkg-deb -f "$(deb_of "$1")" "$2"; }
expect_field() { # expect_field PACKAGE FIELD VALUE
  [ "$(field "$1" "$2")" = "$3" ] || fail "$1: $2 is '$(field "$1" "$2")', expected '$3'"
}
while read -r package section; do
  echo "--- control of $package"
  dpkg-deb -f "$(deb_of "$package")"
  expect_field "$package" Package "$package"
  expect_field "$package" Version "$version"
  expect_field "$package" Architecture "$arch"
  expect_field "$package" Section "$section"
  expect_field "$package" Priority optional
  [ -n "$(field "$package" Maintainer)" ] || fail "$package: no Maintainer"
  [ -n "$(field "$package" Installed-Size)" ] || fail "$package: no Installed-Size"
  # sed reads all of its input: a "head -1" here could end first and fail the pipe with SIGPIPE.
  field "$package" Description | sed -n 1p >>"$work/summaries"
done <<EOF
$programs sound
$library libs
$development libdevel
EOF
[ "$(sort -u "$work/summaries" | grep -c '[a-z]')" -eq 3 ] || fail "the packages lack summaries of their own: $(cat "$work/summaries")"
echo ", $(field $development Depends)," | grep -qF ", $library (= $version)," \
  || fail "$development does not depend on $library (= $version)"

# 3. Each package's Depends names the package of every shared library that a program or library
#    in it loads directly (its NEEDED entries; ldd finds where each one is).
for package in $packages; do
  dpkg-deb -x "$(deb_of "$package")" "$work/unpacked"
done
usr="$work/unpacked/usr" # the packaged tree as it lands under /usr
libdirs=$(find "$work/unpacked" -name '*.so*' -printf '%h\n' | sort -u | paste -sd:)
declare -A owners # each library's package, asked of dpkg once
owner_of() { # the package that installed a file, trying the path as dpkg recorded it (/lib or /usr/lib)
  local candidate
  if [ -z "${owners[$1]:-}" ]; then
    for candidate in "$1" "$(realpath "$1")" "${1#/usr}" "/usr$1"; do
      owners[$1]=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' || true)
      [ -z "${owners[$1]}" ] || break
    done
  fi
  echo "${owners[$1]}"
}
for package in $packages; do
  depends=$(field "$package" Depends)
  while read -r file; do
    file="$work/unpacked/${file#./}"
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    readelf -d "$file" >"$work/dynamic" 2>/dev/null || continue # not an ELF file
    LD_LIBRARY_PATH="$libdirs" ldd "$file" >"$work/ldd" 2>/dev/null || true
    for lib in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' "$work/dynamic"); do
      # "lib => /path (address)", or for the dynamic loader (a library that uses thread-local
      # storage needs it) "/path/lib (address)".
      path=$(sed -n -e "s|^\s*$lib => \(/\S*\).*|\1|p" -e "s|^\s*\(/\S*/$lib\) (.*|\1|p" "$work/ldd")
      [ -n "$path" ] || { fail "${file#"$work/unpacked"}: $lib not found"; continue; }
      case "$path" in
        "$work/unpacked"/*) owner=$(dpkg-deb -c "$(deb_of $library)" | grep -q "/$lib$" && echo $library) ;;
        *) owner_of "$path" >"$work/owner"; owner=$(cat "$work/owner") ;;
      esac
      [ -n "$owner" ] || { fail "$lib: no package owns $path"; continue; }
      echo ", $depends," | grep -q "[ ,]$owner[ ,(]" \
        || fail "${file#"$work/unpacked"}: $lib is in $owner, which the Depends of $package lacks"
      echo "$package: ${file#"$work/unpacked"}: $lib from $owner"
    done
  done < <(dpkg-deb --fsys-tarfile "$(deb_of "$package")" | tar -t)
done

# 4. Together the packages hold exactly what installing the build tree installs, each file in
#    its package; and the files the packages must hold are among them.
echo "--- contents"
for package in $packages; do
  dpkg-deb -c "$(deb_of "$package")" | awk -v p="$package" '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6, p }'
done | sort | tee "$work/packaged-by" | cut -d' ' -f1 >"$work/packaged"
cmake --install "$build" --prefix "$work/installed" >/dev/null
(cd "$work/installed" && find . ! -type d | sed 's|^\./||' | sort) >"$work/install-list"
diff "$work/install-list" "$work/packaged" >"$work/difference" \
  || { cat "$work/difference"; fail "the packages differ from what cmake --install installs (< installed only, > packaged only)"; }
# Which package each file belongs in: the first pattern it matches.
package_for() {
  case "$1" in
    lib/*libkalvitone.so.*) echo $library ;;
    include/* | lib/*libkalvitone.so | lib/*libkalvitone.a | lib/*/pkgconfig/* | lib/*/cmake/*) echo $development ;;
    share/doc/"$library"/*) echo $library ;;
    share/doc/"$development"/*) echo $development ;;
    *) echo $programs ;;
  esac
}
while read -r path package; do
  [ "$(package_for "$path")" = "$package" ] || fail "/usr/$path is in $package, not in $(package_for "$path")"
done <"$work/packaged-by"
for path in bin/kalvitone bin/kalvitone-render \
    libexec/kalvitone/kalvitone-render-play libexec/kalvitone/kalvitone-render-encode \
    share/applications/kalvitone.desktop \
    share/metainfo/io.github.kalvitone.Kalvitone.metainfo.xml \
    share/icons/hicolor/16x16/apps/kalvitone.png share/icons/hicolor/32x32/apps/kalvitone.png \
    share/man/man1/kalvitone.1.gz share/man/man1/kalvitone-render.1.gz \
    share/bash-completion/completions/kalvitone-render share/kalvitone/sounds/sounds.txt \
    share/doc/$development/library.md share/doc/$development/examples/render_document.c; do
  grep -qx "$path" "$work/packaged" || fail "the packages lack /usr/$path"
done
# The C library, in the multiarch library folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
for path in libkalvitone.so.1 libkalvitone.so libkalvitone.a pkgconfig/kalvitone.pc \
    pkgconfig/kalvitone-static.pc cmake/Kalvitone/KalvitoneConfig.cmake; do
  grep -qx "lib/$multiarch/$path" "$work/packaged" || fail "the packages lack /usr/lib/$multiarch/$path"
done
grep -qx include/kalvitone/kalvitone.h "$work/packaged" || fail "the packages lack the header"
# A static link needs the libraries kalvitone-static.pc names: the development package depends
# on the package of each one (the compiler's own, C++ runtime, maths and threads, aside).
static_pc="$usr/lib/$multiarch/pkgconfig/kalvitone-static.pc"
for lib in $(sed -n 's/^Libs:.*\.a //p' "$static_pc" | grep -o -- '-l[^ ]*' | sed 's/^-l//'); do
  case "$lib" in stdc++ | m | pthread) continue ;; esac
  owner_of "/usr/lib/$multiarch/lib$lib.so" >"$work/owner"
  owner=$(cat "$work/owner")
  [ -n "$owner" ] || { fail "kalvitone-static.pc links -l$lib, which no installed package holds"; continue; }
  echo ", $(field $development Depends)," | grep -q "[ ,]$owner[ ,(]" \
    || fail "kalvitone-static.pc links -l$lib from $owner, which the Depends of $development lacks"
done
for package in $packages; do
  cmp -s "$usr/share/doc/$package/copyright" "$source/LICENSE" || fail "$package: the copyright file is not the licence"
  zcat "$usr/share/doc/$package/changelog.gz" | sed -n 1p | grep -q "^kalvitone ($version) " \
    || fail "$package: the changelog's first entry is not version $version"
done

# 5. The library's control files: programs linked with it depend on this version or a later
#    one (shlibs, and symbols listing exactly what it exports), ldconfig runs by trigger, and
#    no package has maintainer scripts or configuration files (either would keep it in dpkg's
#    state after removal).
echo "--- control files"
mkdir -p "$work/control"
for package in $packages; do
  dpkg-deb -e "$(deb_of "$package")" "$work/control/$package"
  for script in preinst postinst prerm postrm conffiles; do
    [ ! -e "$work/control/$package/$script" ] || fail "$package has $script: $(cat "$work/control/$package/$script")"
  done
done
control="$work/control/$library"
cat "$control/shlibs" "$control/triggers"
[ "$(cat "$control/shlibs")" = "libkalvitone 1 $library (>= $version)" ] || fail "shlibs is '$(cat "$control/shlibs")'"
grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "no ldconfig trigger"
sed -n 1,2p "$control/symbols"
[ "$(sed -n 1p "$control/symbols")" = "libkalvitone.so.1 $library #MINVER#" ] || fail "the symbols file's first line"
sed -n "s/^ \(.*\)@Base $version\$/\1/p" "$control/symbols" >"$work/symbols-listed"
nm --dynamic --defined-only --format=posix "$usr/lib/$multiarch/libkalvitone.so.1" | cut -d' ' -f1 | sort >"$work/symbols-exported"
diff "$work/symbols-exported" "$work/symbols-listed" \
  || fail "the symbols file lists other symbols than the library exports (< exported only, > listed only)"

# 6. The static library keeps its symbol table but none of its debug information.
if objdump -h "$usr/lib/$multiarch/libkalvitone.a" | grep -q '\.debug_'; then
  fail "libkalvitone.a holds debug information"
fi

# 7. The packaged renderer writes what the build tree's writes.
"$usr/bin/kalvitone-render" -o "$work/packaged.wav"
"$build/cli/kalvitone-render" -o "$work/built.wav"
cmp "$work/packaged.wav" "$work/built.wav" || fail "the packaged renderer writes other bytes"
# It finds its packaged helpers from where it is installed.
"$usr/bin/kalvitone-render" -o "$work/packaged.flac"
"$build/cli/kalvitone-render" -o "$work/built.flac"
cmp "$work/packaged.flac" "$work/built.flac" || fail "the packaged renderer's encoder writes other bytes"

# 8. No text file names the build tree or the staging folder, and no pkg-config or CMake file
#    the prefix the build tree was configured for: what is installed must work from /usr.
if grep -rIlF -e "$build" -e "_CPack_Packages" "$work/unpacked"; then
  fail "files above name the build tree"
fi
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
if [ "$prefix" != /usr ] && grep -rlF --include='*.pc' --include='*.cmake' "$prefix" "$work/unpacked"; then
  fail "files above name the configured prefix $prefix"
fi

# 9. Installed and removed again with dpkg, in a database and a root of their own that start as
#    a copy of the system's database (so Depends is checked against what is installed), nothing
#    of the packages is left: not in the database (no "rc" state) and not in the root.
echo "--- install and remove"
admin="$work/dpkg"
root="$work/root"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root"
cp /var/lib/dpkg/status "$admin/status"
touch "$admin/available"
dpkg_here() { dpkg --admindir="$admin" --instdir="$root" --force-not-root --force-script-chrootless "$@"; }
debs=$(for package in $packages; do deb_of "$package"; done)
# shellcheck disable=SC2086 # one argument per package file
if dpkg_here --install $debs >"$work/dpkg.log" 2>&1; then
  for package in $packages; do
    status=$(dpkg-query --admindir="$admin" -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    [ "$status" = "ii " ] || fail "$package is '$status' after installing, not 'ii'"
  done
  # shellcheck disable=SC2086
  dpkg_here --remove $packages >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --remove"; }
  left=$(dpkg-query --admindir="$admin" -W -f '${db:Status-Abbrev} ${Package}\n' $packages 2>/dev/null || true)
  [ -z "$left" ] || fail "dpkg still knows after removal: $left"
  files_left=$(find "$root" ! -type d)
  [ -z "$files_left" ] || fail "files left after removal: $files_left"
else
  cat "$work/dpkg.log"
  fail "dpkg --install of the packages"
fi

# 10. Every file carries one time stamp (the release's), and packing again, seconds later, gives
#     the same bytes.
for package in $packages; do
  stamps=$(dpkg-deb -c "$(deb_of "$package")" | awk '{ print $4, $5 }' | sort -u)
  [ "$(echo "$stamps" | wc -l)" -eq 1 ] || fail "$package: its files carry several time stamps: $stamps"
done
pack "$work/again"
for package in $packages; do
  cmp "$(deb_of "$package")" "$work/again/$(basename "$(deb_of "$package")")" \
    || fail "$package: packing again gives other bytes"
done

# 11. lintian: every error and warning fails the test; everything it says is shown.
echo "--- lintian"
# shellcheck disable=SC2086
lintian --info --pedantic --no-override $debs 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian" || true
if grep -q '^[EW]: ' "$work/lintian"; then
  fail "lintian reports errors or warnings"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
