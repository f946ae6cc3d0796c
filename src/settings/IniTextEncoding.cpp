/*
 * Turns settings-file bytes into text and back, so that an unchanged text gives the same bytes
 * again. decodeIniText() picks the encoding from the bytes: a UTF-16 LE mark, a UTF-8 mark,
 * all-ASCII bytes, strict UTF-8 that re-encodes exactly, or else Windows-1252. In a file with the
 * UTF-8 mark, a byte outside well-formed UTF-8 becomes a Windows-1252 character whose position
 * goes into strayBytes, and encodeIniText() writes each such position back as a single byte.
 * encodingHolds() lets a caller check whether an encoding can keep a changed text.
 */
#include "IniTextEncoding.h"

#include "Platform.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);

// Eight bytes at a time: a settings file of several megabytes is read once
// per value.
bool isAscii(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    quint64 highBits = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        highBits |= word;
    }
    for (; i < size; ++i)
        highBits |= static_cast<unsigned char>(data[i]);
    return (highBits & 0x8080808080808080ULL) == 0;
}

// Length of the well-formed UTF-8 sequence at data[i] (strict: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when none starts there.
int wellFormedLength(const unsigned char *data, qsizetype size, qsizetype i)
{
    const unsigned char lead = data[i];
    if (lead < 0x80)
        return 1;
    int trailing = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        // The narrowed second-byte ranges shut out overlong forms after E0 and F0, surrogates
        // after ED and code points above U+10FFFF after F4. Example: E0 80 80 fails because 80 is
        // below A0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The last trailing byte, at i + trailing, must lie inside the data, so a sequence cut off at
    // the end gives 0.
    if (i + trailing >= size)
        return 0;
    if (data[i + 1] < low || data[i + 1] > high)
        return 0;
    for (int k = 2; k <= trailing; ++k) {
        if (data[i + k] < 0x80 || data[i + k] > 0xBF)
            return 0;
    }
    return trailing + 1;
}

// Stops at the first fault, so a file in another encoding costs little.
bool isValidUtf8(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int length = wellFormedLength(data, size, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Well-formed UTF-8 bytes as text; a U+FEFF among them is a character like any other.
QString fromWellFormedUtf8(const char *data, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

// A Windows program may write code-page text into a file that starts with the UTF-8
// mark: the well-formed sequences are UTF-8 and every other byte is a character of
// Windows-1252, remembered so that it is written back as the same byte.
void decodeUtf8WithStrayBytes(const QByteArray &bytes, DecodedIniText *decoded)
{
    // Each run of well-formed sequences is decoded in one call. At a byte that starts no sequence,
    // the current text length is recorded as its position before its Windows-1252 character is
    // appended, so the positions rise.
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size;) {
        const int length = wellFormedLength(data, size, i);
        if (length > 0) {
            i += length;
            continue;
        }
        decoded->text += fromWellFormedUtf8(bytes.constData() + runStart, i - runStart);
        decoded->strayBytes.append(decoded->text.size());
        decoded->text += fromWindows1252(bytes.mid(i, 1));
        runStart = ++i;
    }
    decoded->text += fromWellFormedUtf8(bytes.constData() + runStart, size - runStart);
}

// Needs strayBytes in ascending order: the text between two positions is written as UTF-8, and
// each position as its one byte. The output always starts with the UTF-8 mark that decoding
// removed.
QByteArray encodeUtf8WithStrayBytes(QStringView text, const QList<qsizetype> &strayBytes)
{
    QByteArray bytes = kUtf8Bom;
    qsizetype runStart = 0;
    for (const qsizetype stray : strayBytes) {
        bytes += text.mid(runStart, stray - runStart).toUtf8();
        bytes += toWindows1252(text.mid(stray, 1));
        runStart = stray + 1;
    }
    bytes += text.mid(runStart).toUtf8();
    return bytes;
}

// Decodes strict UTF-8; fails unless the text encodes back to the very same bytes.
bool decodeUtf8Exactly(const QByteArray &bytes, QString *text)
{
    // isValidUtf8() turns down most non-UTF-8 files early, and the round-trip comparison makes
    // sure the text encodes back byte for byte.
    if (!isValidUtf8(bytes))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError() || decoded.toUtf8() != bytes)
        return false;
    *text = decoded;
    return true;
}

QString decodeUtf16Le(const char *data, qsizetype byteCount)
{
    // Makes byteCount / 2 characters, low byte first. An odd last byte is left out here, and
    // decodeIniText() keeps it as the undecoded tail.
    QString text(byteCount / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i + 1 < byteCount; i += 2) {
        const auto low = static_cast<unsigned char>(data[i]);
        const auto high = static_cast<unsigned char>(data[i + 1]);
        *out++ = QChar(char16_t(low | (high << 8)));
    }
    return text;
}

QByteArray encodeUtf16Le(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(kUtf16LeBom.size() + text.size() * 2);
    bytes.append(kUtf16LeBom);
    // Writes each UTF-16 unit low byte first, the mirror of decodeUtf16Le(), so lone surrogates
    // come back as the same bytes.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is skipped as a pair, and any other surrogate
        // unit counts as lone. Example: D800 DC00 passes, while DC00 alone or D800 at the end
        // fails.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

DecodedIniText decodeIniText(const QByteArray &bytes)
{
    DecodedIniText decoded;
    if (bytes.startsWith(kUtf16LeBom)) {
        decoded.encoding = IniTextEncoding::Utf16LeWithBom;
        const qsizetype length = bytes.size() - kUtf16LeBom.size();
        decoded.text = decodeUtf16Le(bytes.constData() + kUtf16LeBom.size(), length);
        // An odd byte count leaves one byte that decodeUtf16Le() skipped.
        if (length % 2)
            decoded.undecodedTail = bytes.right(1);
        return decoded;
    }
    if (bytes.startsWith(kUtf8Bom)) {
        decoded.encoding = IniTextEncoding::Utf8WithBom;
        decodeUtf8WithStrayBytes(bytes.mid(kUtf8Bom.size()), &decoded);
        return decoded;
    }
    // All-ASCII bytes are reported as Windows-1252, so such a file stays in the code page.
    decoded.encoding = IniTextEncoding::Windows1252;
    if (isAscii(bytes)) {
        decoded.text = QString::fromLatin1(bytes);
        return decoded;
    }
    // Non-ASCII bytes that are exact UTF-8 make the file UTF-8 without a mark; any other bytes
    // fall back to Windows-1252.
    if (decodeUtf8Exactly(bytes, &decoded.text)) {
        decoded.encoding = IniTextEncoding::Utf8;
        return decoded;
    }
    decoded.text = fromWindows1252(bytes);
    return decoded;
}

bool encodingHolds(IniTextEncoding encoding, QStringView text)
{
    switch (encoding) {
    case IniTextEncoding::Windows1252:
        return fitsWindows1252(text);
    case IniTextEncoding::Utf8:
    case IniTextEncoding::Utf8WithBom:
        // UTF-8 can encode any character but a lone surrogate.
        return !hasLoneSurrogate(text);
    case IniTextEncoding::Utf16LeWithBom:
        return true;
    }
    return false;
}

QByteArray encodeIniText(IniTextEncoding encoding, QStringView text, const QList<qsizetype> &strayBytes)
{
    switch (encoding) {
    case IniTextEncoding::Windows1252:
        // Only UTF-8 with a mark uses strayBytes; the other encodings ignore them.
        return toWindows1252(text);
    case IniTextEncoding::Utf8:
        return text.toUtf8();
    case IniTextEncoding::Utf8WithBom:
        return encodeUtf8WithStrayBytes(text, strayBytes);
    case IniTextEncoding::Utf16LeWithBom:
        return encodeUtf16Le(text);
    }
    return QByteArray();
}
