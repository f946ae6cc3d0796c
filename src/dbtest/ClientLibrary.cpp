#include "ClientLibrary.h"

#include "ConnectionError.h"

#include <dlfcn.h>

ClientLibrary ClientLibrary::load(const QStringList &names)
{
    for (const QString &name : names) {
        if (void *handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
            return ClientLibrary(handle, name);
    }
    throw EConnectionError(QStringLiteral("No client library could be loaded from: %1")
                               .arg(names.join(QStringLiteral(", "))));
}

void *ClientLibrary::symbol(const char *name) const
{
    void *address = dlsym(m_handle, name);
    if (!address)
        throw EConnectionError(QStringLiteral("%1 lacks %2").arg(m_name, QString::fromLatin1(name)));
    return address;
}
