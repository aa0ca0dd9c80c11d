#pragma once
// CWaveformStrip: the picture of the current sound under the main window's controls (the
// window keeps it current: ui/StripRefresh.h). Each channel is drawn as its outline (lowest to
// highest sample of every pixel column, in device pixels, so the picture stays sharp at any
// device pixel ratio). Beneath it: the sound's length, format (rate, bits, channels), size in
// bytes and render time; its levels (sample peak, true peak and integrated loudness from
// mastering/Measure.h, and the samples at the clip level of the path that made it); and the
// current document's file name with whether the sound has changed since it was loaded or saved.
//
// A cursor runs over the picture while the sound plays (it follows the clock from the moment
// playback started, the rate of the sound, and loops with it). Dragging the picture out of the
// strip gives a Wave file of the sound, named after the sound, to whatever takes the drop.
//
// The strip keeps its own copy of the image, so it shows the sound after the engine released
// it (closing the curve editor releases the last image).

#include "mastering/Measure.h"
#include "ui/WaveSummary.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kalvitone {

class CWaveformStrip : public QWidget {
    Q_OBJECT
public:
    explicit CWaveformStrip(QWidget* parent = nullptr);
    ~CWaveformStrip() override;

    // Shows `image` (a complete RIFF/WAVE image) as rendered in `renderMicroseconds`, its
    // clipped samples counted at `clip` (imageClipLevels of the set it was rendered from).
    void showRender(const std::vector<uint8_t>& image, int64_t renderMicroseconds,
                    const ImageClipLevels& clip);
    bool hasRender() const { return summary_.has_value(); }
    const std::optional<WaveSummary>& summary() const { return summary_; }
    const std::vector<uint8_t>& shownImage() const { return image_; }

    // The cursor: playback of the shown sound started now (looping or once), or it stopped.
    void startCursor(bool looping);
    void stopCursor();
    bool cursorRunning() const { return cursorTimer_.isActive(); }

    // The current document: its file name (empty before one was loaded or saved) and whether
    // the sound differs from what was loaded or saved. `soundName` names a dragged Wave file.
    void setDocument(const QString& fileName, bool changed);
    void setSoundName(const QString& soundName);
    // What the window says beside the document's name: the last export's settings, a problem
    // with playback. Empty: nothing.
    void setNote(const QString& note);
    QString note() const { return note_; }
    // A passing word that stands in the note's place while set (a refused drop, a play that
    // found no sound server). Empty: the note again.
    void setStatus(const QString& status);
    QString status() const { return status_; }

    // "0.750 s · 22,050 Hz 8-bit mono · 16,581 bytes · rendered in 1.2 ms"
    QString formatText() const;
    // "peak -0.1 dBFS · true peak +0.4 dBTP · -11.9 LUFS · 0 clipped"
    QString levelText() const;
    QString summaryText() const;  // both, joined, for the accessibility description
    QString documentText() const; // "boom.kvt, changed since saved"
    QString dragFileName() const; // "boom.wav"

    // The outline picture at `devicePixelRatio` for a picture area of the given size in
    // device-independent pixels; what paintEvent shows.
    QImage picture(QSize size, qreal devicePixelRatio) const;

    // Writes the shown sound to a Wave file in the strip's own temporary folder and returns
    // its path; empty without a sound or when the file cannot be written.
    QString writeDragFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect pictureRect() const;
    // The cursor's place as a share of the sound, 0..1; nothing when it does not run.
    std::optional<double> cursorShare() const;

    std::vector<uint8_t> image_;
    std::optional<WaveSummary> summary_;
    std::optional<mastering::LevelMeasures> levels_; // nothing when the measure failed
    int64_t renderMicroseconds_ = 0;
    QString fileName_;
    bool changed_ = false;
    QString soundName_;
    QString note_;
    QString status_;
    QElapsedTimer cursorClock_;
    QTimer cursorTimer_;
    bool looping_ = false;
    QPoint pressPosition_;
    bool pressed_ = false;
    std::unique_ptr<QTemporaryDir> dragFolder_;
};

} // namespace kalvitone
