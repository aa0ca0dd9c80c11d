# kalvitone_library_layer(target): marks a layer the C library (libkalvitone/) is made from. Its
# objects go into libkalvitone.so.1 and libkalvitone.a as they are, so the layer is compiled
# position independent and with hidden visibility (only the library's kvt_ functions are
# exported), for the programs that link it too: that changes nothing in what they do. Each such
# layer calls this in its own CMakeLists.txt; the library checks that its layers did.
function(kalvitone_library_layer target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
