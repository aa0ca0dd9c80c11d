// The clipboard across processes, run under a real X server by clipboard_xclip_test.py: copies
// the default sound as the program's Copy does, exports the same sound as a Wave file, then,
// while it still serves the clipboard, lets xclip read the clipboard as each wave type and
// compares what xclip got with the exported file, byte for byte.
//
// Usage: platform_clipboard_probe EXPORT.wav    Exit status 0 when both types matched.

#include "model/SoundParameters.h"
#include "platform/ProgramDeliveryServices.h"
#include "program/RenderSound.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstdio>

using namespace kalvitone;

namespace {

// Runs xclip to its end while this process's event loop keeps answering its requests.
QByteArray pasteWith(const QString& type)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    xclip.start("xclip", {"-selection", "clipboard", "-t", type, "-o"});
    loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        std::fprintf(stderr, "xclip -t %s did not finish\n", qPrintable(type));
        return {};
    }
    return xclip.readAllStandardOutput();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s EXPORT.wav\n", argv[0]);
        return 2;
    }
    testing::ScriptedPrompter prompter; // a message box would otherwise wait for a click
    const auto services = platform::makeProgramDeliveryServices();
    setDeliveryServices(services.get());
    soundParameters.resetToDefaults();

    renderSound(RenderMode::Clipboard);
    for (const std::string& text : prompter.messageTexts())
        std::fprintf(stderr, "message: %s\n", text.c_str());
    if (!lastImage || !prompter.messages.empty() || !writeWaveFile(*lastImage, argv[1]))
        return 1;
    QFile exported(QString::fromLocal8Bit(argv[1]));
    if (!exported.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray expected = exported.readAll();

    int failures = 0;
    for (const QString& type : {QStringLiteral("audio/wav"), QStringLiteral("audio/x-wav")}) {
        const QByteArray pasted = pasteWith(type);
        const bool same = pasted == expected;
        std::printf("%s: %lld bytes pasted, %lld exported: %s\n", qPrintable(type), qlonglong(pasted.size()),
                    qlonglong(expected.size()), same ? "identical" : "DIFFERENT");
        failures += !same;
    }
    releaseLastImage();
    setDeliveryServices(nullptr);
    return failures == 0 ? 0 : 1;
}
