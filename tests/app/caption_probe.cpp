// Shows one of the program's windows, set up as the program sets itself up, until it is
// killed: the caption test looks at it on a real X server.

#include "ApplicationSetup.h"
#include "seams/Dialogs.h"
#include "Principal.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (which == QLatin1String("message")) {
        Dialogs::current().messageBox(nullptr, QStringLiteral("Texto"), QStringLiteral("Atenção"),
                                      Dialogs::OkOnly | Dialogs::IconExclamation);
    } else if (which == QLatin1String("file")) {
        Dialogs::current().openFile(nullptr, QStringLiteral("Localizar Banco de Dados SQL"),
                                    QDir::homePath(), QStringLiteral("*.FDB"));
    } else if (which == QLatin1String("folder")) {
        Dialogs::current().chooseFolder(nullptr, QDir::homePath());
    } else if (which == QLatin1String("window")) {
        Tfrmprincipal window;
        window.show();
        return app.exec();
    }
    return 0;
}
