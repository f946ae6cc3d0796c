// The floor of the start-up benchmark: a bare Qt window with as many widgets of each kind
// as the configuration window, and nothing of this program (no fonts, pictures, settings
// or translations of its own). Arguments: "<kind>=<shown>,<hidden>" for each kind; the
// hidden ones sit on a page that is not shown, as the other pages of the window do. Says
// "shown" and "painted" as window_startup_bench's child does.

#include "ShowAndSayShown.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Maker = std::function<QWidget *(QWidget *, int)>;

const std::map<QString, Maker> &makers()
{
    static const std::map<QString, Maker> all = {
        {"QLabel", [](QWidget *p, int i) { return new QLabel(QStringLiteral("Rótulo %1:").arg(i), p); }},
        {"QLineEdit", [](QWidget *p, int i) { return new QLineEdit(QStringLiteral("valor %1").arg(i), p); }},
        {"QPlainTextEdit",
         [](QWidget *p, int i) { return new QPlainTextEdit(QStringLiteral("linha %1\nlinha").arg(i), p); }},
        {"QCheckBox", [](QWidget *p, int i) { return new QCheckBox(QStringLiteral("Opção %1").arg(i), p); }},
        {"QRadioButton", [](QWidget *p, int i) { return new QRadioButton(QStringLiteral("Escolha %1").arg(i), p); }},
        {"QPushButton", [](QWidget *p, int i) { return new QPushButton(QStringLiteral("Botão %1").arg(i), p); }},
        {"QToolButton", [](QWidget *p, int) { return new QToolButton(p); }},
        {"QGroupBox", [](QWidget *p, int i) { return new QGroupBox(QStringLiteral("Grupo %1").arg(i), p); }},
        {"QFrame", [](QWidget *p, int) { return new QFrame(p); }},
        {"QWidget", [](QWidget *p, int) { return new QWidget(p); }},
    };
    return all;
}

// Lays the widgets out in columns of 13 rows across a window of the configuration
// window's size.
void place(QWidget *widget, int index)
{
    widget->setGeometry(5 + (index / 13) * 100, 10 + (index % 13) * 27, 95, 22);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStackedWidget window;
    auto *shownPage = new QWidget;
    auto *hiddenPage = new QWidget;
    window.addWidget(shownPage);
    window.addWidget(hiddenPage);
    int shownCount = 0;
    int hiddenCount = 0;
    for (int a = 1; a < argc; ++a) {
        const QString argument = QString::fromLatin1(argv[a]);
        const QString kind = argument.section(QLatin1Char('='), 0, 0);
        const QStringList counts = argument.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        const auto maker = makers().find(kind);
        if (maker == makers().end() || counts.size() != 2) {
            std::fprintf(stderr, "bare_window: cannot make %s\n", argv[a]);
            return 2;
        }
        for (int i = 0; i < counts[0].toInt(); ++i)
            place(maker->second(shownPage, i), shownCount++);
        for (int i = 0; i < counts[1].toInt(); ++i)
            place(maker->second(hiddenPage, i), hiddenCount++);
    }
    window.setFixedSize(705, 366);
    return showAndSayShown(window);
}
