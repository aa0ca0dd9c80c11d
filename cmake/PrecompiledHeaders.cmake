# Precompiled headers: the large outside headers that most files of a target include, parsed once
# per target (or once for a family of targets built alike) instead of once per file. Only outside
# libraries' headers that the files include themselves anyway: a precompiled header of our own
# would be rebuilt at every change of it and could hide an include a file is missing.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

# kalvitone_precompile_qt(target): the Qt Widgets headers of the window code.
function(kalvitone_precompile_qt target)
  target_precompile_headers(${target} PRIVATE <QString> <QWidget> <QDialog> <QPainter>)
endfunction()

# kalvitone_precompile_gtest(target): GoogleTest, for a test program of several files.
function(kalvitone_precompile_gtest target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
endfunction()

# kalvitone_precompile_window_test(target): Qt Test and Qt Widgets for the window tests, which
# are one file each and all built alike (kalvitone_window_test): compiled with the first of them
# and reused by the others.
function(kalvitone_precompile_window_test target)
  get_property(owner GLOBAL PROPERTY kalvitone_window_test_headers)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE <QtTest> <QWidget> <QDialog> <QPainter>)
    set_property(GLOBAL PROPERTY kalvitone_window_test_headers ${target})
  endif()
endfunction()
