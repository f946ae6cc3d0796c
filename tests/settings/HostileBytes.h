#pragma once

#include <QByteArray>

#include <cstddef>

// Building blocks of settings files that no editor would write.

// All the characters of a literal, the zero bytes in it included.
template <std::size_t N>
QByteArray withZeros(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

inline QByteArray utf16Le(const QByteArray &ascii)
{
    QByteArray bytes;
    for (char c : ascii)
        bytes.append(c).append('\0');
    return bytes;
}

inline QByteArray manySections(int count, const QByteArray &eachSectionBody)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "[Secao" + QByteArray::number(i) + "]\r\n" + eachSectionBody;
    return bytes;
}
