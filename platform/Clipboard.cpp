#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kalvitone::platform {

bool copyWaveToClipboard(const std::vector<uint8_t>& bytes)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;

    const QByteArray wave(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    auto* data = new QMimeData; // the clipboard takes ownership
    data->setData(WaveMimeType, wave);
    data->setData(LegacyWaveMimeType, wave);
    clipboard->setMimeData(data, QClipboard::Clipboard);

    // Where the window system refused to give us the clipboard, it does not hand our data back.
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->hasFormat(WaveMimeType);
}

} // namespace kalvitone::platform
