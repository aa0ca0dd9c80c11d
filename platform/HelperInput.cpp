#include "platform/HelperInput.h"

#include "files/FileIo.h"
#include "platform/RenderHelpers.h"

namespace kalvitone::platform {

HelperInput readHelperInput()
{
    HelperInput input;
    // One byte more than an image may have tells a larger one from one of the largest size.
    FileReadResult read = readStandardInput(HelperMaxImageBytes + 1);
    if (!read.ok) {
        input.problem = "cannot read the sound: " + read.problem;
        return input;
    }
    if (read.bytes.size() > HelperMaxImageBytes) {
        input.problem = "the sound is larger than " + std::to_string(HelperMaxImageBytes >> 20) + " MB";
        return input;
    }
    input.image = std::move(read.bytes);
    input.ok = true;
    return input;
}

} // namespace kalvitone::platform
