# Run by cpack after it has staged each install component and before it packs them
# (CPACK_PRE_BUILD_SCRIPTS); the variables it sets reach the packing.
# - Every archive member gets the release's time stamp (SOURCE_DATE_EPOCH).
# - Each package's summary is its own.
# - The library package gets what Debian asks of a package with a shared library: Depends on
#   the libraries it loads (dpkg-shlibdeps), a shlibs and a symbols file by which the packages of
#   programs linked with it depend on this version or a later one, and the ldconfig trigger in
#   place of maintainer scripts. Every exported symbol is listed at the package's version, the
#   oldest one a program built now may rely on.

set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KALVITONE_SOURCE_DATE_EPOCH})
# Each package's summary is the first line of its own description: cpack puts a summary other
# than its default one before the description of every package.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")

# cpack stages each component in a folder of its own, named after the component.
set(staged "${CPACK_TEMPORARY_DIRECTORY}/library")
file(GLOB_RECURSE libraries LIST_DIRECTORIES false "${staged}/usr/lib/*.so.*")
list(FILTER libraries EXCLUDE REGEX "\\.so\\.[0-9]+\\.") # the file behind each SONAME link
if(NOT libraries)
  return()
endif()
set(package ${CPACK_KALVITONE_LIBRARY_PACKAGE})
set(version ${CPACK_PACKAGE_VERSION})
set(control "${CPACK_TOPLEVEL_DIRECTORY}/library-control")
file(REMOVE_RECURSE "${control}")
file(MAKE_DIRECTORY "${control}/debian")

# dpkg-shlibdeps reads the package's control file from debian/ of its working folder.
file(WRITE "${control}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${libraries}
                WORKING_DIRECTORY "${control}"
                OUTPUT_VARIABLE substitution ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substitution MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps could not find what ${package} depends on:\n${errors}")
endif()
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")

set(shlibs "")
set(symbols "")
foreach(library IN LISTS libraries)
  get_filename_component(soname "${library}" NAME) # libkalvitone.so.1
  string(REGEX MATCH "^(.*)\\.so\\.(.*)$" parts "${soname}")
  string(APPEND shlibs "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${package} (>= ${version})\n")
  execute_process(COMMAND nm --dynamic --defined-only --format=posix "${library}"
                  OUTPUT_VARIABLE exported RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not list the symbols of ${soname}")
  endif()
  string(REGEX MATCHALL "[^\n]+" exported "${exported}")
  list(TRANSFORM exported REPLACE " .*" "")
  list(SORT exported)
  string(APPEND symbols "${soname} ${package} #MINVER#\n"
         "* Build-Depends-Package: ${CPACK_KALVITONE_DEVELOPMENT_PACKAGE}\n")
  foreach(symbol IN LISTS exported)
    string(APPEND symbols " ${symbol}@Base ${version}\n")
  endforeach()
endforeach()
file(REMOVE_RECURSE "${control}/debian")
file(WRITE "${control}/shlibs" "${shlibs}")
file(WRITE "${control}/symbols" "${symbols}")
file(WRITE "${control}/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${control}/shlibs;${control}/symbols;${control}/triggers")
