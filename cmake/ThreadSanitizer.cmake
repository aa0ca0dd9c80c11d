# kalvitone_tsan_program(NAME SOURCES file... COPIES target...): a test program built with
# ThreadSanitizer from the given files and from a second compile of every .cpp source of the
# COPIES targets, so that the code under test is instrumented too. Does nothing when the whole
# build already uses a sanitizer (they cannot be combined) or the compiler cannot build with it;
# TARGET NAME tells whether the program exists.
#
# Each copied target is compiled once for all the programs that copy it, into the object library
# TARGET_tsan (kalvitone_tsan_copy): its sources with its own include folders and compile
# definitions and those of what it links, as the target itself is built. The program's own files
# get the compile definitions of every target it copies.
function(kalvitone_tsan_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;COPIES")
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    return()
  endif()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=thread)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=thread)
  check_cxx_source_compiles("int main() { return 0; }" KALVITONE_HAVE_TSAN)
  if(NOT KALVITONE_HAVE_TSAN)
    return()
  endif()
  set(copies)
  set(definitions)
  foreach(target ${arg_COPIES})
    if(NOT TARGET ${target})
      continue()
    endif()
    kalvitone_tsan_copy(${target})
    list(APPEND copies $<TARGET_OBJECTS:${target}_tsan>)
    get_target_property(target_definitions ${target} COMPILE_DEFINITIONS)
    if(target_definitions)
      list(APPEND definitions ${target_definitions})
    endif()
  endforeach()
  add_executable(${name} ${arg_SOURCES} ${copies})
  kalvitone_tsan_flags(${name})
  target_compile_definitions(${name} PRIVATE ${definitions})
  target_link_options(${name} PRIVATE -fsanitize=thread)
endfunction()

# The compile of every ThreadSanitizer object: instrumented, lightly optimised (the race
# detector's own cost dominates), our warnings.
function(kalvitone_tsan_flags target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=thread -O1 -g)
  kalvitone_warnings(${target})
endfunction()

# kalvitone_tsan_copy(target): the object library TARGET_tsan of the target's .cpp sources built
# with ThreadSanitizer, once however many programs copy it.
function(kalvitone_tsan_copy target)
  if(TARGET ${target}_tsan)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(copied)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${folder}/${source})
      endif()
      list(APPEND copied ${source})
    endif()
  endforeach()
  add_library(${target}_tsan OBJECT ${copied})
  kalvitone_tsan_flags(${target}_tsan)
  get_target_property(target_definitions ${target} COMPILE_DEFINITIONS)
  if(target_definitions)
    target_compile_definitions(${target}_tsan PRIVATE ${target_definitions})
  endif()
  get_target_property(target_includes ${target} INCLUDE_DIRECTORIES)
  if(target_includes)
    target_include_directories(${target}_tsan PRIVATE ${target_includes})
  endif()
  # The headers and definitions of what the target links; nothing of it is linked from here.
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    target_link_libraries(${target}_tsan PRIVATE ${links})
  endif()
endfunction()
