// "&Testar Conexão": the connection check with the values in the fields.

#include "Principal.h"

#include "dbtest/ConnectionCheck.h"
#include "DatabasePage.h"
#include "seams/Dialogs.h"
#include "controls/ButtonEdit.h"
#include "WindowConstants.h"
#include "settings/Platform.h"
#include "settings/SettingValues.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

// The Firebird administrator's password is a setting, so that an installation whose SYSDBA
// password differs from the usual one can still test. The window neither shows nor saves it.
QString storedSysdbaPassword()
{
    return sysdbaPassword(settingsFilePath());
}

int iconOf(CheckOutcome outcome)
{
    return outcome == CheckOutcome::Connected ? Dialogs::IconInformation : Dialogs::IconStop;
}

} // namespace

void Tfrmprincipal::AdvGlowButton1Click(QObject *)
{
    const DatabasePage &page = *databasePage;
    const DatabaseClient client = page.mySqlChoice->isChecked() ? DatabaseClient::MySql
                                                                : DatabaseClient::Firebird;
    const ConnectionFields fields{page.serverField->text(), page.databaseField->text(),
                                  page.userField->text(), page.passwordField->text(),
                                  page.portField->text()};
    m_connectionCheckRunning = true;
    const ConnectionCheckResult result = checkConnection(
        base, client, fields, storedSysdbaPassword,
        [this](ConnectionAttempt &attempt, AttemptClock::time_point deadline) {
            waitForConnection(attempt, deadline);
        });
    m_connectionCheckRunning = false;
    // The program is ending: nobody is left to read the outcome.
    if (m_sessionEnding)
        return;
    Dialogs::current().messageBox(this, result.message(), WindowText::Attention,
                                  Dialogs::OkOnly | iconOf(result.outcome));
}

void Tfrmprincipal::waitForConnection(ConnectionAttempt &attempt, AttemptClock::time_point deadline)
{
    if (m_sessionEnding)
        return;
    QEventLoop wait;
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    deadlineTimer.setTimerType(Qt::PreciseTimer);
    connect(&deadlineTimer, &QTimer::timeout, &wait, &QEventLoop::quit);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - AttemptClock::now());
    deadlineTimer.start(std::max(left, std::chrono::milliseconds(0)));
    attempt.onFinished(
        [&wait] { QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection); });
    // Painting, timers and the end of the session go on; the user's input waits, as it
    // would on a window busy with the connection. endSession() ends this loop as well.
    if (!attempt.finished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    // No notice may reach the loop once it is gone.
    attempt.onFinished({});
}
