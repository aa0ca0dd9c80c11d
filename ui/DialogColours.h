#pragma once
// The colours of every dialog of the program: light grey RGB(192, 192, 192) behind black text
// for the dialogs and their static texts, check boxes, radio buttons and group boxes. Scroll
// bars and push buttons keep the style's own colours. Disabled captions are mid grey (128).

class QApplication;

namespace kalvitone {

void applyDialogColours(QApplication& application);

} // namespace kalvitone
