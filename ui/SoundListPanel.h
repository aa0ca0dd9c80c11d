#pragma once
// CSoundListPanel: the list of the sounds made or opened (SoundList) beside the controls. Each
// row shows the sound's outline, its name and its star (a check box: starred sounds are kept
// for good). A click or Enter recalls the sound; F2 or a double click renames it; Delete
// removes it; the context menu offers the same and the exports. A row dragged out of the list
// gives a Wave file of its sound (rendered as the tool renders it), named after the entry.
//
// The panel shows the list and reports what the user asks of it; the window does the recall
// and the exports.

#include "ui/SoundList.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QPushButton;

namespace kalvitone {

class SoundListView;

class CSoundListPanel : public QWidget {
    Q_OBJECT
public:
    explicit CSoundListPanel(SoundList& list, QWidget* parent = nullptr);
    ~CSoundListPanel() override;

    QListWidget& view();
    // The entry of row `row`; 0 when there is none.
    uint64_t entryAt(int row) const;

signals:
    void recallRequested(uint64_t id);
    void exportRequested(bool starredOnly);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();

    SoundList& list_;
    SoundListView* view_ = nullptr;
    bool rebuilding_ = false;
    bool starClicked_ = false; // the click that is ending toggled a star, and recalls nothing
};

// The outline of an entry as a small picture of `size` (device-independent pixels).
QPixmap soundListPicture(const SoundListEntry& entry, QSize size, qreal devicePixelRatio);

} // namespace kalvitone
