#pragma once
// CSynthApp: the application object. Its start-up operation sets the colours of every dialog,
// installs the platform's delivery services, shows the program's window (the main window's
// area framed by menus, toolbar and waveform strip) with the user's remembered settings, opens
// the document (or sound text) named on the command line once the window is up, and returns when the window
// has closed; the program then ends. Every run starts from the default sound.

#include <QString>

namespace kalvitone {

class CSynthApp {
public:
    // Runs the whole program once a QApplication exists; `document`, when not empty, is opened
    // as Load opens a document, or as Paste Sound reads a text when it is a sound text. Returns false: the program ends when the window has closed.
    bool InitInstance(const QString& document = {});
};

// The one application object.
extern CSynthApp theApp;

} // namespace kalvitone
