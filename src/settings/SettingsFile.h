#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class FileReplacement;
class IniDocument;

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
// last): a SettingsBatch of one write. The file is replaced atomically and is
// on disk when this returns. Throws EIniFileException "Unable to write to
// <caminho>" when the value cannot be stored; the file is then unchanged.
void GravaIni(const QString &sessao, const QString &chave, const QString &aTexto, const QString &caminho);

// Several values written into the settings file `caminho` with one
// replacement of it: all of them or none.
// - write() applies its value to the file's text in memory, exactly as a
//   GravaIni call at that point would, so the writes of a batch give the file
//   byte for byte what the same GravaIni calls one after another give.
// - The first write locks the file against other saves of this program (a
//   bounded wait for one that runs) and reads it; the lock is held until
//   commit() or the batch's end, so no other save is lost in between.
// - commit() replaces the file once (one temporary file, one sync, one rename,
//   one folder sync). A batch without writes leaves the file alone; a batch
//   that is never committed changes nothing.
// - write() and commit() throw EIniFileException "Unable to write to <caminho>"
//   when a value cannot be stored (names that cannot be written, a file that
//   cannot be read, locked or replaced); the file on disk is then exactly as
//   before the batch.
// - A batch is spent once committed or failed: any further call throws.
class SettingsBatch
{
public:
    explicit SettingsBatch(const QString &caminho);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

    void write(const QString &sessao, const QString &chave, const QString &aTexto);
    void commit();

private:
    [[noreturn]] void fail();

    QString m_path;
    std::unique_ptr<FileReplacement> m_replacement; // from the first write to the commit
    std::unique_ptr<IniDocument> m_document;
    bool m_spent = false;
};

namespace SettingsFileTesting {

// Sees every write (GravaIni call or SettingsBatch::write) before it touches the file; returning false makes
// that call fail exactly as a write that cannot be stored (same exception, file
// unchanged). Returns the interceptor it replaces; an empty function removes it.
using WriteInterceptor = std::function<bool(const QString &sessao, const QString &chave,
                                            const QString &aTexto, const QString &caminho)>;
WriteInterceptor setWriteInterceptor(WriteInterceptor interceptor);

// While alive, the `n`-th write from now (1 = the next one) fails as a real
// failed write does; the writes before it are stored as usual.
class FailNthWrite
{
public:
    explicit FailNthWrite(int n);
    ~FailNthWrite();
    FailNthWrite(const FailNthWrite &) = delete;
    FailNthWrite &operator=(const FailNthWrite &) = delete;

    // How many writes have been seen since construction.
    int callsSeen() const { return m_callsSeen; }

private:
    WriteInterceptor m_previous;
    int m_callsSeen = 0;
};

} // namespace SettingsFileTesting
