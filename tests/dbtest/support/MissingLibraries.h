/*
 * Names Firebird and MySQL client libraries that do not exist, holding that override through
 * install(this) for the object's lifetime and install(nullptr) on destruction.
 */
#pragma once

#include "ClientLibraryNames.h"

#include <QStringList>

// Stands for a machine without the client libraries.
class MissingLibraries : public ClientLibraryNames
{
public:
    MissingLibraries() { install(this); }
    ~MissingLibraries() override { install(nullptr); }

    QStringList firebird() const override { return {QStringLiteral("libtavro-no-such-fbclient.so")}; }
    QStringList mysql() const override { return {QStringLiteral("libtavro-no-such-mysql.so")}; }
};
