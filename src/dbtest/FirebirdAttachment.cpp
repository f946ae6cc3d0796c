#include "FirebirdAttachment.h"

#include "CharacterType.h"
#include "ConnectionError.h"

#include <QByteArray>
#include <cstdint>

namespace {

// The ISC interface as the client library exports it on 64-bit platforms.
using IscStatus = std::intptr_t;
using IscHandle = unsigned int;
using AttachDatabase = IscStatus(IscStatus *status, short nameLength, const char *name,
                                 IscHandle *database, short dpbLength, const char *dpb);

constexpr int kStatusLength = 20;
constexpr int kDefaultPort = 3050;

// Tags of the database parameter block.
enum DpbTag : char {
    DpbVersion1 = 1,
    DpbUserName = 28,
    DpbPassword = 29,
    DpbCharacterSet = 48,
    DpbConnectTimeout = 57,
    DpbUtf8FileName = 77,
};

class ParameterBlock
{
public:
    ParameterBlock() { m_bytes.append(DpbVersion1); }

    void addText(DpbTag tag, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        if (utf8.size() > 255)
            throw EConnectionError(QStringLiteral("Login value too long"));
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

QString errorText(const char *operation, const IscStatus *status)
{
    return QStringLiteral("Firebird %1 failed with error %2")
        .arg(QString::fromLatin1(operation))
        .arg(static_cast<qint64>(status[1]));
}

ParameterBlock loginBlock(const ConnectionParameters &parameters)
{
    ParameterBlock block;
    // Names, user and password travel as UTF-8, so paths with accents reach the server intact.
    block.addFlag(DpbUtf8FileName);
    block.addText(DpbCharacterSet, QStringLiteral("UTF8"));
    block.addText(DpbUserName, parameters.User);
    block.addText(DpbPassword, parameters.Password);
    block.addNumber(DpbConnectTimeout, kConnectTimeoutSeconds);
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
    useUtf8CharacterType();
    const ClientLibrary library = ClientLibrary::load(libraryNames);
    auto *attachDatabase = resolve<AttachDatabase>(library, "isc_attach_database");
    auto *detachDatabase = resolve<DetachDatabase>(library, "isc_detach_database");

    const QByteArray name =
        firebirdAttachName(parameters.HostName, parameters.Port, parameters.Database).toUtf8();
    const QByteArray dpb = loginBlock(parameters).bytes();
    IscStatus status[kStatusLength] = {};
    IscHandle handle = 0;
    attachDatabase(status, 0, name.constData(), &handle, static_cast<short>(dpb.size()),
                   dpb.constData());
    if (failed(status))
        throw EConnectionError(errorText("attach", status));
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
        throw EConnectionError(errorText("detach", status));
}
