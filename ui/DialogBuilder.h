#pragma once
// Builds a dialog template into Qt widgets on a dialog, converting dialog units to pixels from
// the dialog font's metrics as the classic platform does: x = du * averageCharWidth / 4,
// y = du * height / 8. The dialog font is the desktop's sans-serif at 8 points, set explicitly.

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QHash>
#include <QRect>

class QDialog;
class QWidget;

namespace kalvitone {

// The font every dialog of the program uses.
QFont dialogFont();

// Dialog units to pixels for `font`.
struct DialogUnits {
    int baseWidth;  // average character width
    int baseHeight; // character height
    QRect toPixels(int x, int y, int width, int height) const;
};
DialogUnits dialogUnitsFor(const QFont& font);

// The widgets of one built template, by control identifier (controls without one are not listed).
struct BuiltDialog {
    QHash<int32_t, QWidget*> controls;
    DialogUnits units;
    template <typename T> T* control(int32_t id) const { return qobject_cast<T*>(controls.value(id)); }
};

// Sets the dialog's font, caption and fixed client size from the template and creates every
// control as a child of `dialog`, in template order. A FramedPane is created with `paneFactory`
// when given (so the owner can put its own pane class there), else as a framed QFrame.
using PaneFactory = QWidget* (*)(int32_t id, QWidget* parent, void* context);
BuiltDialog buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                        PaneFactory paneFactory = nullptr, void* context = nullptr);

} // namespace kalvitone
