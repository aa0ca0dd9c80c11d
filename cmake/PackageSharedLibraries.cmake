# Run by cpack after it has staged the install and before it packs it (CPACK_PRE_BUILD_SCRIPTS).
# When the package holds a shared library where the dynamic linker looks for it (a lib folder
# or one folder below it, the rule by which cpack adds ldconfig to postinst and postrm), the
# package gets the ldconfig trigger that Debian asks of such packages, and lintian overrides
# for what follows from shipping the programs, the library and its development files in one
# package (and from the statically linked tool).

file(GLOB libraries LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/*.so.*"
     "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/*/*.so.*")
if(NOT libraries)
  return()
endif()

set(control "${CPACK_TOPLEVEL_DIRECTORY}/control-extra")
file(WRITE "${control}/triggers" "activate-noawait ldconfig\n")
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${control}/triggers")

file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides/kalvitone"
"# One package holds the programs, the shared library and its development files (header,
# static library, pkg-config and CMake files), so it is named after the program rather than
# the library's SONAME, and holds the library's development link too.
kalvitone: package-name-doesnt-match-sonames *
kalvitone: link-to-shared-library-in-wrong-package *
# The postinst and postrm that cpack writes run ldconfig; the trigger above does it as well.
kalvitone: maintscript-calls-ldconfig *
# kalvitone-render is linked statically for its start-up time (cli/CMakeLists.txt), Debian's
# libz.a included: it reads and writes sound texts, which are zlib streams.
kalvitone: embedded-library zlib [usr/bin/kalvitone-render]
")
