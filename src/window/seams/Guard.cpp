/*
 * Turns a failure into the text of the default error display and shows it in a stop-icon message
 * box on the active window. guarded() runs work, catches everything it throws and sends it here.
 * EAbort gives no text, so nothing is shown.
 */
#include "Guard.h"

#include "Dialogs.h"

#include <QApplication>

namespace {

const QString kApplicationTitle = QStringLiteral("Tavro 2018 - Config");

// Walks down the nested chain: an inner non-empty text wins, otherwise this level's what(). A
// nested exception not derived from std::exception is ignored.
QString innermostText(const std::exception &failure)
{
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception &inner) {
        const QString innerText = innermostText(inner);
        if (!innerText.isEmpty())
            return innerText;
    } catch (...) {
    }
    return QString::fromUtf8(failure.what());
}

} // namespace

std::optional<QString> defaultErrorText(std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort &) {
        return std::nullopt;
    } catch (const std::exception &error) {
        text = innermostText(error);
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    // '.' is 0x2E: "Falha" becomes "Falha.", while "Falha." stays, and so does "Falha!" because
    // '!' sorts before '.'.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

void showDefaultError(std::exception_ptr failure)
{
    const std::optional<QString> text = defaultErrorText(failure);
    if (!text)
        return;
    Dialogs::current().messageBox(QApplication::activeWindow(), *text, kApplicationTitle,
                                  Dialogs::OkOnly | Dialogs::IconStop);
}

bool guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        showDefaultError(std::current_exception());
        return false;
    }
}
