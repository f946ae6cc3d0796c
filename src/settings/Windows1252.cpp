/*
 * Converts between Windows-1252 bytes and UTF-16 text. Bytes 0x80..0x9F go through a 32-entry
 * table, and every other byte is the code point of the same value. Decoding uses a 256-entry table
 * built once from that rule. Encoding maps the two direct ranges arithmetically and searches the
 * 32 entries for anything else.
 */
#include "Platform.h"

#include <array>

namespace {

// Characters of bytes 0x80..0x9F; every other byte is the character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t characterOfByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// The byte of `unit`, or -1 when the code page lacks it.
int byteOfCharacter(char16_t unit)
{
    // U+0080..U+009F are not direct, so U+0080 gives -1, while U+0081 is found in the table at
    // index 1 and gives 0x81. U+20AC is found at index 0 and gives 0x80.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < int(kHighControls.size()); ++i) {
        if (kHighControls[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

// One look-up per byte, without branches: the file is decoded on every read.
QString fromWindows1252(const QByteArray &bytes)
{
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table {};
        for (int byte = 0; byte < 256; ++byte)
            table[byte] = characterOfByte(static_cast<unsigned char>(byte));
        return table;
    }();
    // One character per byte, so the text length equals the byte count, and the loop writes every
    // slot.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = characters[in[i]];
    return text;
}

QByteArray toWindows1252(QStringView text, bool *lossless)
{
    // Sized for one byte per code unit. A surrogate pair writes a single '?' and skips its low
    // half, so the array is truncated afterwards. For example, "a" followed by an emoji is three
    // units but two bytes, "a?".
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    bool allMapped = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const int byte = byteOfCharacter(unit);
        if (byte >= 0) {
            *out++ = char(byte);
            continue;
        }
        allMapped = false;
        *out++ = '?';
        // A lone high or low surrogate becomes its own '?' without skipping the next unit.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    bytes.truncate(out - bytes.constData());
    if (lossless)
        *lossless = allMapped;
    return bytes;
}

bool fitsWindows1252(QStringView text)
{
    for (QChar c : text) {
        // Checks code unit by code unit without building bytes, so any surrogate, paired or lone,
        // makes the text not fit.
        if (byteOfCharacter(c.unicode()) < 0)
            return false;
    }
    return true;
}
