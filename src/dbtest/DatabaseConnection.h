#pragma once

#include "ConnectionParameters.h"

#include <QString>
#include <memory>

class OpenConnection;

// The window's database connection component: the parameters of the next connection
// and at most one open connection.
class DatabaseConnection : public ConnectionParameters
{
public:
    DatabaseConnection();
    // Closes an open connection, ignoring errors: there is no one left to tell.
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Opens a connection with the stored parameters; does nothing when one is open.
    // Throws EConnectionError on any failure, staying disconnected.
    void Connect();
    // Closes the open connection, if any. An error while closing is thrown after the
    // component has become disconnected.
    void Disconnect();

    bool Connected() const { return m_open != nullptr; }
    // The name under which the open connection's client library was loaded; empty when disconnected.
    QString connectedLibrary() const;

private:
    std::unique_ptr<OpenConnection> m_open;
};
