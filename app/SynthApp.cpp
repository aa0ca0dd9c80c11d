#include "app/SynthApp.h"

#include "engine/DeliveryServices.h"
#include "platform/ProgramDeliveryServices.h"
#include "ui/AppIcon.h"
#include "ui/DialogColours.h"
#include "ui/MainDialog.h"

#include <QApplication>
#include <QEventLoop>

#include <memory>

namespace kalvitone {

CSynthApp theApp;

bool CSynthApp::InitInstance()
{
    applyDialogColours(*qApp);
    QApplication::setWindowIcon(applicationIcon());

    // The services outlive the window: destroying its panes stops playback through them.
    const std::unique_ptr<platform::PlatformDeliveryServices> services = platform::makeProgramDeliveryServices();
    setDeliveryServices(services.get());
    {
        // Shown as an ordinary top-level window, not run with exec(): that would make it an
        // application-modal dialog, which window managers keep out of task bars and switchers.
        // Its own dialogs are modal to it.
        CMainDialog mainWindow;
        QEventLoop loop;
        QObject::connect(&mainWindow, &QDialog::finished, &loop, &QEventLoop::quit);
        mainWindow.show();
        loop.exec();
    }
    setDeliveryServices(nullptr);
    return false;
}

} // namespace kalvitone
