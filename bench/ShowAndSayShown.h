#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Shows the window and, once the event loop runs (before the first paint), prints "shown"
// and ends: the moment window_startup_bench times for the window and for its floor alike.
inline int showAndSayShown(QWidget &window)
{
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("shown\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
