#include "ui/ControlLocks.h"

#include "model/ParameterFields.h"
#include "ui/LockMark.h"
#include "ui/MainDialog.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <string>

namespace kalvitone {

const QString ControlLocks::LockEntry = QStringLiteral("Lock against Randomize and Mutate");

namespace {

// The identifier of a control of the area, or 0 (no control of the template has it).
int32_t controlIdOf(const QObject* object)
{
    const QVariant id = object ? object->property("controlId") : QVariant();
    return id.isValid() ? id.toInt() : 0;
}

bool isCurve(std::string_view name) { return !findParameterField(name); }

// What a locked control's accessible description ends with.
QString lockNote(std::string_view name)
{
    const ParameterField* field = findParameterField(name);
    if (field && field->perHarmonic)
        return QStringLiteral("Locked against Randomize and Mutate, in every harmonic");
    return QStringLiteral("Locked against Randomize and Mutate");
}

} // namespace

ControlLocks::ControlLocks(CMainDialog& area) : QObject(&area), area_(&area)
{
    area.commands.locks = &locks_;
    const BuiltDialog& built = area.builtControls();
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        if (design::lockNameOfControl(it.key()).empty())
            continue;
        QWidget* control = it.value();
        const int32_t id = it.key();
        // The menu comes through eventFilter; the signal serves whoever asks for the menu
        // without an event (an assistive technology's "show menu" action).
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control, id](QPoint at) { popUpMenu(id, control->mapToGlobal(at)); });
        control->installEventFilter(this);
    }
}

ControlLocks::~ControlLocks()
{
    if (area_)
        area_->commands.locks = nullptr;
}

bool ControlLocks::isLocked(int32_t controlId) const
{
    const std::string_view name = design::lockNameOfControl(controlId);
    return !name.empty() && locks_.isLocked(name);
}

void ControlLocks::setLocked(int32_t controlId, bool locked)
{
    const std::string_view name = design::lockNameOfControl(controlId);
    if (name.empty() || locks_.isLocked(name) == locked)
        return;
    locks_.set(name, locked);
    showLocks();
    emit changed();
}

void ControlLocks::unlockAll()
{
    if (locks_.empty())
        return;
    locks_.clear();
    showLocks();
    emit changed();
}

QStringList ControlLocks::names() const
{
    QStringList list;
    for (const std::string_view name : design::LockSet::names()) {
        if (locks_.isLocked(name))
            list.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    return list;
}

void ControlLocks::restore(const QStringList& names)
{
    locks_.clear();
    for (const QString& name : names)
        locks_.set(name.toStdString(), true);
    showLocks();
    emit changed();
}

// The mouse's context menu opens where it was asked for; the keyboard's (the Menu key, which
// the toolkit turns into a context menu event, and Shift+F10, which it does not) below the
// control, since the pointer may be anywhere.
bool ControlLocks::eventFilter(QObject* watched, QEvent* event)
{
    const int32_t id = controlIdOf(watched);
    auto* control = qobject_cast<QWidget*>(watched);
    if (!id || !control)
        return QObject::eventFilter(watched, event);
    const QPoint below = control->mapToGlobal(QPoint(0, control->height()));
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        popUpMenu(id, menuEvent->reason() == QContextMenuEvent::Mouse ? menuEvent->globalPos() : below);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            popUpMenu(id, below);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ControlLocks::popUpMenu(int32_t controlId, QPoint globalPos)
{
    if (!area_)
        return;
    QMenu menu(area_);
    QAction* lock = menu.addAction(LockEntry);
    lock->setCheckable(true);
    lock->setChecked(isLocked(controlId));
    connect(lock, &QAction::triggered, this, [this, controlId](bool on) { setLocked(controlId, on); });
    QAction* unlock = menu.addAction(QStringLiteral("Unlock All"));
    unlock->setEnabled(!locks_.empty());
    connect(unlock, &QAction::triggered, this, &ControlLocks::unlockAll);
    menu.exec(globalPos);
}

void ControlLocks::showLocks()
{
    if (!area_)
        return;
    const BuiltDialog& built = area_->builtControls();
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const std::string_view name = design::lockNameOfControl(it.key());
        if (name.empty())
            continue;
        const bool locked = locks_.isLocked(name);
        QPointer<CLockMark>& mark = marks_[it.key()];
        if (locked && !mark)
            mark = new CLockMark(it.value(), isCurve(name));
        else if (!locked && mark)
            delete mark.data();
        area_->setDescriptionNote(it.key(), locked ? lockNote(name) : QString());
        // The tooltip says what the mark means to whoever points at it; the control's own
        // tooltip comes back with the unlock.
        QWidget* control = it.value();
        if (locked && !ownToolTips_.contains(it.key())) {
            const QString own = control->toolTip();
            ownToolTips_.insert(it.key(), own);
            control->setToolTip(own.isEmpty() ? lockNote(name) : own + QLatin1Char('\n') + lockNote(name));
        } else if (!locked && ownToolTips_.contains(it.key())) {
            control->setToolTip(ownToolTips_.take(it.key()));
        }
    }
}

} // namespace kalvitone
