#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The encodings a settings file may have. An existing file keeps its own;
// a new one is Windows-1252, the stand-in for the ANSI code page.
enum class IniTextEncoding {
    Windows1252,
    Utf8,          // without BOM: recognised only when non-ASCII bytes are valid UTF-8
    Utf8WithBom,   // always recognised by its mark; bytes outside well-formed UTF-8 are kept
    Utf16LeWithBom,
};

// The text of a file and what is needed to give back the same bytes.
struct DecodedIniText
{
    IniTextEncoding encoding = IniTextEncoding::Windows1252;
    QString text;
    QByteArray undecodedTail; // an odd last byte of a UTF-16 file, kept as it was
    // UTF-8 with BOM only: where `text` holds a byte that was not part of well-formed
    // UTF-8, decoded as its Windows-1252 character and encoded back to that one byte.
    // Ascending positions in `text`.
    QList<qsizetype> strayBytes;
};

DecodedIniText decodeIniText(const QByteArray &bytes);

// Whether `encoding` can hold every character of `text` unchanged.
bool encodingHolds(IniTextEncoding encoding, QStringView text);

// The bytes of `text` in `encoding`, byte order mark included; the characters at
// `strayBytes` (UTF-8 with BOM only) become their single Windows-1252 bytes.
QByteArray encodeIniText(IniTextEncoding encoding, QStringView text,
                         const QList<qsizetype> &strayBytes = {});
