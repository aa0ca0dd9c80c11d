// CMainWindow: Export As, the sound as a Wave, FLAC or Ogg Vorbis file. Wave is the area's own
// Export...; the other formats render the same image (it becomes the last image, as Export's
// does), encode it and write the file with the same safe writer and messages.

#include "ui/MainWindow.h"

#include "platform/AudioEncoder.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "program/RenderSound.h"
#include "resources/MainWindowIds.h"
#include "ui/FileCommands.h"
#include "ui/MainDialog.h"
#include "ui/SaveTarget.h"

namespace kalvitone {

void CMainWindow::exportAs(platform::AudioFormat format)
{
    if (format == platform::AudioFormat::Wave) {
        clickCommand(MainWindowId::Export);
        return;
    }
    const bool flac = format == platform::AudioFormat::Flac;
    const platform::FileDialogRequest request = fileDialogRequest(
        area_, platform::FileDialogKind::Save, flac ? "Export FLAC File" : "Export Ogg Vorbis File",
        platform::audioFilters(format));
    const std::optional<std::string> path =
        chooseSaveTarget(request, std::string(".") + platform::audioFormatExtension(format));
    if (!path)
        return;

    renderSound(RenderMode::ImageOnly);
    if (!lastImage)
        return; // out of memory: nothing was rendered
    showLastRender(false);
    const platform::EncodeResult encoded = platform::encodeAudio(*lastImage, format);
    if (!encoded.ok) {
        platform::showErrorMessage(area_, "Could not encode the sound!", encoded.problem);
        return;
    }
    writeOrReport(area_, *path, encoded.bytes);
}

} // namespace kalvitone
