/*
 * Collects Qt's messages in one file-wide list while a guard holds and, on release, replays them
 * in arrival order through the earlier handler.
 */
#include "app/NoDisplayGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kalvitone {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> held;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplay, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        // Ends the process without running static destructors or exit handlers.
        std::_Exit(1);
    }
    held.append({type, QByteArray(context.category ? context.category : "default"), text});
}

} // namespace

NoDisplayGuard::NoDisplayGuard() : previous_(qInstallMessageHandler(holdMessage)) {}

NoDisplayGuard::~NoDisplayGuard() { release(); }

void NoDisplayGuard::release()
{
    if (!holding_)
        return;
    holding_ = false;
    // The earlier handler must be back before the replay: qt_message_output calls whichever is
    // installed, and holdMessage would only queue the messages again.
    qInstallMessageHandler(previous_);
    const QList<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace kalvitone
