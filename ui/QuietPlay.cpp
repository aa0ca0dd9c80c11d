#include "ui/QuietPlay.h"

namespace kalvitone {

namespace {

// Passes every question on to the prompter it replaced; keeps the error boxes.
class HoldingPrompter final : public platform::Prompter {
public:
    explicit HoldingPrompter(platform::Prompter& shown) : shown_(shown) {}

    std::optional<std::string> chooseFile(const platform::FileDialogRequest& request) override
    {
        return shown_.chooseFile(request);
    }

    platform::MessageAnswer showMessage(const platform::MessageRequest& request) override
    {
        if (request.style != platform::MessageStyle::Error)
            return shown_.showMessage(request);
        if (!held)
            held = QuietPlayFailure { request.text, request.detail };
        return platform::MessageAnswer::Ok;
    }

    std::optional<QuietPlayFailure> held;

private:
    platform::Prompter& shown_;
};

} // namespace

std::optional<QuietPlayFailure> playQuietly(const std::function<void()>& play)
{
    platform::Prompter& shown = platform::prompter();
    HoldingPrompter holding(shown);
    platform::setPrompter(&holding);
    play();
    platform::setPrompter(&shown);
    return holding.held;
}

} // namespace kalvitone
