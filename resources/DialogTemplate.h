#pragma once
// Dialog templates as data: every control of a window with its identifier, kind, caption and
// rectangle in dialog units. One builder (ui/DialogBuilder) turns a template into widgets; the
// window classes only find their controls by identifier and react.

#include <cstdint>
#include <span>

namespace kalvitone {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    CheckBox,    // automatic check box
    RadioButton, // automatic radio button
    GroupBox,
    TextLeft, // static text
    TextRight,
    TextCentre,
    TextWrapped, // left-aligned, words wrapped
    HorizontalScrollBar,
    VerticalScrollBar,
    FramedPane, // static control with a grey frame (a curve pane or canvas)
    BlackFrame, // static black frame
    Icon,       // static icon (the application icon)
};

// Controls without an identifier of their own (fixed texts, group boxes, frames).
constexpr int32_t NoControlId = -1;

struct ControlTemplate {
    int32_t id;
    ControlKind kind;
    const char* caption;         // UTF-8; "" for none
    int32_t x, y, width, height; // dialog units
    bool tabStop = true;
};

struct DialogTemplate {
    int32_t id; // 32 main window, 34 curve editor, 35 preset tables, 36 help
    const char* caption;
    int32_t width, height; // dialog units
    bool minimizeBox;
    std::span<const ControlTemplate> controls; // in template order
};

const DialogTemplate& mainWindowTemplate();   // 32
const DialogTemplate& curveEditorTemplate();  // 34
const DialogTemplate& presetTablesTemplate(); // 35
const DialogTemplate& helpWindowTemplate();   // 36

} // namespace kalvitone
