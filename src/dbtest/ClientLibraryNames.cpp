#include "ClientLibraryNames.h"

namespace {

// Linux names of the clients. "libfbclient21.so" mirrors the renamed 2.1 client that
// installations put beside the program; Debian's MariaDB client stands in for libmysql.
class PlatformLibraryNames : public ClientLibraryNames
{
public:
    QStringList firebird() const override
    {
        return {QStringLiteral("libfbclient21.so"), QStringLiteral("libfbclient.so.2"),
                QStringLiteral("libfbclient.so")};
    }

    QStringList mysql() const override
    {
        return {QStringLiteral("libmysqlclient.so.21"), QStringLiteral("libmysqlclient.so"),
                QStringLiteral("libmariadb.so.3"), QStringLiteral("libmariadb.so")};
    }
};

const PlatformLibraryNames platformNames;
const ClientLibraryNames *installed = nullptr;

} // namespace

const ClientLibraryNames &ClientLibraryNames::current()
{
    return installed ? *installed : platformNames;
}

void ClientLibraryNames::install(const ClientLibraryNames *names)
{
    installed = names;
}
