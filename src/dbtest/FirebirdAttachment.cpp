#include "FirebirdAttachment.h"

#include "ConnectionError.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>

namespace {

// The ISC interface as the client library exports it on 64-bit platforms.
using IscStatus = std::intptr_t;
using IscHandle = unsigned int;
using AttachDatabase = IscStatus(IscStatus *status, short nameLength, const char *name,
                                 IscHandle *database, short dpbLength, const char *dpb);
using Interpret = int(char *buffer, unsigned int size, const IscStatus **status);
using FbShutdown = int(unsigned int timeoutMs, int reason);

constexpr int kStatusLength = 20;
constexpr int kDefaultPort = 3050;
// fb_shutrsn_app_stopped: the application is ending.
constexpr int kShutdownReasonAppStopped = -3;
constexpr unsigned int kShutdownTimeoutMs = 1000;

// Per-connection client configuration. Srp proves the password without sending it and
// gives the keys of the wire encryption, which the client asks for; Legacy_Auth (a DES
// hash, never the password itself) stays last for servers older than 3.0, and the
// operating-system login methods are not offered.
const QString kClientConfiguration =
    QStringLiteral("AuthClient = Srp256, Srp, Legacy_Auth\nWireCrypt = Enabled");

// Status-vector argument kinds and the error codes whose cause the user could act on.
enum StatusArgument : IscStatus { ArgEnd = 0, ArgGds = 1, ArgCString = 3 };
enum IscError : IscStatus {
    IscBadDbFormat = 335544323,
    IscIoError = 335544344,
    IscUnavailable = 335544375,
    IscLogin = 335544472,
    IscNetworkError = 335544721,
    IscNetReadError = 335544726,
    IscNetWriteError = 335544727,
    IscLoginError = 335545106,
};

// Tags of the database parameter block.
enum DpbTag : char {
    DpbVersion1 = 1,
    DpbUserName = 28,
    DpbPassword = 29,
    DpbCharacterSet = 48,
    DpbConnectTimeout = 57,
    DpbUtf8FileName = 77,
    DpbConfig = 87,
};

class ParameterBlock
{
public:
    ParameterBlock() { m_bytes.append(DpbVersion1); }

    void addText(DpbTag tag, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        if (utf8.size() > 255)
            throw EConnectionError(FailureCause::LoginRefused, QStringLiteral("Login value too long"));
        add(tag, utf8);
    }

    void addNumber(DpbTag tag, quint32 value)
    {
        QByteArray littleEndian;
        for (int shift = 0; shift < 32; shift += 8)
            littleEndian.append(char((value >> shift) & 0xFF));
        add(tag, littleEndian);
    }

    void addFlag(DpbTag tag) { add(tag, QByteArray()); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    void add(DpbTag tag, const QByteArray &value)
    {
        m_bytes.append(tag);
        m_bytes.append(char(value.size()));
        m_bytes.append(value);
    }

    QByteArray m_bytes;
};

bool failed(const IscStatus *status)
{
    return status[0] == 1 && status[1] != 0;
}

FailureCause causeOf(IscStatus code)
{
    switch (code) {
    case IscLogin:
    case IscLoginError:
        return FailureCause::LoginRefused;
    case IscIoError:
    case IscBadDbFormat:
        return FailureCause::DatabaseNotFound;
    case IscNetworkError:
    case IscNetReadError:
    case IscNetWriteError:
    case IscUnavailable:
        return FailureCause::ServerUnreachable;
    default:
        return FailureCause::Other;
    }
}

// The first error code of the status vector whose cause is known, else the first one.
FailureCause causeOf(const IscStatus *status)
{
    for (int i = 0; i < kStatusLength - 1 && status[i] != ArgEnd;) {
        if (status[i] == ArgGds && causeOf(status[i + 1]) != FailureCause::Other)
            return causeOf(status[i + 1]);
        i += status[i] == ArgCString ? 3 : 2;
    }
    return causeOf(status[1]);
}

// The client's own lines for the status vector, joined; the error number when it has none.
QString errorText(const ClientLibrary &library, const char *operation, const IscStatus *status)
{
    QStringList lines;
    auto *interpret = resolve<Interpret>(library, "fb_interpret");
    const IscStatus *next = status;
    char line[512];
    while (lines.size() < 8 && interpret(line, sizeof line, &next) > 0)
        lines.append(QString::fromUtf8(line));
    if (lines.isEmpty())
        lines.append(QString::number(static_cast<qint64>(status[1])));
    return QStringLiteral("Firebird %1 failed: %2")
        .arg(QString::fromLatin1(operation), lines.join(QStringLiteral("; ")));
}

EConnectionError failure(const ClientLibrary &library, const char *operation, const IscStatus *status)
{
    return EConnectionError(causeOf(status), errorText(library, operation, status));
}

void shutDownClient(const ClientLibrary &library)
{
    resolve<FbShutdown>(library, "fb_shutdown")(kShutdownTimeoutMs, kShutdownReasonAppStopped);
}

ParameterBlock loginBlock(const ConnectionParameters &parameters)
{
    ParameterBlock block;
    // Names, user and password travel as UTF-8, so paths with accents reach the server intact.
    block.addFlag(DpbUtf8FileName);
    block.addText(DpbCharacterSet, QStringLiteral("UTF8"));
    block.addText(DpbUserName, parameters.user);
    block.addText(DpbPassword, parameters.password);
    block.addNumber(DpbConnectTimeout, kClientTimeoutSeconds);
    block.addText(DpbConfig, kClientConfiguration);
    return block;
}

} // namespace

QString firebirdAttachName(const QString &hostName, int port, const QString &database)
{
    if (hostName.isEmpty())
        return database;
    if (port == 0 || port == kDefaultPort)
        return hostName + QLatin1Char(':') + database;
    return hostName + QLatin1Char('/') + QString::number(port) + QLatin1Char(':') + database;
}

std::unique_ptr<FirebirdAttachment> FirebirdAttachment::attach(const ConnectionParameters &parameters,
                                                               const QStringList &libraryNames)
{
    const ClientLibrary library = ClientLibrary::load(libraryNames, shutDownClient);
    auto *attachDatabase = resolve<AttachDatabase>(library, "isc_attach_database");
    auto *detachDatabase = resolve<DetachDatabase>(library, "isc_detach_database");

    const QByteArray name =
        firebirdAttachName(parameters.host, parameters.port, parameters.database).toUtf8();
    const QByteArray dpb = loginBlock(parameters).bytes();
    IscStatus status[kStatusLength] = {};
    IscHandle handle = 0;
    attachDatabase(status, 0, name.constData(), &handle, static_cast<short>(dpb.size()),
                   dpb.constData());
    if (failed(status))
        throw failure(library, "attach", status);
    return std::unique_ptr<FirebirdAttachment>(new FirebirdAttachment(library, detachDatabase, handle));
}

FirebirdAttachment::~FirebirdAttachment()
{
    if (!m_handle)
        return;
    IscStatus status[kStatusLength] = {};
    m_detach(status, &m_handle);
}

void FirebirdAttachment::close()
{
    IscStatus status[kStatusLength] = {};
    m_detach(status, &m_handle);
    // A failed detach leaves a handle that no later call can use.
    m_handle = 0;
    if (failed(status))
        throw failure(m_library, "detach", status);
}
