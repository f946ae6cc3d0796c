#pragma once

#include <QTest>
#include <exception>

// Connects, turning a failure into a test failure with the library's reason.
#define QVERIFY_CONNECTS(base, parameters)                                                         \
    do {                                                                                           \
        try {                                                                                      \
            (base).Connect(parameters);                                                            \
        } catch (const std::exception &failure) {                                                  \
            QFAIL(failure.what());                                                                 \
        }                                                                                          \
    } while (false)
