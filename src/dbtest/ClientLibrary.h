#pragma once

#include <QString>
#include <QStringList>

// A client library loaded at run time. Loaded libraries stay in memory until the
// process ends: the database clients start threads of their own and do not survive
// being unloaded. Each is ended by its own shutdown call before the process ends
// (`shutDownAll`), while every library it relies on is still loaded.
class ClientLibrary
{
public:
    // The client's own call that ends its work, given the loaded library.
    using Shutdown = void (*)(const ClientLibrary &library);

    // Loads the first of the names that the system's library search can load and
    // remembers `shutdown` for it. Throws EConnectionError when none loads.
    static ClientLibrary load(const QStringList &names, Shutdown shutdown);

    // Runs the shutdown call of every library loaded so far, once, the last loaded
    // first; later loads register again. Callers make sure no other thread is inside
    // the libraries.
    static void shutDownAll();

    // The address of an exported function. Throws EConnectionError when it is missing.
    void *symbol(const char *name) const;

    // The name under which the library was loaded.
    QString name() const { return m_name; }

private:
    ClientLibrary(void *handle, const QString &name) : m_handle(handle), m_name(name) {}

    void *m_handle;
    QString m_name;
};

// Resolves a function of the library with its C type.
template<typename Function>
Function *resolve(const ClientLibrary &library, const char *name)
{
    return reinterpret_cast<Function *>(library.symbol(name));
}
