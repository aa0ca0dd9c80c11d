#pragma once
// NoDisplayGuard: one clear line instead of Qt's when the desktop program finds no display.
// Qt ends a program whose display it cannot reach with lines about its platform plug-ins and an
// abort; what the user needs to know is that there is no display and what works without one.
//
// Made just before QApplication and released just after it is constructed: meanwhile Qt's
// messages are held back. Should the construction end the program (a fatal message), NoDisplay
// is printed to standard error alone and the program exits with status 1. release() (or the
// destructor) gives the held messages to the handler that was installed before, and puts it back.
//
// One at a time, on the main thread.

#include <QtGlobal>

namespace kalvitone {

inline constexpr const char* NoDisplay = "kalvitone: no display; kalvitone-render renders sounds without one";

class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

    void release();

private:
    QtMessageHandler previous_ = nullptr;
    bool holding_ = true;
};

} // namespace kalvitone
