#pragma once

// QTEST_MAIN and QTEST_GUILESS_MAIN for tests that load the database client libraries: once
// the test object is gone, the clients end as the program ends them (endClientLibraries),
// so no client thread or exit handler of theirs runs while the process is torn down.

#include "ClientShutdown.h"

#include <QTest>

#define TAVRO_CLIENTS_ENDING_MAIN_WRAPPER(TestObject, ...) \
    int main(int argc, char *argv[]) \
    { \
        QTest::Internal::callInitMain<TestObject>(); \
        __VA_ARGS__ \
        int status = 0; \
        { \
            TestObject test; \
            QTEST_SET_MAIN_SOURCE_PATH \
            status = QTest::qExec(&test, argc, argv); \
        } \
        return endClientLibraries(status); \
    }

#define TAVRO_CLIENTS_ENDING_MAIN(TestObject) \
    TAVRO_CLIENTS_ENDING_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define TAVRO_CLIENTS_ENDING_GUILESS_MAIN(TestObject) \
    TAVRO_CLIENTS_ENDING_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
