#pragma once

#include "ClientLibrary.h"
#include "ConnectionParameters.h"
#include "OpenConnection.h"

#include <memory>

// A connection to a MySQL server through the client library's C interface.
class MySqlConnection : public OpenConnection
{
public:
    // Connects over TCP with the host, port, user, password and database of the parameters.
    // Throws EConnectionError when the library cannot be loaded or the connection fails.
    static std::unique_ptr<MySqlConnection> open(const ConnectionParameters &parameters,
                                                 const QStringList &libraryNames);
    ~MySqlConnection() override;

    void close() override;
    QString libraryName() const override { return m_library.name(); }

private:
    using Close = void(void *mysql);

    MySqlConnection(const ClientLibrary &library, Close *close, void *handle)
        : m_library(library), m_close(close), m_handle(handle)
    {
    }

    ClientLibrary m_library;
    Close *m_close;
    void *m_handle;
};
