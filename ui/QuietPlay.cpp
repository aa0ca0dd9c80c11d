/*
 * Learns whether a play failed by putting a watching prompter in place of the current one while
 * the play runs. Error boxes asked for meanwhile are recorded and then, depending on `hold`,
 * answered with Ok unseen or passed on; other requests go straight to the replaced prompter.
 */
#include "ui/QuietPlay.h"

namespace kalvitone {

namespace {

// Passes every question on to the prompter it replaced and keeps the first error box; shows
// the error boxes too unless it holds them.
class WatchingPrompter final : public platform::Prompter {
public:
    WatchingPrompter(platform::Prompter& shown, bool hold) : shown_(shown), hold_(hold) {}

    std::optional<std::string> chooseFile(const platform::FileDialogRequest& request) override
    {
        return shown_.chooseFile(request);
    }

    platform::MessageAnswer showMessage(const platform::MessageRequest& request) override
    {
        if (request.style != platform::MessageStyle::Error)
            return shown_.showMessage(request);
        if (!failure)
            failure = QuietPlayFailure { request.text, request.detail };
        return hold_ ? platform::MessageAnswer::Ok : shown_.showMessage(request);
    }

    std::optional<QuietPlayFailure> failure;

private:
    platform::Prompter& shown_;
    bool hold_;
};

std::optional<QuietPlayFailure> watch(const std::function<void()>& play, bool hold)
{
    platform::Prompter& shown = platform::prompter();
    WatchingPrompter watching(shown, hold);
    platform::setPrompter(&watching);
    play();
    // Put back before `watching`, a local, is destroyed. Only boxes asked for before play()
    // returns are therefore noticed.
    platform::setPrompter(&shown);
    return watching.failure;
}

} // namespace

std::optional<QuietPlayFailure> playQuietly(const std::function<void()>& play) { return watch(play, true); }

std::optional<QuietPlayFailure> playWatched(const std::function<void()>& play) { return watch(play, false); }

} // namespace kalvitone
