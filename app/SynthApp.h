#pragma once
// CSynthApp: the application object. Its start-up operation sets the colours of every dialog,
// installs the platform's delivery services, shows the main window and returns when the window
// has closed; the program then ends. It loads no settings and reads no command line.

namespace kalvitone {

class CSynthApp {
public:
    // Runs the whole program once a QApplication exists. Returns false, as the program has no
    // message loop of its own: everything happened inside the main window's loop.
    bool InitInstance();
};

// The one application object.
extern CSynthApp theApp;

} // namespace kalvitone
