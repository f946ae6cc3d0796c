#include "MySqlConnection.h"

#include "ConnectionError.h"

#include <QByteArray>

namespace {

using Init = void *(void *mysql);
using Options = int(void *mysql, int option, const void *value);
using RealConnect = void *(void *mysql, const char *host, const char *user, const char *password,
                           const char *database, unsigned int port, const char *unixSocket,
                           unsigned long clientFlags);
using ErrorNumber = unsigned int(void *mysql);

// Values of the client library's option enumeration and flags.
enum Option {
    OptConnectTimeout = 0,
    OptCharacterSetName = 7,
    OptProtocol = 9,
    OptReadTimeout = 11,
    OptWriteTimeout = 12,
};
constexpr unsigned int kProtocolTcp = 1;
constexpr unsigned long kClientConnectWithDb = 8;
constexpr int kDefaultPort = 3306;

unsigned int portOf(const ConnectionParameters &parameters)
{
    if (parameters.Port == 0)
        return kDefaultPort;
    // A port outside the TCP range would be cut down by the library to some other port.
    if (parameters.Port < 0 || parameters.Port > 65535)
        throw EConnectionError(QStringLiteral("Port %1 out of range").arg(parameters.Port));
    return static_cast<unsigned int>(parameters.Port);
}

void setOptions(Options *options, void *handle)
{
    const unsigned int timeout = kConnectTimeoutSeconds;
    // The port field is honoured even for "localhost", which would otherwise mean the local socket.
    const unsigned int tcp = kProtocolTcp;
    const bool ok = options(handle, OptConnectTimeout, &timeout) == 0
                    && options(handle, OptReadTimeout, &timeout) == 0
                    && options(handle, OptWriteTimeout, &timeout) == 0
                    && options(handle, OptProtocol, &tcp) == 0
                    && options(handle, OptCharacterSetName, "utf8mb4") == 0;
    if (!ok)
        throw EConnectionError(QStringLiteral("MySQL client refused the connection options"));
}

} // namespace

std::unique_ptr<MySqlConnection> MySqlConnection::open(const ConnectionParameters &parameters,
                                                       const QStringList &libraryNames)
{
    const ClientLibrary library = ClientLibrary::load(libraryNames);
    auto *init = resolve<Init>(library, "mysql_init");
    auto *options = resolve<Options>(library, "mysql_options");
    auto *realConnect = resolve<RealConnect>(library, "mysql_real_connect");
    auto *errorNumber = resolve<ErrorNumber>(library, "mysql_errno");
    auto *close = resolve<Close>(library, "mysql_close");

    const unsigned int port = portOf(parameters);
    void *handle = init(nullptr);
    if (!handle)
        throw EConnectionError(QStringLiteral("MySQL client out of memory"));
    std::unique_ptr<MySqlConnection> connection(new MySqlConnection(library, close, handle));
    setOptions(options, handle);

    const QByteArray host = parameters.HostName.toUtf8();
    const QByteArray user = parameters.User.toUtf8();
    const QByteArray password = parameters.Password.toUtf8();
    const QByteArray database = parameters.Database.toUtf8();
    if (!realConnect(handle, host.constData(), user.constData(), password.constData(),
                     database.constData(), port, nullptr, kClientConnectWithDb))
        throw EConnectionError(QStringLiteral("MySQL connection failed with error %1")
                                   .arg(errorNumber(handle)));
    return connection;
}

MySqlConnection::~MySqlConnection()
{
    if (m_handle)
        m_close(m_handle);
}

void MySqlConnection::close()
{
    // The library reports nothing on closing: it sends its goodbye and frees the handle.
    m_close(m_handle);
    m_handle = nullptr;
}
