// The program's window session with one connection check pressed as soon as the window is
// shown, for tests that end the program in the middle of a check.
// Usage: window_session_driver EXECUTABLE_FOLDER firebird SERVER DATABASE
//        window_session_driver EXECUTABLE_FOLDER mysql SERVER DATABASE USER PASSWORD PORT
// Prints "checking" before the press and "checked" after it.

#include "ApplicationSetup.h"
#include "DatabasePage.h"
#include "Principal.h"
#include "TerminationSignal.h"
#include "WindowSession.h"
#include "controls/ButtonEdit.h"
#include "controls/GlowButton.h"
#include "Platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>

namespace {

void fillAndPress(Tfrmprincipal &window, const QStringList &arguments)
{
    const bool mysql = arguments.at(2) == QLatin1String("mysql");
    const DatabasePage &page = *window.databasePage;
    window.applyChecked(mysql ? page.mySqlChoice : page.firebirdChoice, true);
    window.applyText(page.serverField, arguments.at(3));
    window.applyText(page.databaseField, arguments.at(4));
    if (mysql) {
        window.applyText(page.userField, arguments.at(5));
        window.applyText(page.passwordField, arguments.at(6));
        window.applyText(page.portField, arguments.at(7));
    }
    std::puts("checking");
    std::fflush(stdout);
    window.testConnectionButton->click();
    std::puts("checked");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    blockTerminationSignals();
    QApplication app(argc, argv);
    setUpApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5)
        return 2;
    setExecutableFolderOverride(arguments.at(1));
    return runWindowSession(app, [arguments](Tfrmprincipal &window) { fillAndPress(window, arguments); });
}
