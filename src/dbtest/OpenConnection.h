#pragma once

#include "ConnectionParameters.h"

#include <QString>
#include <memory>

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

// Opens a connection through the client of the parameters, loaded under the names that
// `ClientLibraryNames` gives for it; waits as long as the client does.
// Throws EConnectionError on any failure.
std::unique_ptr<OpenConnection> openConnection(const ConnectionParameters &parameters);
