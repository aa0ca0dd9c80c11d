#pragma once
// ControlLocks: the window's locks against Randomize and Mutate, set on the controls of its
// area. It owns the window's one lock set (design/LockSet) and hands it to the area's commands,
// so a locked setting or curve comes out of Randomize and Mutate as it was.
//
// - Every control of the area that sets a part of the sound (a scroll bar, a check box, a radio
//   button: its group's setting) and every curve pane has a context menu, from the mouse, the
//   Menu key or Shift+F10: "Lock against Randomize and Mutate", checked while locked, and
//   Unlock All.
// - Every control of a locked part carries a mark (ui/LockMark), and its tooltip and its
//   accessible description say that it is locked. A part may have several controls: the buttons of a radio group, and
//   the eight harmonics of a per-harmonic setting, which is locked for all harmonics at once.
// - The locks are no part of the sound: the document, its saving and loading and the undo
//   history never change them. The owner keeps them in its settings (names, restore).
//
// Used on the user-interface thread only.

#include "design/LockSet.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <cstdint>

class QMenu;

namespace kalvitone {

class CLockMark;
class CMainDialog;

class ControlLocks final : public QObject {
    Q_OBJECT
public:
    // The text of the context menus' entry.
    static const QString LockEntry;

    // Gives `area`'s controls their menus and its commands the lock set. REQUIRES: deleted
    // while `area` is still whole (before its destructor runs): it hands the commands back.
    explicit ControlLocks(CMainDialog& area);
    ~ControlLocks() override;

    const design::LockSet& locks() const { return locks_; }
    bool empty() const { return locks_.empty(); }
    // Whether the part control `controlId` sets is locked; false for a control that sets none.
    bool isLocked(int32_t controlId) const;
    // Locks or unlocks the part control `controlId` sets; nothing for a control that sets none.
    void setLocked(int32_t controlId, bool locked);
    void unlockAll();

    // The locked parts' names, in the lock set's order, for the settings; restore locks exactly
    // the parts of such a list, leaving out names it does not know.
    QStringList names() const;
    void restore(const QStringList& names);

signals:
    void changed(); // the lock set changed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popUpMenu(int32_t controlId, QPoint globalPos);
    void showLocks(); // the marks and the descriptions' notes of every control, from the set

    QPointer<CMainDialog> area_;
    design::LockSet locks_;
    QHash<int32_t, QPointer<CLockMark>> marks_;
    QHash<int32_t, QString> ownToolTips_; // of the locked controls, as they were before the lock
};

} // namespace kalvitone
