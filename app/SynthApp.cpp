#include "app/SynthApp.h"

#include "exchange/SoundText.h"
#include "platform/ProgramDeliveryServices.h"
#include "program/DeliveryServices.h"
#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogColours.h"
#include "ui/MainWindow.h"
#include "ui/SoundCommands.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <string>

namespace kalvitone {

CSynthApp theApp;

bool CSynthApp::InitInstance(const QString& document)
{
    applyDialogColours(*qApp);
    QApplication::setWindowIcon(applicationIcon());
    // Menus, message boxes and file dialogs in the face of the dialogs' captions.
    QApplication::setFont(captionFont());

    // The services outlive the window: destroying its panes stops playback through them.
    const std::unique_ptr<platform::PlatformDeliveryServices> services =
        platform::makeProgramDeliveryServices();
    setDeliveryServices(services.get());
    {
        // Shown as an ordinary top-level window, not run with exec(): that would make it an
        // application-modal dialog, which window managers keep out of task bars and switchers.
        // Its own dialogs are modal to it.
        QSettings settings;
        CMainWindow window(settings);
        QEventLoop running;
        QObject::connect(&window, &CMainWindow::finished, &running, &QEventLoop::quit);
        window.show();
        if (isSoundText(document.toStdString())) {
            const std::string text = document.toStdString();
            QTimer::singleShot(0, &window, [&window, text] {
                window.commands().openSoundText(text, QStringLiteral("Open Sound Text"));
            });
        } else if (!document.isEmpty()) {
            const QString path = QFileInfo(document).absoluteFilePath();
            QTimer::singleShot(0, &window, [&window, path] { window.openFile(path); });
        }
        running.exec();
    }
    setDeliveryServices(nullptr);
    return false;
}

} // namespace kalvitone
