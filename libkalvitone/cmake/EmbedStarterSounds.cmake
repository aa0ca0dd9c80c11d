# Writes OUTPUT, a C++ source that holds every sound document of SOUNDS_DIR (*.kvt) with its
# category and description from SOUNDS_DIR/sounds.txt (design/StarterSounds.h gives the
# manifest's form), sorted by name, as the table StarterSoundTable.h declares. Run at build time:
#   cmake -DSOUNDS_DIR=... -DOUTPUT=... -P EmbedStarterSounds.cmake

# A C++ string literal of `text`.
function(quoted out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

file(STRINGS ${SOUNDS_DIR}/sounds.txt manifest ENCODING UTF-8)
foreach(line IN LISTS manifest)
  if(line MATCHES "^#" OR NOT line MATCHES "\t")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields count)
  list(GET fields 0 name)
  list(GET fields 1 category_${name})
  if(count GREATER 3)
    list(GET fields 3 description_${name})
  endif()
endforeach()

file(GLOB documents ${SOUNDS_DIR}/*.kvt)
list(SORT documents)
set(arrays "")
set(entries "")
set(index 0)
foreach(document IN LISTS documents)
  get_filename_component(name ${document} NAME_WE)
  file(READ ${document} hex HEX)
  # 16 bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1_" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f]+_[0-9a-f]+_[0-9a-f]+_[0-9a-f]+)_" "\\1\n    " hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPLACE "_" "" bytes "${bytes}")
  string(APPEND arrays "const unsigned char document${index}[] = {\n    ${bytes}\n};\n")
  quoted(name_text "${name}")
  quoted(category_text "${category_${name}}")
  quoted(description_text "${description_${name}}")
  string(APPEND entries
    "    {${name_text}, ${category_text}, ${description_text}, document${index}, sizeof document${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.new
"// Made at build time from the starter library's sound documents and their manifest.

#include \"libkalvitone/StarterSoundTable.h\"

namespace kalvitone::capi {

namespace {

${arrays}
} // namespace

const StarterSound starterSoundTable[] = {
${entries}};
const size_t starterSoundCount = sizeof starterSoundTable / sizeof starterSoundTable[0];

} // namespace kalvitone::capi
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
