#pragma once

#include "IniTextEncoding.h"

#include <QHash>
#include <QString>

#include <optional>

// The text of one settings file, kept whole with every line ending as it was,
// so that a write changes only the line of the key it writes and every other
// line comes back byte for byte. Nothing is split or copied per line: a read
// of a file of several megabytes costs one decode and one walk over the text.
class IniDocument
{
public:
    static IniDocument fromBytes(const QByteArray &bytes);

    // The value of `key` in `section`, names matched without regard to case:
    // the text after the first '=', without the blanks around it and without
    // one pair of matching quotation marks around it. Of repeated sections or
    // keys the first one answers.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Every answer of value(), found in one walk over the text: for many reads
    // of a document that does not change (a whole load), where value() walks
    // the text again for each key.
    class Index
    {
    public:
        std::optional<QString> value(QStringView section, QStringView key) const;

    private:
        friend class IniDocument;
        // Case-folded section name -> case-folded key name -> value.
        QHash<QString, QHash<QString, QString>> m_values;
    };
    Index index() const;

    // Whether a line for these names can be written without making a line of
    // another kind (no line break, no '=' in a key, no ']' in a section).
    static bool canStoreNames(QStringView section, QStringView key);

    // Stores `value` as the value of `key` in `section`; the names must pass
    // canStoreNames(). Only the text before the first line break or zero
    // character is stored; a value that a reader would trim or unquote is
    // written inside one more pair of double quotes so that it reads back as given.
    // A key that already reads back as that value keeps its line untouched. Lines
    // written or added end as the file's first line does (CR LF in a file without one).
    void setValue(QStringView section, QStringView key, QStringView value);

    IniTextEncoding encoding() const { return m_encoding; }
    QByteArray toBytes() const;

private:
    // One line of the text: where it starts, how long its content is, and how
    // long its line ending ("\r\n", "\n", "\r", or none for a last line without one).
    struct LineSpan
    {
        qsizetype start = -1;
        qsizetype length = 0;
        qsizetype endingLength = 0;

        bool found() const { return start >= 0; }
        qsizetype end() const { return start + length + endingLength; }
    };
    struct Place
    {
        LineSpan section;
        LineSpan key;
        LineSpan lastKey;
    };
    class LineCursor;

    Place find(QStringView section, QStringView key) const;
    QStringView contentOf(const LineSpan &line) const;
    void replaceText(qsizetype start, qsizetype length, const QString &text);
    void insertAfter(const LineSpan &line, const QString &lines);
    void endLastLine();
    void keepEncodingOrWiden();

    // The whole text, line endings included; lines are found by walking it.
    QString m_text;
    QString m_lineEnding;
    IniTextEncoding m_encoding = IniTextEncoding::Windows1252;
    QByteArray m_undecodedTail;
    QList<qsizetype> m_strayBytes; // see DecodedIniText::strayBytes
};
