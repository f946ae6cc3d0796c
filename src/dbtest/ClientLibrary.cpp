/*
 * Loads client libraries with dlopen and keeps one registry entry per distinct handle, together
 * with its shutdown call. Later it runs those calls in reverse load order. The mutex guards the
 * registry against loads made on several threads.
 */
#include "ClientLibrary.h"

#include "ConnectionError.h"

#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace {

struct Loaded
{
    void *handle;
    QString name;
    ClientLibrary::Shutdown shutdown;
};

// Attempts load libraries on threads of their own.
std::mutex loadedMutex;
std::vector<Loaded> loadedLibraries;

void remember(void *handle, const QString &name, ClientLibrary::Shutdown shutdown)
{
    const std::lock_guard<std::mutex> lock(loadedMutex);
    for (const Loaded &loaded : loadedLibraries) {
        // dlopen returns the same handle for a library that is already loaded, so repeated loads
        // register only once.
        if (loaded.handle == handle)
            return;
    }
    loadedLibraries.push_back({handle, name, shutdown});
}

} // namespace

ClientLibrary ClientLibrary::load(const QStringList &names, Shutdown shutdown)
{
    for (const QString &name : names) {
        // RTLD_NOW makes a library with unresolved symbols fail here, so the next name is tried
        // instead.
        if (void *handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {
            remember(handle, name, shutdown);
            return ClientLibrary(handle, name);
        }
    }
    // The message lists every name that was tried, in order.
    throw EConnectionError(FailureCause::ClientLibraryMissing,
                           QStringLiteral("No client library could be loaded from: %1")
                               .arg(names.join(QStringLiteral(", "))));
}

void ClientLibrary::shutDownAll()
{
    std::vector<Loaded> libraries;
    {
        const std::lock_guard<std::mutex> lock(loadedMutex);
        // The registry is emptied under the lock but the shutdown calls run outside it, so no
        // shutdown call runs with the mutex held, and loads made afterwards register anew.
        libraries.swap(loadedLibraries);
    }
    for (auto library = libraries.rbegin(); library != libraries.rend(); ++library)
        library->shutdown(ClientLibrary(library->handle, library->name));
}

void *ClientLibrary::symbol(const char *name) const
{
    void *address = dlsym(m_handle, name);
    if (!address)
        throw EConnectionError(FailureCause::ClientLibraryMissing,
                               QStringLiteral("%1 lacks %2").arg(m_name, QString::fromLatin1(name)));
    return address;
}
