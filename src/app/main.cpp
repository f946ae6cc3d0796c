#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro 2018 - Config"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavro 2018 - Config"));
    window.show();
    return app.exec();
}
