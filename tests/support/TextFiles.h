#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a UTF-16 LE file holding `text`, byte-order mark first.
inline QByteArray utf16LeFile(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}
