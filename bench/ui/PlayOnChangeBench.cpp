// Play on Change, from a change to the sound until the sound service's first audio callback has
// handed samples of the new sound to the device, through the program's real sound service (SDL;
// the dummy driver unless the caller chose another), on Qt's offscreen platform:
//   BM_PlayOnChangeLatency  a key press on the Echo delay bar with Play on Change on; the time
//                           includes the pause of PlayOnChange::PauseMs that lets a run of
//                           changes rest before it plays
//   BM_PlayClickLatency     a click on Play >> to the first callback: the part after the pause

#include "platform/PlatformDeliveryServices.h"
#include "platform/ProgramDeliveryServices.h"
#include "program/DeliveryServices.h"
#include "ui/DialogColours.h"
#include "ui/MainDialog.h"
#include "ui/MainWindow.h"
#include "ui/ScrollRequestBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace kalvitone;

namespace {

platform::PlatformDeliveryServices* services = nullptr;

// Runs the event loop until the first callback of the sound started after `start`; the time it
// took, or a negative time after two seconds without one.
double untilFirstCallback(const std::function<void()>& start)
{
    services->sound().stop();
    const auto begin = std::chrono::steady_clock::now();
    start();
    QElapsedTimer waited;
    waited.start();
    while (!(services->sound().isPlaying() && services->sound().deliveries() > 0)) {
        if (waited.elapsed() > 2000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct ShownWindow {
    QTemporaryDir folder;
    QSettings settings { folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat };
    std::unique_ptr<CMainWindow> window;
    ShownWindow()
    {
        window = std::make_unique<CMainWindow>(settings);
        window->show();
        QCoreApplication::processEvents();
    }
};

void BM_PlayOnChangeLatency(benchmark::State& state)
{
    ShownWindow shown;
    shown.window->playOnChange().setEnabled(true);
    auto* bar = shown.window->area().builtControls().control<CScrollRequestBar>(1050);
    bool right = true;
    for (auto _ : state) {
        const double seconds =
            untilFirstCallback([&] { QTest::keyClick(bar, right ? Qt::Key_Right : Qt::Key_Left); });
        right = !right;
        if (seconds < 0) {
            state.SkipWithError("no callback after the change");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["pause_ms"] = PlayOnChange::PauseMs;
}
BENCHMARK(BM_PlayOnChangeLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PlayClickLatency(benchmark::State& state)
{
    ShownWindow shown;
    auto* play = shown.window->area().builtControls().control<QPushButton>(3);
    for (auto _ : state) {
        const double seconds = untilFirstCallback([&] { play->click(); });
        if (seconds < 0) {
            state.SkipWithError("no callback after Play");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PlayClickLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication application(argc, argv);
    applyDialogColours(application);
    const std::unique_ptr<platform::PlatformDeliveryServices> platformServices =
        platform::makeProgramDeliveryServices();
    services = platformServices.get();
    setDeliveryServices(services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setDeliveryServices(nullptr);
    return 0;
}
