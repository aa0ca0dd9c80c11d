/*
 * Fills a list widget with one row per SoundList entry and turns what is done to a row into a call
 * on the list or a signal to the owner. A row carries its entry's id, by which a handler that
 * needs the entry looks it up again. Edits go to the list first; its changed signal then runs
 * rebuild, which makes the rows anew. Two flags steer this: rebuilding_ mutes the edit handler
 * while rows are made, and starClicked_ keeps a click on a star from also recalling the sound.
 */
#include "ui/SoundListPanel.h"

#include "engine/RenderPipeline.h"
#include "files/FileIo.h"
#include "ui/CurvePreview.h"
#include "ui/FileStem.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <cmath>
#include <new>

namespace kalvitone {

namespace {

constexpr int EntryRole = Qt::UserRole + 1;
const QSize PictureSize(48, 24);

} // namespace

// The list itself: rows dragged out become Wave files, Delete removes the current row.
class SoundListView : public QListWidget {
public:
    SoundListView(SoundList& list, QWidget* parent) : QListWidget(parent), list_(list) {}

protected:
    QStringList mimeTypes() const override
    {
        return { QStringLiteral("text/uri-list"), QStringLiteral("audio/wav") };
    }

    // Renders the first dragged row's sound, writes it to a temporary folder and offers both the
    // file and its bytes. Each failure on the way returns null, and the view then starts no drag.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        const SoundListEntry* entry = list_.find(items.front()->data(EntryRole).toULongLong());
        if (!entry)
            return nullptr;
        WaveImage image;
        try {
            RenderContext context;
            image = renderFreshImage(entry->set, context);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        // The folder must outlive this call, as a target may read the path only after the drop.
        // Assigning a new one deletes the previous folder and its file from disk.
        dragFolder_ = std::make_unique<QTemporaryDir>();
        if (!dragFolder_->isValid())
            return nullptr;
        const QString path =
            dragFolder_->filePath(fileStemOf(entry->name, QStringLiteral("sound")) + QStringLiteral(".wav"));
        if (!writeFileAtomically(path.toStdString(), image.bytes).ok)
            return nullptr;
        // A target that takes files gets the path, one that takes sound data gets the bytes of the
        // same image. The caller owns the object.
        auto* mime = new QMimeData;
        mime->setUrls({ QUrl::fromLocalFile(path) });
        mime->setData(
            QStringLiteral("audio/wav"),
            QByteArray(reinterpret_cast<const char*>(image.bytes.data()), qsizetype(image.bytes.size())));
        return mime;
    }

    // Copy alone, because the view removes a dragged row after a move.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete && currentItem()) {
            // The removal can rebuild the rows through the changed signal and so destroy the
            // current item; nothing here touches it afterwards.
            list_.remove(currentItem()->data(EntryRole).toULongLong());
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    SoundList& list_;
    mutable std::unique_ptr<QTemporaryDir> dragFolder_; // holds the dragged file until the next drag
};

// Draws one vertical line per device pixel, from the high to the low of the outline column under
// it. A 48 x 24 picture at ratio 2 has 96 x 48 pixels, so each of 48 columns covers two pixels. At
// ratio 1 half is 11.5: a high of 1 lands on row 0 and a low of -1 on row 23. An empty outline
// leaves the plain ground.
QPixmap soundListPicture(const SoundListEntry& entry, QSize size, qreal devicePixelRatio)
{
    const QSize pixels(int(std::lround(size.width() * devicePixelRatio)),
                       int(std::lround(size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(PaneGround);
    QPainter painter(&image);
    painter.setPen(PaneTrace);
    const double half = (pixels.height() - 1) / 2.0;
    const int columns = int(entry.outline.size());
    for (int x = 0; x < pixels.width() && columns > 0; ++x) {
        const WaveExtent& e = entry.outline[size_t(x * columns / pixels.width())];
        painter.drawLine(x, int(std::lround(half - e.high * half)), x, int(std::lround(half - e.low * half)));
    }
    painter.end();
    // The ratio is set only now, after painting, so the lines above were placed in device pixels.
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

CSoundListPanel::CSoundListPanel(SoundList& list, QWidget* parent) : QWidget(parent), list_(list)
{
    view_ = new SoundListView(list_, this);
    view_->setAccessibleName(QStringLiteral("Sounds made"));
    view_->setAccessibleDescription(
        QStringLiteral("The sounds made or opened, newest first. Enter recalls one, F2 renames it, "
                       "Space stars it, Delete removes it."));
    view_->setIconSize(PictureSize);
    view_->setDragEnabled(true);
    view_->setDragDropMode(QAbstractItemView::DragOnly);
    view_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    view_->setUniformItemSizes(true);

    auto* exportAll = new QPushButton(QStringLiteral("Export All..."), this);
    auto* exportStarred = new QPushButton(QStringLiteral("Export Starred..."), this);
    exportAll->setToolTip(QStringLiteral("Write every sound of the list to a folder"));
    exportStarred->setToolTip(QStringLiteral("Write the starred sounds to a folder"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportAll);
    buttons->addWidget(exportStarred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(view_);
    column->addLayout(buttons);

    connect(exportAll, &QPushButton::clicked, this, [this] { emit exportRequested(false); });
    connect(exportStarred, &QPushButton::clicked, this, [this] { emit exportRequested(true); });
    connect(&list_, &SoundList::changed, this, &CSoundListPanel::rebuild);
    // Qt reports a changed check box and a changed name through this one signal without saying
    // which it was, so both are compared with the entry. The list's answer may be a rebuild that
    // deletes the item, hence neither item nor entry is used after a successful call.
    connect(view_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (rebuilding_)
            return;
        const uint64_t id = item->data(EntryRole).toULongLong();
        const SoundListEntry* entry = list_.find(id);
        if (!entry)
            return;
        const bool starred = item->checkState() == Qt::Checked;
        if (starred != entry->starred) {
            // The check box toggles while the mouse release is handled, before the click itself is
            // reported, so the flag is up by the time the click handler below asks for it.
            starClicked_ = true;
            list_.setStarred(id, starred);
        } else if (item->text() != entry->name && !list_.rename(id, item->text())) {
            rebuild(); // an empty name: the old one comes back
        }
    });
    connect(view_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Reads and clears the flag in one go, so one star swallows one click. The item is left
        // alone in that case, since starring may have replaced the rows.
        if (std::exchange(starClicked_, false))
            return;
        emit recallRequested(item->data(EntryRole).toULongLong());
    });
    connect(view_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!std::exchange(starClicked_, false))
            emit recallRequested(item->data(EntryRole).toULongLong());
    });
    rebuild();
}

CSoundListPanel::~CSoundListPanel() = default;

QListWidget& CSoundListPanel::view() { return *view_; }

uint64_t CSoundListPanel::entryAt(int row) const
{
    const QListWidgetItem* item = view_->item(row);
    // 0 can stand for no entry because the list numbers its entries from 1.
    return item ? item->data(EntryRole).toULongLong() : 0;
}

// Makes all rows anew from the list and finds the current one again by id, since a row number
// shifts: a sound added on top moves row 0 to row 1. If that entry is gone, no row is made current
// here.
void CSoundListPanel::rebuild()
{
    rebuilding_ = true;
    // Must be read before clear(), which deletes the items.
    const uint64_t current = view_->currentItem() ? view_->currentItem()->data(EntryRole).toULongLong() : 0;
    view_->clear();
    for (const SoundListEntry& entry : list_.entries()) {
        auto* item = new QListWidgetItem(entry.name);
        item->setData(EntryRole, QVariant::fromValue<qulonglong>(entry.id));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                       Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(entry.starred ? Qt::Checked : Qt::Unchecked);
        item->setIcon(QIcon(soundListPicture(entry, PictureSize, devicePixelRatioF())));
        item->setToolTip(entry.starred ? QStringLiteral("%1 (starred: kept for good)").arg(entry.name)
                                       : QStringLiteral("%1 (check to star and keep it)").arg(entry.name));
        view_->addItem(item);
        if (entry.id == current)
            view_->setCurrentItem(item);
    }
    rebuilding_ = false;
}

void CSoundListPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // The event's own position is relative to the panel, while itemAt expects the view's viewport,
    // so the way goes through global coordinates. Off the rows, the menu holds just the exports.
    QListWidgetItem* item = view_->itemAt(view_->viewport()->mapFromGlobal(event->globalPos()));
    QMenu menu(this);
    if (item) {
        const uint64_t id = item->data(EntryRole).toULongLong();
        const SoundListEntry* entry = list_.find(id);
        menu.addAction(QStringLiteral("&Recall"), this, [this, id] { emit recallRequested(id); });
        menu.addAction(QStringLiteral("Re&name"), this, [this, item] { view_->editItem(item); });
        menu.addAction(entry && entry->starred ? QStringLiteral("Un&star") : QStringLiteral("&Star"), this,
                       [this, id, starred = entry && entry->starred] { list_.setStarred(id, !starred); });
        menu.addAction(QStringLiteral("Re&move"), this, [this, id] { list_.remove(id); });
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("Export &All..."), this, [this] { emit exportRequested(false); });
    menu.addAction(QStringLiteral("Export S&tarred..."), this, [this] { emit exportRequested(true); });
    menu.exec(event->globalPos());
}

} // namespace kalvitone
