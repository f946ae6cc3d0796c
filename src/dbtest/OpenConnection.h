#pragma once

#include <QString>

// A connection opened by one of the client libraries.
class OpenConnection
{
public:
    virtual ~OpenConnection() = default;

    // Closes the connection. Throws EConnectionError when the library reports an error;
    // the connection is given up either way.
    virtual void close() = 0;

    // The name under which the client library was loaded.
    virtual QString libraryName() const = 0;
};
