/*
 * Answers prompts from public fields that a test sets beforehand, and stores each request before
 * returning. The answers are not used up: the same one is given until the test changes it.
 */
#include "tests/support/ScriptedPrompter.h"

namespace kalvitone::testing {

ScriptedPrompter::ScriptedPrompter() : previous_(&platform::prompter()) { platform::setPrompter(this); }

ScriptedPrompter::~ScriptedPrompter()
{
    // A prompter installed after this one is left in place.
    if (&platform::prompter() == this)
        platform::setPrompter(previous_);
}

std::optional<std::string> ScriptedPrompter::chooseFile(const platform::FileDialogRequest& request)
{
    requests.push_back(request);
    return chosenPath;
}

platform::MessageAnswer ScriptedPrompter::showMessage(const platform::MessageRequest& request)
{
    messages.push_back(request);
    return answer;
}

std::optional<size_t> ScriptedPrompter::chooseAmong(const platform::MessageRequest& request,
                                                    const std::vector<std::string>& choices)
{
    // Goes into `messages` too, so indices there match offeredChoices only if showMessage was not
    // called in between.
    messages.push_back(request);
    offeredChoices.push_back(choices);
    return choice;
}

std::vector<std::string> ScriptedPrompter::messageTexts() const
{
    std::vector<std::string> texts;
    for (const platform::MessageRequest& request : messages)
        texts.push_back(request.text);
    return texts;
}

} // namespace kalvitone::testing
