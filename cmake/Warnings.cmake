# kalvitone_warnings(target [NO_SHADOWING]): the warning level every target of ours is built with.
# Our own code builds without a single warning; Qt's and SDL's headers come in as system headers.
# KALVITONE_WERROR makes any warning fail the build: the test command builds with it, so a new
# warning is caught where it is written.
# NO_SHADOWING (the model, the engine and the design code) adds -Wshadow: no name there hides
# another, since a shadowed name in integer arithmetic is an easy way to get a bit wrong.
option(KALVITONE_WERROR "Treat warnings in our own code as errors" OFF)

function(kalvitone_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_SHADOWING" "" "")
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(arg_NO_SHADOWING)
    target_compile_options(${target} PRIVATE -Wshadow)
  endif()
  if(KALVITONE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
