#pragma once
// The curve editor shown on a live table without its modal loop, as the user sees it, for
// window tests of the canvas and of the editor's commands.

#include "model/CurveTable.h"
#include "ui/CurveEditorDialog.h"

#include <QtTest>

#include <cstdint>

namespace kalvitone::testing {

struct ShownEditor {
    explicit ShownEditor(CurveTable& table)
    {
        editor.table = &table;
        editor.backup = table;
        editor.title = QStringLiteral("Edit Envelope");
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    // A left click in the middle of the editor's control `id`.
    void click(int32_t id) { QTest::mouseClick(editor.builtControls().controls.value(id), Qt::LeftButton); }

    CCurveEditorDialog editor;
};

} // namespace kalvitone::testing
