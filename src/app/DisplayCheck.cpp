/*
 * Holds back Qt's messages while a guard lives and turns a fatal one into a short message and an
 * immediate exit with kNoDisplayExitStatus. The constructor installs holdOrEnd with a new list;
 * the destructor restores the previous handler and replays the held messages in order.
 */
#include "DisplayCheck.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

const char *const kNoDisplayMessage =
    "tavro_conf: nenhuma tela disponível para abrir a janela; sem tela, use um comando "
    "(tavro_conf --help)";

namespace {

// A message with its context; the context's strings are Qt's literals, which outlive the guard.
struct HeldMessage
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> *heldMessages = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        std::fflush(stderr);
        // _Exit ends at once without destructors or atexit handlers, so held messages are never
        // printed.
        std::_Exit(kNoDisplayExitStatus);
    }
    heldMessages->append({type, context.file, context.line, context.function, context.category, text});
}

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

bool displayNamed()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

DisplayFailureGuard::DisplayFailureGuard()
{
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    qInstallMessageHandler(previousHandler);
    // Copied before the list is freed, and the previous handler is already back, so replayed
    // messages do not land in the list again.
    const QList<HeldMessage> messages = *heldMessages;
    delete heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
}
