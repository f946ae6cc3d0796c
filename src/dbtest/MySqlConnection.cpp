#include "MySqlConnection.h"

#include "ConnectionError.h"

#include <QByteArray>

namespace {

using Init = void *(void *mysql);
using Options = int(void *mysql, int option, const void *value);
using SslSet = int(void *mysql, const char *key, const char *cert, const char *ca,
                   const char *caPath, const char *cipher);
using RealConnect = void *(void *mysql, const char *host, const char *user, const char *password,
                           const char *database, unsigned int port, const char *unixSocket,
                           unsigned long clientFlags);
using ErrorNumber = unsigned int(void *mysql);
using ErrorText = const char *(void *mysql);
using LibraryEnd = void();

// Values of the client library's option enumeration and flags.
enum Option {
    OptConnectTimeout = 0,
    OptCharacterSetName = 7,
    OptLocalInfile = 8,
    OptProtocol = 9,
    OptReadTimeout = 11,
    OptWriteTimeout = 12,
    // MariaDB Connector/C 3.3 and later: the authentication plugins the client may use.
    OptRestrictedAuth = 7026,
};
constexpr unsigned int kProtocolTcp = 1;
constexpr unsigned long kClientConnectWithDb = 8;
constexpr int kDefaultPort = 3306;

// Plugins that never put the password on the wire as it is: a scramble, a signature, or
// (without TLS) the server's RSA key. "mysql_clear_password" and "dialog" would send it in clear.
constexpr char kSafeAuthPlugins[] =
    "mysql_native_password,client_ed25519,caching_sha2_password,sha256_password,parsec";

// Client error numbers and server error numbers whose cause the user could act on.
enum MySqlError : unsigned int {
    ErDbAccessDenied = 1044,
    ErAccessDenied = 1045,
    ErBadDb = 1049,
    ErAccessDeniedNoPassword = 1698,
    CrConnectionError = 2002,
    CrConnHostError = 2003,
    CrUnknownHost = 2005,
    CrServerGoneError = 2006,
    CrServerLost = 2013,
    CrAuthPluginCannotLoad = 2059,
    // MariaDB Connector/C: the server asked for a plugin outside the allowed list.
    CrPluginNotAllowed = 5010,
};

FailureCause causeOf(unsigned int error)
{
    switch (error) {
    case ErAccessDenied:
    case ErAccessDeniedNoPassword:
    case CrAuthPluginCannotLoad:
    case CrPluginNotAllowed:
        return FailureCause::LoginRefused;
    // The server answers a database that does not exist with "access denied" to users
    // without rights on every database, so as not to tell which exist.
    case ErDbAccessDenied:
    case ErBadDb:
        return FailureCause::DatabaseNotFound;
    case CrConnectionError:
    case CrConnHostError:
    case CrUnknownHost:
    case CrServerGoneError:
    case CrServerLost:
        return FailureCause::ServerUnreachable;
    default:
        return FailureCause::Other;
    }
}

unsigned int portOf(const ConnectionParameters &parameters)
{
    if (parameters.port == 0)
        return kDefaultPort;
    // A port outside the TCP range would be cut down by the library to some other port.
    if (parameters.port < 0 || parameters.port > 65535)
        throw EConnectionError(FailureCause::PortNotANumber,
                               QStringLiteral("Port %1 out of range").arg(parameters.port));
    return static_cast<unsigned int>(parameters.port);
}

void setOptions(const ClientLibrary &library, void *handle)
{
    auto *options = resolve<Options>(library, "mysql_options");
    const unsigned int timeout = kClientTimeoutSeconds;
    // The port field is honoured even for "localhost", which would otherwise mean the local socket.
    const unsigned int tcp = kProtocolTcp;
    const unsigned int off = 0;
    const bool ok = options(handle, OptConnectTimeout, &timeout) == 0
                    && options(handle, OptReadTimeout, &timeout) == 0
                    && options(handle, OptWriteTimeout, &timeout) == 0
                    && options(handle, OptProtocol, &tcp) == 0
                    && options(handle, OptLocalInfile, &off) == 0
                    && options(handle, OptCharacterSetName, "utf8mb4") == 0
                    && options(handle, OptRestrictedAuth, kSafeAuthPlugins) == 0
                    // TLS whenever the server offers it, plain otherwise: the login plugins
                    // above keep the password out of a plain connection.
                    && resolve<SslSet>(library, "mysql_ssl_set")(handle, nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr) == 0;
    if (!ok)
        throw EConnectionError(FailureCause::ClientLibraryMissing,
                               QStringLiteral("MySQL client refused the connection options"));
}

void shutDownClient(const ClientLibrary &library)
{
    // mysql_library_end() is a macro for this function in both clients' headers.
    resolve<LibraryEnd>(library, "mysql_server_end")();
}

} // namespace

std::unique_ptr<MySqlConnection> MySqlConnection::open(const ConnectionParameters &parameters,
                                                       const QStringList &libraryNames)
{
    const ClientLibrary library = ClientLibrary::load(libraryNames, shutDownClient);
    auto *init = resolve<Init>(library, "mysql_init");
    auto *realConnect = resolve<RealConnect>(library, "mysql_real_connect");
    auto *errorNumber = resolve<ErrorNumber>(library, "mysql_errno");
    auto *errorText = resolve<ErrorText>(library, "mysql_error");
    auto *close = resolve<Close>(library, "mysql_close");

    const unsigned int port = portOf(parameters);
    void *handle = init(nullptr);
    if (!handle)
        throw EConnectionError(FailureCause::Other, QStringLiteral("MySQL client out of memory"));
    std::unique_ptr<MySqlConnection> connection(new MySqlConnection(library, close, handle));
    setOptions(library, handle);

    const QByteArray host = parameters.host.toUtf8();
    const QByteArray user = parameters.user.toUtf8();
    const QByteArray password = parameters.password.toUtf8();
    const QByteArray database = parameters.database.toUtf8();
    if (!realConnect(handle, host.constData(), user.constData(), password.constData(),
                     database.constData(), port, nullptr, kClientConnectWithDb)) {
        const unsigned int error = errorNumber(handle);
        throw EConnectionError(causeOf(error), QStringLiteral("MySQL connection failed: %1 (%2)")
                                                   .arg(QString::fromUtf8(errorText(handle)))
                                                   .arg(error));
    }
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
