#pragma once
// StripRefresh: keeps the waveform strip showing the current sound. After every change, once
// the sound has rested for PlayOnChange's pause, the current set is rendered for the strip
// alone: in a render context of its own (noise from its start, as a fresh start renders it), so
// nothing is played, the last image stays as it was and the program's random state is not
// moved. A render the window made itself (Play, Copy, an export) is shown as it is, and a set
// the strip already shows is not rendered again.
//
// Used on the user-interface thread only.

#include "engine/RenderPipeline.h"
#include "model/SoundParameters.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace kalvitone {

class CWaveformStrip;

class StripRefresh : public QObject {
    Q_OBJECT
public:
    explicit StripRefresh(CWaveformStrip& strip, QObject* parent = nullptr);

    // The sound may have changed: (re)starts the pause.
    void noteChange();
    // `image` of the set `set` was rendered and is shown now (in `microseconds`).
    void showRendered(const std::vector<uint8_t>& image, int64_t microseconds, const SoundParameters& set);
    bool pending() const { return timer_.isActive(); }

signals:
    // The strip shows `image`, rendered from `set` (for the pictures of the list of sounds).
    void shown(const SoundParameters& set, const std::vector<uint8_t>& image);

private:
    void refresh();

    CWaveformStrip& strip_;
    QTimer timer_;
    RenderContext context_;
    std::optional<SoundParameters> shownSet_;
};

} // namespace kalvitone
