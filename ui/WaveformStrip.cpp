/*
 * Keeps a copy of the rendered image and paints it with its figures, a playback cursor and a line
 * about the document. showRender() replaces image, summary and levels together, and each paint
 * builds the picture and texts anew from the stored state, so a setter of something visible only
 * stores it and asks for an update. The cursor's place is worked out from the time elapsed since
 * startCursor(); the timer merely asks for repaints and ends a finished run. A drag writes the
 * image to a temporary file and offers both that file and the bytes.
 */
#include "ui/WaveformStrip.h"

#include "files/FileIo.h"
#include "model/ControlTable.h"
#include "ui/CurvePreview.h"
#include "ui/DialogBuilder.h"
#include "ui/FileStem.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

constexpr int Margin = 4;
constexpr int PictureHeight = 56;
constexpr int CursorFrameMs = 20;
constexpr int TextLines = 3; // format, levels, document

const QColor centreColour(128, 0, 0);
const QColor cursorColour(255, 255, 0);

QString grouped(size_t n)
{
    // FormatGrouped() gets an int32_t, so a larger number is shown as 2147483647 and can't wrap to
    // a negative one.
    return QString::fromStdString(FormatGrouped(int32_t(std::min<size_t>(n, INT32_MAX))));
}

} // namespace

CWaveformStrip::CWaveformStrip(QWidget* parent) : QWidget(parent)
{
    setFont(captionFont());
    const int textHeight = QFontMetrics(font()).height();
    // Fixed to what paintEvent() draws: the picture and TextLines lines of text with margins
    // between. Another line of text needs a higher TextLines, or it falls outside the widget.
    setFixedHeight(Margin + PictureHeight + Margin + TextLines * textHeight + Margin);
    setAccessibleName(QStringLiteral("Waveform"));
    setAccessibleDescription(QStringLiteral("The current sound; nothing rendered yet."));
    setToolTip(QStringLiteral("The current sound. Drag it out to get a Wave file."));
    cursorTimer_.setInterval(CursorFrameMs);
    // When a sound played once is over, cursorShare() has no value and the timer stops itself; the
    // repaint then removes the cursor line.
    connect(&cursorTimer_, &QTimer::timeout, this, [this] {
        if (!cursorShare())
            stopCursor();
        update(pictureRect());
    });
}

CWaveformStrip::~CWaveformStrip() = default;

void CWaveformStrip::showRender(const std::vector<uint8_t>& image, int64_t renderMicroseconds,
                                const ImageClipLevels& clip)
{
    image_ = image;
    summary_ = summarizeWave(image_, clip);
    // Cleared first, so that if the measure runs out of memory the strip doesn't show the last
    // sound's levels beside the new sound's figures.
    levels_.reset();
    if (summary_) {
        try {
            levels_ = mastering::measureLevels(mastering::signalOfImage(WaveImage { image_ }));
        } catch (const std::bad_alloc&) {
            // The strip shows the other figures; the levels need memory for the meter.
        }
    }
    renderMicroseconds_ = renderMicroseconds;
    // A running cursor belongs to the sound just replaced. For the new one, startCursor() must
    // therefore come after showRender().
    stopCursor();
    setAccessibleDescription(summaryText());
    update();
}

void CWaveformStrip::startCursor(bool looping)
{
    if (!summary_ || summary_->frames == 0)
        return;
    // Starting again while the cursor runs restarts the clock, so the cursor jumps back to the
    // beginning.
    looping_ = looping;
    cursorClock_.start();
    cursorTimer_.start();
    update(pictureRect());
}

void CWaveformStrip::stopCursor()
{
    if (!cursorTimer_.isActive())
        return;
    cursorTimer_.stop();
    update(pictureRect());
}

std::optional<double> CWaveformStrip::cursorShare() const
{
    if (!cursorTimer_.isActive() || !summary_ || summary_->seconds() <= 0)
        return std::nullopt;
    // For a sound of 0.75 s, 900 ms after the start, the share is 1.2: looping, the cursor stands
    // at 0.2 of the second round; played once, it is past the end and there is none.
    double share = cursorClock_.elapsed() / 1000.0 / summary_->seconds();
    if (looping_)
        share -= std::floor(share);
    else if (share >= 1.0)
        return std::nullopt;
    return share;
}

void CWaveformStrip::setDocument(const QString& fileName, bool changed)
{
    fileName_ = fileName;
    changed_ = changed;
    update();
}

// No repaint is needed: the sound's name isn't painted and serves only dragFileName().
void CWaveformStrip::setSoundName(const QString& soundName) { soundName_ = soundName; }

void CWaveformStrip::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    update();
}

void CWaveformStrip::setNote(const QString& note)
{
    note_ = note;
    update();
}

QString CWaveformStrip::formatText() const
{
    if (!summary_)
        return QStringLiteral("Nothing rendered yet: the sound is drawn here once it is made.");
    const WaveSummary& s = *summary_;
    // Below 10 ms one decimal is kept, so 1234 microseconds read "1.2 ms"; from there on whole
    // milliseconds, cut and not rounded, so 12900 read "12 ms".
    const QString render = renderMicroseconds_ < 10000
                               ? QStringLiteral("%1 ms").arg(renderMicroseconds_ / 1000.0, 0, 'f', 1)
                               : QStringLiteral("%1 ms").arg(grouped(size_t(renderMicroseconds_ / 1000)));
    return QStringLiteral("%1 s \u00b7 %2 Hz %3-bit %4 \u00b7 %5 bytes \u00b7 rendered in %6")
        .arg(s.seconds(), 0, 'f', 3)
        .arg(grouped(s.rate))
        .arg(s.bits)
        .arg(s.channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo"))
        .arg(grouped(s.imageBytes))
        .arg(render);
}

QString CWaveformStrip::levelText() const
{
    if (!summary_)
        return {};
    const WaveSummary& s = *summary_;
    const std::optional<double> dbfs = s.peakDbfs();
    if (!dbfs)
        return QStringLiteral("silent");
    QString text = QStringLiteral("peak %1 dBFS").arg(*dbfs, 0, 'f', 1);
    if (levels_) {
        text += QStringLiteral(" \u00b7 true peak %1 dBTP").arg(levels_->truePeakDbtp, 0, 'f', 1);
        // The loudness may be no finite number, which would print as "inf" or "nan"; words stand
        // in for it.
        text += std::isfinite(levels_->integratedLufs)
                    ? QStringLiteral(" \u00b7 %1 LUFS").arg(levels_->integratedLufs, 0, 'f', 1)
                    : QStringLiteral(" \u00b7 below the loudness gate");
    }
    return text + QStringLiteral(" \u00b7 %1 clipped").arg(grouped(s.clippedSamples));
}

QString CWaveformStrip::summaryText() const
{
    const QString levels = levelText();
    return levels.isEmpty() ? formatText() : formatText() + QStringLiteral(" \u00b7 ") + levels;
}

QString CWaveformStrip::documentText() const
{
    if (fileName_.isEmpty())
        return changed_ ? QStringLiteral("New sound, not saved") : QStringLiteral("New sound");
    return changed_ ? QStringLiteral("%1, changed since loaded or saved").arg(fileName_) : fileName_;
}

QString CWaveformStrip::dragFileName() const
{
    // The sound's own name comes first, then the document's. completeBaseName() drops only the
    // last suffix, so "boom.v2.kvt" gives "boom.v2".
    QString name = soundName_;
    if (name.isEmpty() && !fileName_.isEmpty())
        name = QFileInfo(fileName_).completeBaseName();
    return fileStemOf(name, QStringLiteral("Kalvitone sound")) + QStringLiteral(".wav");
}

QRect CWaveformStrip::pictureRect() const
{
    return QRect(Margin, Margin, std::max(1, width() - 2 * Margin), PictureHeight);
}

QImage CWaveformStrip::picture(QSize size, qreal devicePixelRatio) const
{
    // All drawing below is in device pixels: an area of 96 by 32 at a ratio of 1.5 becomes an
    // image of 144 by 48.
    const QSize pixels(std::max(1, int(std::lround(size.width() * devicePixelRatio))),
                       std::max(1, int(std::lround(size.height() * devicePixelRatio))));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(PaneGround);
    const int channels = summary_ ? summary_->channels : 1;
    QPainter painter(&image);
    for (int channel = 0; channel < channels; ++channel) {
        // Each channel gets an equal band; values run from +1 at its top to -1 at its bottom.
        const int top = channel * pixels.height() / channels;
        const int bottom = (channel + 1) * pixels.height() / channels - 1;
        // With 56 pixels and two channels the first band is rows 0 to 27, so middle and half are
        // both 13.5: +1 lands on row 0 and -1 on row 27.
        const double middle = (top + bottom) / 2.0;
        const double half = (bottom - top) / 2.0;
        painter.setPen(centreColour);
        painter.drawLine(0, int(std::lround(middle)), pixels.width() - 1, int(std::lround(middle)));
        if (!summary_)
            continue;
        painter.setPen(PaneTrace);
        // Asks for one column per device pixel, so x is both the column's index and its place. An
        // image without frames gives no columns, and only the centre line remains.
        const std::vector<WaveExtent> outline = channelOutline(image_, channel, pixels.width());
        for (int x = 0; x < int(outline.size()); ++x) {
            const int y1 = int(std::lround(middle - outline[size_t(x)].high * half));
            const int y2 = int(std::lround(middle - outline[size_t(x)].low * half));
            painter.drawLine(x, y1, x, y2);
        }
    }
    if (const std::optional<double> share = cursorShare()) {
        // The minimum keeps the line on the last column should the product round up to the full
        // width.
        const int x = std::min(pixels.width() - 1, int(*share * pixels.width()));
        painter.setPen(cursorColour);
        painter.drawLine(x, 0, x, pixels.height() - 1);
    }
    painter.end();
    // Set only after painting: a painter on an image that already has a ratio scales its
    // coordinates, and the device pixels used above would be scaled twice.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void CWaveformStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = pictureRect();
    painter.drawImage(area.topLeft(), picture(area.size(), devicePixelRatioF()));
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the margin.
    const QRect first(Margin, area.bottom() + 1 + Margin, width() - 2 * Margin, lineHeight);
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, formatText());
    painter.drawText(first.translated(0, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, levelText());
    const QString& aside = status_.isEmpty() ? note_ : status_;
    const QString third =
        aside.isEmpty() ? documentText() : documentText() + QStringLiteral(" \u00b7 ") + aside;
    painter.drawText(first.translated(0, 2 * lineHeight), Qt::AlignLeft | Qt::AlignVCenter, third);
}

QString CWaveformStrip::writeDragFile()
{
    if (image_.empty())
        return {};
    // Replacing the folder deletes the one before it with its file, so a returned path holds until
    // the next call or the end of the strip. The file is kept after the drag, since the receiver
    // may read it only after the drop.
    dragFolder_ = std::make_unique<QTemporaryDir>();
    if (!dragFolder_->isValid())
        return {};
    const QString path = dragFolder_->filePath(dragFileName());
    if (!writeFileAtomically(path.toStdString(), image_).ok)
        return {};
    return path;
}

void CWaveformStrip::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton && pictureRect().contains(event->position().toPoint());
    pressPosition_ = event->position().toPoint();
}

void CWaveformStrip::mouseMoveEvent(QMouseEvent* event)
{
    // A press starts a drag only once the pointer has moved the platform's drag distance, so a
    // plain click writes no file. No release handler clears pressed_, hence the check of the
    // button itself.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec(), which handles events while the drag runs: a further move must not
    // start a second drag, and after it a new press is needed.
    pressed_ = false;
    const QString path = writeDragFile();
    if (path.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(path) });
    // This constructor copies the bytes, so the drag's data stays whole even if showRender()
    // replaces image_ while exec() runs.
    const QByteArray bytes(reinterpret_cast<const char*>(image_.data()), qsizetype(image_.size()));
    mime->setData(QStringLiteral("audio/wav"), bytes);
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, so neither is deleted here.
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(picture(QSize(96, 32), devicePixelRatioF())));
    drag->exec(Qt::CopyAction);
}

} // namespace kalvitone
