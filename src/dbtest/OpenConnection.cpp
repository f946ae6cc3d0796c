/*
 * Looks up the library names for the parameters' client and opens the connection through it; MySQL
 * returns from its case, and any other client value attaches to Firebird.
 */
#include "OpenConnection.h"

#include "ClientLibraryNames.h"
#include "FirebirdAttachment.h"
#include "MySqlConnection.h"

std::unique_ptr<OpenConnection> openConnection(const ConnectionParameters &parameters)
{
    const ClientLibraryNames &names = ClientLibraryNames::current();
    switch (parameters.client) {
    case DatabaseClient::MySql:
        return MySqlConnection::open(parameters, names.mysql());
    case DatabaseClient::Firebird:
        break;
    }
    return FirebirdAttachment::attach(parameters, names.firebird());
}
