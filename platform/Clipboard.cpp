#include "platform/Clipboard.h"

#include "files/FileIo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace kalvitone::platform {

namespace {

// The application's clipboard; null without a QGuiApplication.
QClipboard* systemClipboard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

// The file a copied wave is also offered as; each copy replaces it. Its folder goes when the
// program ends, as the clipboard's data does. Empty when it cannot be written.
QString clipboardFile(const std::vector<uint8_t>& bytes)
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {};
    const QString path = folder->filePath(QStringLiteral("Kalvitone sound.wav"));
    return writeFileAtomically(path.toStdString(), bytes).ok ? path : QString();
}

} // namespace

bool copyWaveToClipboard(const std::vector<uint8_t>& bytes)
{
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr)
        return false;

    const QByteArray wave(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    auto* data = new QMimeData; // the clipboard takes ownership
    data->setData(WaveMimeType, wave);
    data->setData(LegacyWaveMimeType, wave);
    if (const QString file = clipboardFile(bytes); !file.isEmpty())
        data->setUrls({QUrl::fromLocalFile(file)});
    clipboard->setMimeData(data, QClipboard::Clipboard);

    // Where the window system refused to give us the clipboard, it does not hand our data back.
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->hasFormat(WaveMimeType);
}

bool copyTextToClipboard(const std::string& text)
{
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr)
        return false;
    auto* data = new QMimeData;                  // the clipboard takes ownership
    data->setText(QString::fromStdString(text)); // "text/plain"
    clipboard->setMimeData(data, QClipboard::Clipboard);
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->hasText();
}

std::optional<std::string> clipboardText()
{
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr)
        return std::nullopt;
    return clipboard->text(QClipboard::Clipboard).toStdString();
}

} // namespace kalvitone::platform
