#include "app/SynthApp.h"

#include "engine/DeliveryServices.h"
#include "platform/PlatformDeliveryServices.h"
#include "ui/AppIcon.h"
#include "ui/DialogColours.h"
#include "ui/MainDialog.h"

#include <QApplication>

namespace kalvitone {

CSynthApp theApp;

bool CSynthApp::InitInstance()
{
    applyDialogColours(*qApp);
    QApplication::setWindowIcon(applicationIcon());

    // The services outlive the window: destroying its panes stops playback through them.
    platform::PlatformDeliveryServices services;
    setDeliveryServices(&services);
    {
        CMainDialog mainWindow;
        mainWindow.exec();
    }
    setDeliveryServices(nullptr);
    return false;
}

} // namespace kalvitone
