#pragma once
// Reading a table file (one 264-byte curve stream) into a curve: the curve editor's Load...
// and a table dropped on a curve pane of the main window share these checks and messages.

#include "model/CurveTable.h"

#include <string>

class QWidget;

namespace kalvitone {

// Reads the table file at `path` into `table`: all of it, or nothing. A file that cannot be
// read is reported as "Could not open the read file!", one that holds no curve stream as "Not
// a valid table format!", each with what went wrong; `owner` owns the message box.
enum class TableLoad { Applied, Unreadable, Invalid };
TableLoad loadTableFile(QWidget* owner, const std::string& path, CurveTable& table);

} // namespace kalvitone
