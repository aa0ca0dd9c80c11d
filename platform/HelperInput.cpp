#include "platform/HelperInput.h"

#include "platform/RenderHelpers.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kalvitone::platform {

HelperInput readHelperInput(volatile const int* stop)
{
    HelperInput input;
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR && !(stop && *stop))
                continue;
            if (errno == EINTR)
                break;
            input.problem = std::string("cannot read the sound: ") + std::strerror(errno);
            return input;
        }
        if (input.image.size() + size_t(got) > HelperMaxImageBytes) {
            input.problem = "the sound is larger than " + std::to_string(HelperMaxImageBytes >> 20) + " MB";
            return input;
        }
        input.image.insert(input.image.end(), chunk, chunk + got);
    }
    input.ok = true;
    return input;
}

} // namespace kalvitone::platform
