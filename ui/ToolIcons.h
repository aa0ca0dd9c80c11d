#pragma once
// The icons of the toolbar's own commands, drawn with the painter at every size a toolbar or
// menu asks for (16 to 48 pixels, and twice that for a device pixel ratio of 2): Undo and Redo
// (a curved arrow back and forward), Randomize (a die) and Mutate (a wave with a shifted copy).

#include <QIcon>
#include <QPixmap>

#include <functional>

namespace kalvitone {

// An icon holding `draw`'s pixmap at every size a toolbar or menu asks for, at device pixel
// ratios 1 and 2; `draw` gets the size in device-independent pixels and the ratio.
QIcon iconAtEverySize(const std::function<QPixmap(int size, qreal ratio)>& draw);

enum class ToolIcon { Undo, Redo, Randomize, Mutate };

QIcon toolIcon(ToolIcon which);

} // namespace kalvitone
