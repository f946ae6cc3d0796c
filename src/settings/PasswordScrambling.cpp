/*
 * Scrambles a password in the shared buffer bufSenha and checks that a scrambled password survives
 * the settings file. EmbaralhaSenha() fills, scrambles and reads the buffer in that order, since
 * the three steps share nothing but bufSenha.
 */
#include "PasswordScrambling.h"

#include "IniDocument.h"
#include "Platform.h"
#include "SettingsSchema.h"

#include <algorithm>

unsigned char bufSenha[256];

namespace {

void fillBuffer(const QString &texto)
{
    const QByteArray bytes = toWindows1252(QStringView(texto).left(kMaxPasswordLength));
    // The count is capped as well, because bufSenha[0] holds it in one byte.
    const int length = int(std::min<qsizetype>(bytes.size(), kMaxPasswordLength));
    bufSenha[0] = static_cast<unsigned char>(length);
    std::copy_n(bytes.constData(), length, reinterpret_cast<char *>(bufSenha + 1));
}

void scrambleBuffer()
{
    for (int i = 1; i <= bufSenha[0]; ++i)
        bufSenha[i] ^= kScramblingKey;
}

QString bufferText()
{
    return fromWindows1252(QByteArray(reinterpret_cast<const char *>(bufSenha + 1), bufSenha[0]));
}

} // namespace

QString EmbaralhaSenha(const QString &texto)
{
    fillBuffer(texto);
    scrambleBuffer();
    return bufferText();
}

bool passwordSurvivesStorage(const QString &password)
{
    const QString scrambled = EmbaralhaSenha(password);
    // Scrambling twice must give the password back; this fails when Windows-1252 cannot hold every
    // character.
    if (EmbaralhaSenha(scrambled) != password)
        return false;
    const QString &section = SettingsSection::Banco;
    const QString key = QStringLiteral("senha");
    IniDocument written = IniDocument::fromBytes(QByteArray());
    written.setValue(section, key, scrambled);
    const std::optional<QString> readBack = IniDocument::fromBytes(written.toBytes()).value(section, key);
    return readBack && *readBack == scrambled;
}
