# kalvitone_warnings(target): the warning level every target of ours is built with.
# Our own code builds without a single warning; Qt's and SDL's headers come in as system headers.
function(kalvitone_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
