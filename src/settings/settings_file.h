#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A value that could not be stored in the settings file.
class EIniFileException : public std::runtime_error
{
public:
    explicit EIniFileException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Reads one value of the settings file `arquivo`: the stored value of `chave`
// in section `sessao`, at most 2047 characters, or `padrao` when the folder,
// file, section or key is missing. Never fails.
QString LeInistr(const QString &arquivo, const QString &sessao, const QString &chave, const QString &padrao);

// Writes one value into the settings file `caminho` (note: the path comes
// last). The file is replaced atomically and is on disk when this returns.
// Throws EIniFileException "Unable to write to <caminho>" when the value cannot
// be stored; the file is then unchanged.
void GravaIni(const QString &sessao, const QString &chave, const QString &aTexto, const QString &caminho);

namespace SettingsFileTesting {

// Sees every GravaIni call before it touches the file; returning false makes
// that call fail exactly as a write that cannot be stored (same exception, file
// unchanged). Returns the interceptor it replaces; an empty function removes it.
using WriteInterceptor = std::function<bool(const QString &sessao, const QString &chave,
                                            const QString &aTexto, const QString &caminho)>;
WriteInterceptor setWriteInterceptor(WriteInterceptor interceptor);

// While alive, the `n`-th GravaIni call from now (1 = the next one) fails as a
// real failed write does; the calls before it are stored as usual.
class FailNthWrite
{
public:
    explicit FailNthWrite(int n);
    ~FailNthWrite();
    FailNthWrite(const FailNthWrite &) = delete;
    FailNthWrite &operator=(const FailNthWrite &) = delete;

    // How many GravaIni calls have been seen since construction.
    int callsSeen() const { return m_callsSeen; }

private:
    WriteInterceptor m_previous;
    int m_callsSeen = 0;
};

} // namespace SettingsFileTesting
