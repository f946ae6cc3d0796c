#pragma once

#include "ClientLibrary.h"
#include "ConnectionParameters.h"
#include "OpenConnection.h"

#include <cstdint>
#include <memory>

// The database name handed to the Firebird client: the path alone for a local attach,
// "HOST:path" on the default port, "HOST/port:path" on any other.
QString firebirdAttachName(const QString &hostName, int port, const QString &database);

// An attachment to a Firebird database through the client library's ISC interface.
class FirebirdAttachment : public OpenConnection
{
public:
    // Attaches with the user and password of the parameters.
    // Throws EConnectionError when the library cannot be loaded or the attach fails.
    static std::unique_ptr<FirebirdAttachment> attach(const ConnectionParameters &parameters,
                                                      const QStringList &libraryNames);
    ~FirebirdAttachment() override;

    void close() override;
    QString libraryName() const override { return m_library.name(); }

private:
    using DetachDatabase = std::intptr_t(std::intptr_t *status, unsigned int *database);

    FirebirdAttachment(const ClientLibrary &library, DetachDatabase *detach, unsigned int handle)
        : m_library(library), m_detach(detach), m_handle(handle)
    {
    }

    ClientLibrary m_library;
    DetachDatabase *m_detach;
    unsigned int m_handle;
};
