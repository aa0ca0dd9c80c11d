/*
 * Hands out the installed prompter, or the built-in dialogs as long as none is installed.
 */
#include "platform/Prompter.h"

#include "platform/DialogPrompter.h"

namespace kalvitone::platform {

namespace {

DialogPrompter dialogs;
Prompter* installed = nullptr;

} // namespace

void setPrompter(Prompter* prompter) { installed = prompter; }

Prompter& prompter() { return installed ? *installed : dialogs; }

} // namespace kalvitone::platform
