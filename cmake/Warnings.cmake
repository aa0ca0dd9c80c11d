# kalvitone_warnings(target): the warning level every target of ours is built with.
# Our own code builds without a single warning; Qt's and SDL's headers come in as system headers.
# KALVITONE_WERROR makes any warning fail the build: the test command builds with it, so a new
# warning is caught where it is written.
# -Wshadow everywhere: no name hides another, since a shadowed name is an easy way to read or
# write the wrong variable (and, in integer arithmetic, to get a bit wrong).
# Built with clang, -Wthread-safety checks the locks marked in engine/ThreadSafety.h: state
# marked as guarded by a lock is touched only with it held.
option(KALVITONE_WERROR "Treat warnings in our own code as errors" OFF)

function(kalvitone_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wthread-safety)
  endif()
  if(KALVITONE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
