#pragma once
// Builds a dialog template into Qt widgets on a dialog, converting dialog units to pixels from
// the dialog font's metrics as the classic platform does: x = du * averageCharWidth / 4,
// y = du * height / 8, each rounded to the nearest pixel (halves away from zero). The dialog
// font is the desktop's sans-serif at 8 points, set explicitly; with DejaVu Sans that is 11
// pixels, 6 by 13 base units.
//
// Every widget gets exactly its template rectangle. Every caption and label of every dialog is
// drawn in one face and size, the caption font: the condensed face of the dialog font, in which
// every caption fits the room the layout gives it (the desktop's sans-serif is wider than the
// face the layout was drawn for), so no control moves and no caption is squeezed on its own.
//
// Radio buttons are not exclusive by themselves and check boxes are shown exactly as their
// owner sets them: the window keeps the marks in line with its data; the radio buttons are
// still radio buttons to the accessibility bus (ui/RadioButtonRole). Every control that takes
// the focus shows it with the program's focus ring (ui/FocusRing). Every control that takes
// the focus shows it with the program's focus ring (ui/FocusRing). Horizontal scroll bars are
// CScrollRequestBar: they do not move by themselves but report each request to the owner.

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QWidget>

#include <functional>
#include <span>

class QDialog;

namespace kalvitone {

// The font every dialog of the program uses.
QFont dialogFont();

// The face and size of every caption of the program: the dialog font's condensed face.
QFont captionFont();

// Dialog units to pixels for `font`.
struct DialogUnits {
    int baseWidth;  // average character width, pixels
    int baseHeight; // character height, pixels
    QRect toPixels(int x, int y, int width, int height) const;
};
DialogUnits dialogUnitsFor(const QFont& font);

// The widgets of one built template, by control identifier (controls without one are not listed).
struct BuiltDialog {
    QHash<int32_t, QWidget*> controls;
    DialogUnits units;
    template <typename T>
    T* control(int32_t id) const
    {
        return qobject_cast<T*>(controls.value(id));
    }
};

// Sets the dialog's font (the caption font), caption, window buttons and fixed client size from the template and
// creates every control as a child of `dialog`, in template order (which is the focus order).
// Group boxes and frames are put beneath the other controls so they never take their clicks.
// A FramedPane is created with `paneFactory` when given (so the owner can put its own pane
// class there; the factory may return an existing widget, which is reparented), else as a
// framed QFrame. Each widget carries the properties "controlId" and "templateIndex".
using PaneFactory = QWidget* (*)(int32_t id, QWidget* parent, void* context);
BuiltDialog buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                        PaneFactory paneFactory = nullptr, void* context = nullptr);

// Calls `handler` with the control's identifier whenever a push button, check box or radio
// button of `built` is clicked: the single entry point of a window's command table.
void connectCommands(const BuiltDialog& built, QObject* receiver, std::function<void(int32_t)> handler);

// A window's command table: which member function handles the commands of which controls.
// Each window keeps its entries in one static array (a member, so the handlers may be private).
template <class Window>
struct CommandTable {
    using Handler = void (Window::*)(int32_t id); // the argument is the sending control's identifier

    struct Entry {
        int32_t firstId; // the handler serves firstId..lastId
        int32_t lastId;
        Handler handler;

        constexpr Entry(int32_t id, Handler h) : firstId(id), lastId(id), handler(h) {}
        constexpr Entry(int32_t first, int32_t last, Handler h) : firstId(first), lastId(last), handler(h) {}
    };

    std::span<const Entry> entries;

    // Calls the first handler that serves `id` on `window`; false when none does.
    bool dispatch(Window& window, int32_t id) const
    {
        for (const Entry& entry : entries) {
            if (entry.firstId <= id && id <= entry.lastId) {
                (window.*entry.handler)(id);
                return true;
            }
        }
        return false;
    }
};

// connectCommands through `commands`: a click of a control no entry serves does nothing.
template <class Window>
void connectCommands(const BuiltDialog& built, Window* window, CommandTable<Window> commands)
{
    connectCommands(built, window, [window, commands](int32_t id) { commands.dispatch(*window, id); });
}

} // namespace kalvitone
