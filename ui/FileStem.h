#pragma once
// The name part of a file the window writes for a sound (an export of the list, a dragged strip
// or entry): the sound's name with the characters that file systems or desktops refuse ("/",
// "\", ":", control characters) turned into "_".

#include <QString>

namespace kalvitone {

// `name` trimmed and made safe as above; `fallback` when that leaves nothing or a hidden name.
QString fileStemOf(const QString& name, const QString& fallback);

} // namespace kalvitone
