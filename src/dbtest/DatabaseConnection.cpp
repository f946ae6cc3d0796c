#include "DatabaseConnection.h"

#include "ClientLibraryNames.h"
#include "ConnectionError.h"
#include "FirebirdAttachment.h"
#include "MySqlConnection.h"

namespace {

const QString kFirebird = QStringLiteral("firebird-2.1");
const QString kMySql = QStringLiteral("mysql-5");
const QString kMySqlLibrary = QStringLiteral("libmysql");

QStringList libraryNames(const ConnectionParameters &parameters)
{
    const ClientLibraryNames &names = ClientLibraryNames::current();
    if (parameters.LibLocation.isEmpty())
        return parameters.Protocol == kMySql ? names.mysql() : names.firebird();
    if (parameters.LibLocation == kMySqlLibrary)
        return names.mysql();
    return {parameters.LibLocation};
}

std::unique_ptr<OpenConnection> open(const ConnectionParameters &parameters)
{
    if (parameters.Protocol == kFirebird)
        return FirebirdAttachment::attach(parameters, libraryNames(parameters));
    if (parameters.Protocol == kMySql)
        return MySqlConnection::open(parameters, libraryNames(parameters));
    throw EConnectionError(QStringLiteral("Unknown protocol %1").arg(parameters.Protocol));
}

} // namespace

DatabaseConnection::DatabaseConnection() = default;

DatabaseConnection::~DatabaseConnection() = default;

void DatabaseConnection::Connect()
{
    if (m_open)
        return;
    m_open = open(*this);
}

void DatabaseConnection::Disconnect()
{
    std::unique_ptr<OpenConnection> closing = std::move(m_open);
    if (closing)
        closing->close();
}

QString DatabaseConnection::connectedLibrary() const
{
    return m_open ? m_open->libraryName() : QString();
}
