/*
 * Reads single values of the settings file and groups writes into a SettingsBatch. The batch edits
 * an in-memory IniDocument and replaces the file once through FileReplacement. A write first asks
 * the process-wide test interceptor, then checks the names, and on the first write opens the
 * replacement and parses the old contents. commit serializes the document into the replacement.
 * Every failure goes through fail(), which marks the batch spent, releases both objects and
 * throws.
 */
#include "SettingsFile.h"

#include "FileReplacement.h"
#include "IniDocument.h"
#include "IniFile.h"
#include "Platform.h"

namespace {

SettingsFileTesting::WriteInterceptor &writeInterceptor()
{
    // A function-local static, empty by default, and an empty interceptor lets every write
    // through.
    static SettingsFileTesting::WriteInterceptor interceptor;
    return interceptor;
}

} // namespace

QString LeInistr(const QString &arquivo, const QString &sessao, const QString &chave, const QString &padrao)
{
    return IniFile(arquivo).readString(sessao, chave, padrao);
}

void GravaIni(const QString &sessao, const QString &chave, const QString &aTexto, const QString &caminho)
{
    SettingsBatch batch(caminho);
    batch.write(sessao, chave, aTexto);
    batch.commit();
}

SettingsBatch::SettingsBatch(const QString &caminho) : m_path(caminho) {}

SettingsBatch::~SettingsBatch() = default;

void SettingsBatch::write(const QString &sessao, const QString &chave, const QString &aTexto)
{
    // The && short-circuits, so a spent batch throws without the interceptor seeing the call.
    const bool allowed = !m_spent && (!writeInterceptor() || writeInterceptor()(sessao, chave, aTexto, m_path));
    if (!allowed || !IniDocument::canStoreNames(sessao, chave))
        fail();
    // Only the first write opens the replacement; later writes edit the same document, so they
    // build on the earlier values.
    if (!m_replacement) {
        m_replacement = std::make_unique<FileReplacement>(pathBytes(m_path));
        if (!m_replacement->ready())
            fail();
        m_document = std::make_unique<IniDocument>(IniDocument::fromBytes(m_replacement->oldContents()));
    }
    m_document->setValue(sessao, chave, aTexto);
}

void SettingsBatch::commit()
{
    // A second commit throws. A commit without writes only marks the batch spent and leaves the
    // file untouched.
    if (m_spent)
        fail();
    m_spent = true;
    if (!m_replacement)
        return;
    const bool stored = m_replacement->commit(m_document->toBytes());
    // Both objects are released before a possible throw, so the batch lets go of the file whether
    // or not the commit stored.
    m_replacement.reset();
    m_document.reset();
    if (!stored)
        fail();
}

void SettingsBatch::fail()
{
    m_spent = true;
    m_replacement.reset();
    m_document.reset();
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_path));
}

SettingsFileTesting::WriteInterceptor SettingsFileTesting::setWriteInterceptor(WriteInterceptor interceptor)
{
    // Moves the current interceptor out before installing the new one, so the caller can later
    // restore it.
    WriteInterceptor previous = std::move(writeInterceptor());
    writeInterceptor() = std::move(interceptor);
    return previous;
}

SettingsFileTesting::FailNthWrite::FailNthWrite(int n)
{
    // The lambda captures this, which is why copying is deleted. Every write is counted, the n-th
    // is refused, and others go to the earlier interceptor or are allowed when there was none.
    // With n of 0 or less no write fails.
    m_previous = setWriteInterceptor([this, n](const QString &sessao, const QString &chave,
                                               const QString &aTexto, const QString &caminho) {
        ++m_callsSeen;
        if (m_callsSeen == n)
            return false;
        return !m_previous || m_previous(sessao, chave, aTexto, caminho);
    });
}

SettingsFileTesting::FailNthWrite::~FailNthWrite()
{
    // Restores the interceptor that was active at construction.
    setWriteInterceptor(std::move(m_previous));
}
