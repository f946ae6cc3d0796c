#pragma once

#include <QString>
#include <QStringList>

// The file names under which the system's library search looks for each client
// library on this platform. Tests install other names to stand for a missing library.
class ClientLibraryNames
{
public:
    virtual ~ClientLibraryNames() = default;

    // The Firebird client, the newer name first.
    virtual QStringList firebird() const = 0;
    // The MySQL client that the logical name "libmysql" stands for.
    virtual QStringList mysql() const = 0;

    static const ClientLibraryNames &current();
    // Replaces the names in use; nullptr goes back to the platform's. The caller keeps ownership.
    static void install(const ClientLibraryNames *names);
};
