#pragma once

#include "ini_text_encoding.h"

#include <QString>
#include <QVector>

#include <optional>

// The text of one settings file as a sequence of lines, each kept with its own
// line ending, so that a write changes only the line of the key it writes and
// every other line comes back byte for byte.
class IniDocument
{
public:
    static IniDocument fromBytes(const QByteArray &bytes);

    // The value of `key` in `section`, names matched without regard to case:
    // the text after the first '=', without the blanks around it and without
    // one pair of matching quotation marks around it. Of repeated sections or
    // keys the first one answers.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Whether a line for these names can be written without making a line of
    // another kind (no line break, no '=' in a key, no ']' in a section).
    static bool canStoreNames(QStringView section, QStringView key);

    // Stores `value` as the value of `key` in `section`; the names must pass
    // canStoreNames(). Only the text before the first line break or zero
    // character is stored; a value that a reader would trim or unquote is
    // written inside one more pair of double quotes so that it reads back as given.
    void setValue(QStringView section, QStringView key, QStringView value);

    IniTextEncoding encoding() const { return m_encoding; }
    QByteArray toBytes() const;

private:
    struct Line
    {
        QString content;
        QString ending; // "\r\n", "\n", "\r", or empty for a last line without one
    };
    struct Place
    {
        int sectionLine = -1;
        int keyLine = -1;
        int lastKeyLine = -1;
    };

    Place find(QStringView section, QStringView key) const;
    void insertLine(int index, const QString &content);
    void endLastLine();
    void keepEncodingOrWiden();
    QString joinedText() const;

    QVector<Line> m_lines;
    IniTextEncoding m_encoding = IniTextEncoding::Windows1252;
    QByteArray m_undecodedTail;
};
