#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Shows the window and, once the event loop runs (before the first paint), prints "shown";
// then draws the whole window once, as its first frame, prints "painted" and ends. These are
// the two moments window_startup_bench times for the window and for its floor alike.
inline int showAndSayShown(QWidget &window)
{
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("shown\n");
        std::fflush(stdout);
        window.grab();
        std::printf("painted\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
