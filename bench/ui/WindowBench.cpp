// Speed of the main window, on Qt's offscreen platform (set here unless the caller chose one):
//   BM_OpenMainWindow  construct the window, show it and paint it once, destroy it
//   BM_PlayClick       a click on Play >> for the default sound, until the image has been
//                      handed to the sound service (a service that only takes note)
//   BM_ThumbDrag       one step of a dragged thumb: the request, the field, the label text
//   BM_ThumbDragPaint  the same and the repaint of what changed

#include "model/SoundParameters.h"
#include "program/DeliveryServices.h"
#include "program/ProgramSound.h"
#include "ui/DialogColours.h"
#include "ui/MainDialog.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace kalvitone;

namespace {

class NotingServices final : public DeliveryServices {
public:
    void playSound(const WaveImage* image, uint32_t) override
    {
        if (image)
            handedOn = std::chrono::steady_clock::now();
    }
    bool copyWaveToClipboard(const std::vector<uint8_t>&) override { return true; }
    void showError(const std::string&, const std::string&) override {}
    std::chrono::steady_clock::time_point handedOn;
};

NotingServices services;

std::unique_ptr<CMainDialog> shownWindow()
{
    auto window = std::make_unique<CMainDialog>();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void BM_OpenMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<CMainDialog>();
        window->show();
        window->repaint();
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);

void BM_PlayClick(benchmark::State& state)
{
    auto window = shownWindow();
    auto* play = window->builtControls().control<QPushButton>(3);
    for (auto _ : state) {
        const auto clicked = std::chrono::steady_clock::now();
        play->click();
        state.SetIterationTime(std::chrono::duration<double>(services.handedOn - clicked).count());
    }
}
BENCHMARK(BM_PlayClick)->UseManualTime()->Unit(benchmark::kMillisecond);

void dragThumb(benchmark::State& state, bool paint)
{
    auto window = shownWindow();
    auto* bar = window->builtControls().control<QScrollBar>(1020);
    bar->setSliderDown(true);
    int position = 20;
    for (auto _ : state) {
        position = position == 2000 ? 20 : position + 1;
        bar->setSliderPosition(position);
        if (paint)
            QCoreApplication::processEvents();
    }
    bar->setSliderDown(false);
    if (soundParameters.durationMs != 5 * bar->value())
        state.SkipWithError("the field does not follow the thumb");
}

void BM_ThumbDrag(benchmark::State& state) { dragThumb(state, false); }
BENCHMARK(BM_ThumbDrag)->Unit(benchmark::kMicrosecond);

void BM_ThumbDragPaint(benchmark::State& state) { dragThumb(state, true); }
BENCHMARK(BM_ThumbDragPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyDialogColours(application);
    setDeliveryServices(&services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setDeliveryServices(nullptr);
    return 0;
}
