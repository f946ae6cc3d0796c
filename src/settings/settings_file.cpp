/*
 * Wraps IniFile in the two free functions that callers use. Tests can veto writes through one
 * interceptor slot, which GravaIni consults before it touches the file.
 */
#include "settings_file.h"

#include "ini_file.h"

namespace {

SettingsFileTesting::WriteInterceptor &writeInterceptor()
{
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
    const IniFile file(caminho);
    // A veto skips writeString entirely, so the file stays as it was and the caller gets the same
    // exception as for a failed write.
    const bool allowed = !writeInterceptor() || writeInterceptor()(sessao, chave, aTexto, caminho);
    if (!allowed || !file.writeString(sessao, chave, aTexto))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(file.path()));
}

SettingsFileTesting::WriteInterceptor SettingsFileTesting::setWriteInterceptor(WriteInterceptor interceptor)
{
    WriteInterceptor previous = std::move(writeInterceptor());
    writeInterceptor() = std::move(interceptor);
    return previous;
}

SettingsFileTesting::FailNthWrite::FailNthWrite(int n)
{
    // The lambda captures this, so the object must stay alive while it is installed. Every call is
    // counted, only call n is refused, and every other call goes on to the interceptor that was
    // installed before.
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
    setWriteInterceptor(std::move(m_previous));
}
