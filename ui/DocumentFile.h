#pragma once
// Reading a sound document from a file for a window command (Load..., a drop, a library sound):
// the one place that reads the file, checks it and tells the user what went wrong. The file may
// hold a binary document, a JSON document or a sound text (exchange/SoundData.h).

#include <string>

class QWidget;

namespace kalvitone {

struct SoundParameters;

enum class DocumentFileRead {
    Unreadable, // the file could not be read; nothing was taken from it
    Invalid,    // the file is no sound document; the set is as it was
    Applied,    // the whole document is in the set
};

// Reads the document at `path` into `set`, all or nothing. A file that cannot be read is shown over `owner` as
// "Could not open the read file!", one that is no valid document as "Invalid file format!", each
// with its reason.
DocumentFileRead readDocumentFile(QWidget* owner, const std::string& path, SoundParameters& set);

} // namespace kalvitone
