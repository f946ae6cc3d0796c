/*
 * Holds one settings file as a single decoded string and answers reads and writes by walking it
 * with LineCursor, which gives spans into m_text rather than copies of lines. fromBytes() decodes
 * the bytes and keeps the encoding, the stray-byte positions and any undecoded tail, and takes the
 * first line ending it sees as the ending for added lines. find(), value() and index() read a
 * section and key the same way: the first section of a name, and its first key of a name.
 * setValue() edits the text only through replaceText(), which keeps stray-byte positions in step,
 * then calls keepEncodingOrWiden(). toBytes() encodes the text again and appends the tail.
 */
#include "IniDocument.h"

#include <algorithm>
#include <utility>

namespace {

// Used for added lines when the text has no line ending to copy, as in an empty file or a single
// line without an ending.
const QString kNewFileLineEnding = QStringLiteral("\r\n");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only blanks and tabs: a no-break space is part of a name or value.
QStringView trimBlanks(QStringView text)
{
    // Example: " \tab " gives begin 2 and end 4, so the view "ab"; an all-blank text ends with
    // begin equal to end and gives an empty view.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool isQuotedPair(QStringView text)
{
    // Needs two characters, so a lone quotation mark is no pair, and the two marks must be the
    // same kind.
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// Only the first ']' closes the name and the rest of the line is ignored: "[a]b]" names "a". A
// line starting with '[' but holding no ']' is not a section line.
bool sectionName(QStringView line, QStringView *name)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimBlanks(trimmed.mid(1, close - 1));
    return true;
}

bool isComment(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The comment test comes first, so "; a=b" is never a key. The key ends at the first '=', so a
// value may hold more '='. The raw value keeps its blanks and quotes for readValue(). A line such
// as " =x" returns false because its key is empty.
bool keyAndRawValue(QStringView line, QStringView *key, QStringView *rawValue)
{
    if (isComment(line))
        return false;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    *key = trimBlanks(line.left(equals));
    *rawValue = line.mid(equals + 1);
    return !key->isEmpty();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool holdsLineBreakOrZero(QStringView text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return true;
    }
    return false;
}

// Example: "ab\ncd" gives "ab"; a text with no CR, LF or zero character comes back whole.
QStringView beforeFirstLineBreakOrZero(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return text.left(i);
    }
    return text;
}

// What a reader makes of the text after '=': without the blanks around it and
// without one pair of matching quotation marks around it.
QString readValue(QStringView rawValue)
{
    // Example: a raw value of  "x y" with blanks around it trims, then unquotes to x y. Only one
    // pair is removed, so ""a"" gives "a".
    QStringView value = trimBlanks(rawValue);
    if (isQuotedPair(value))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

QString storedValueText(QStringView value)
{
    const QStringView kept = beforeFirstLineBreakOrZero(value);
    // Quotes are added only when reading back would change the kept text. " a" would be trimmed
    // and "a" in quotes would be unquoted, so they are stored as " a" and ""a"" in one more pair
    // of quotes, which readValue() turns back into the text as given.
    const bool readerWouldChangeIt = trimBlanks(kept).size() != kept.size() || isQuotedPair(kept);
    if (readerWouldChangeIt)
        return QLatin1Char('"') + kept.toString() + QLatin1Char('"');
    return kept.toString();
}

} // namespace

// Walks the lines of a text without copying them.
class IniDocument::LineCursor
{
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    // Content runs up to the first CR or LF, and the ending is CR, LF or CR LF. Example: on
    // "a\r\nb" the first call gives {0, 1, 2}, the second {3, 1, 0}, and a third returns false. An
    // empty text gives no line, and a text that ends with an ending gives no empty last line.
    bool next(LineSpan *line)
    {
        const qsizetype size = m_text.size();
        if (m_position >= size)
            return false;
        const char16_t *data = m_text.utf16();
        qsizetype end = m_position;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        qsizetype next = end;
        if (next < size && data[next] == u'\r')
            ++next;
        if (next < size && data[next] == u'\n')
            ++next;
        *line = {m_position, end - m_position, next - end};
        m_position = next;
        return true;
    }

    // The ending of the first line that has one, or an empty view.
    static QStringView firstLineEnding(QStringView text)
    {
        LineCursor cursor(text);
        LineSpan line;
        while (cursor.next(&line)) {
            // Every line but the last has an ending, so this returns the first line's ending
            // unless the text is one line without an ending.
            if (line.endingLength > 0)
                return text.mid(line.start + line.length, line.endingLength);
        }
        return {};
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    DecodedIniText decoded = decodeIniText(bytes);
    document.m_encoding = decoded.encoding;
    document.m_text = std::move(decoded.text);
    document.m_undecodedTail = decoded.undecodedTail;
    document.m_strayBytes = std::move(decoded.strayBytes);
    const QStringView ending = LineCursor::firstLineEnding(document.m_text);
    // With no ending in the text, added lines use kNewFileLineEnding.
    document.m_lineEnding = ending.isEmpty() ? kNewFileLineEnding : ending.toString();
    return document;
}

QStringView IniDocument::contentOf(const LineSpan &line) const
{
    return QStringView(m_text).mid(line.start, line.length);
}

// One walk records the first section header whose name matches, and inside that section the last
// key line as lastKey and the first matching key line as key. Key lines before the match are
// skipped. Example: "[a]\nx=1\n[b]\n[a]\nx=2" for a and x gives key on "x=1" and stops at "[b]".
IniDocument::Place IniDocument::find(QStringView section, QStringView key) const
{
    Place place;
    const QStringView wantedSection = trimBlanks(section);
    const QStringView wantedKey = trimBlanks(key);
    LineCursor cursor(m_text);
    LineSpan line;
    while (cursor.next(&line)) {
        const QStringView content = contentOf(line);
        QStringView name;
        if (sectionName(content, &name)) {
            // Any header after the matching one ends the search, so later sections of the same
            // name are never read and lastKey stays inside the found section.
            if (place.section.found())
                break;
            if (sameName(name, wantedSection))
                place.section = line;
            continue;
        }
        QStringView rawValue;
        if (!place.section.found() || !keyAndRawValue(content, &name, &rawValue))
            continue;
        place.lastKey = line;
        if (!place.key.found() && sameName(name, wantedKey))
            place.key = line;
    }
    return place;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const Place place = find(section, key);
    if (!place.key.found())
        return std::nullopt;
    QStringView name;
    QStringView rawValue;
    // The key line already passed keyAndRawValue() inside find(), so this call succeeds and its
    // result needs no check.
    keyAndRawValue(contentOf(place.key), &name, &rawValue);
    return readValue(rawValue);
}

// The first section of each name and, in it, the first key of each name count, as in find().
IniDocument::Index IniDocument::index() const
{
    Index index;
    QString section;
    bool firstOfItsName = false;
    LineCursor cursor(m_text);
    LineSpan line;
    while (cursor.next(&line)) {
        const QStringView content = contentOf(line);
        QStringView name;
        if (sectionName(content, &name)) {
            section = name.toString().toCaseFolded();
            // A repeated section name turns firstOfItsName off, so its keys are ignored until a
            // header with a new name. Keys before any header are ignored too, because the flag
            // starts false.
            firstOfItsName = !index.m_values.contains(section);
            if (firstOfItsName)
                index.m_values.insert(section, {});
            continue;
        }
        QStringView rawValue;
        if (firstOfItsName && keyAndRawValue(content, &name, &rawValue)) {
            QHash<QString, QString> &keys = index.m_values[section];
            const QString folded = name.toString().toCaseFolded();
            // The first key of a name keeps its value, as in find().
            if (!keys.contains(folded))
                keys.insert(folded, readValue(rawValue));
        }
    }
    return index;
}

// Trims and folds the names the way index() folded them. A section that was found but holds no
// keys gives nullopt for every key.
std::optional<QString> IniDocument::Index::value(QStringView section, QStringView key) const
{
    const auto keys = m_values.constFind(trimBlanks(section).toString().toCaseFolded());
    if (keys == m_values.cend())
        return std::nullopt;
    const auto found = keys->constFind(trimBlanks(key).toString().toCaseFolded());
    if (found == keys->cend())
        return std::nullopt;
    return *found;
}

// The checks follow what the readers do. A key that trims to "[k" would read back as a section
// header, and one that trims to ";x" or "#x" as a comment. Line breaks and zero characters are
// looked for in the untrimmed names.
bool IniDocument::canStoreNames(QStringView section, QStringView key)
{
    const QStringView trimmedSection = trimBlanks(section);
    const QStringView trimmedKey = trimBlanks(key);
    return !trimmedSection.isEmpty() && !trimmedKey.isEmpty()
        && !holdsLineBreakOrZero(section) && !holdsLineBreakOrZero(key)
        && !section.contains(QLatin1Char(']'))
        && !key.contains(QLatin1Char('=')) && !trimmedKey.startsWith(QLatin1Char('['))
        && !isComment(trimmedKey);
}

void IniDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const Place place = find(section, key);
    // Leaves the text untouched when the existing key already reads as the stored part of `value`,
    // so its quoting and blanks stay as they were.
    if (place.key.found() && this->value(section, key) == beforeFirstLineBreakOrZero(value))
        return;
    // The key is written trimmed, with no blanks around '='; a new section header is written
    // trimmed as well.
    const QString keyLine = trimBlanks(key).toString() + QLatin1Char('=') + storedValueText(value);
    if (place.key.found()) {
        // Only the content is replaced; the line keeps its own ending.
        replaceText(place.key.start, place.key.length, keyLine);
    } else if (place.section.found()) {
        // The new key goes right after the section's last key line, or after its header when it
        // has none, so blank and comment lines that follow the keys stay after it.
        insertAfter(place.lastKey.found() ? place.lastKey : place.section, keyLine + m_lineEnding);
    } else {
        // Without this, a last line lacking an ending would run into the new header.
        endLastLine();
        replaceText(m_text.size(), 0, QLatin1Char('[') + trimBlanks(section).toString() + QLatin1Char(']')
                                          + m_lineEnding + keyLine + m_lineEnding);
    }
    // Runs after every change, because the new text may hold a character that the encoding cannot.
    keepEncodingOrWiden();
}

// Every change of the text goes through here, so that the stray bytes stay on their characters.
void IniDocument::replaceText(qsizetype start, qsizetype length, const QString &text)
{
    m_text.replace(start, length, text);
    // Positions before the change stay, positions after it move by the change in length, and
    // positions inside the replaced range are dropped with their characters. Example: strays at 2
    // and 10, with 4 characters at 5 replaced by 6, become 2 and 12.
    const qsizetype shift = text.size() - length;
    QList<qsizetype> kept;
    kept.reserve(m_strayBytes.size());
    for (const qsizetype position : std::as_const(m_strayBytes)) {
        if (position < start)
            kept.append(position);
        else if (position >= start + length)
            kept.append(position + shift);
    }
    m_strayBytes = std::move(kept);
}

void IniDocument::insertAfter(const LineSpan &line, const QString &lines)
{
    // An unended last line first gets m_lineEnding, so the added lines start on a line of their
    // own; line.end() counts the ending either way.
    if (line.endingLength == 0)
        replaceText(line.end(), 0, m_lineEnding + lines);
    else
        replaceText(line.end(), 0, lines);
}

void IniDocument::endLastLine()
{
    if (!m_text.isEmpty() && !m_text.endsWith(QLatin1Char('\r')) && !m_text.endsWith(QLatin1Char('\n')))
        replaceText(m_text.size(), 0, m_lineEnding);
}

// A character that the file's encoding cannot hold is never replaced by a
// substitute: the file moves to UTF-16 LE with BOM, which holds every
// character and which Windows reads. So does a text whose bytes a reader would
// take for another encoding (Windows-1252 bytes that happen to be valid UTF-8,
// or that start like a byte order mark), which would read back changed.
void IniDocument::keepEncodingOrWiden()
{
    // UTF-16 LE holds every character, so it never changes.
    if (m_encoding == IniTextEncoding::Utf16LeWithBom)
        return;
    if (encodingHolds(m_encoding, m_text)) {
        // Holding every character is not enough. decodeIniText() picks the encoding from the
        // bytes, so the encoded text is decoded again and must give the same text and the same
        // stray positions.
        const DecodedIniText again = decodeIniText(encodeIniText(m_encoding, m_text, m_strayBytes));
        // std::equal, not QList's ==, which hands memcmp a null pointer for an empty list.
        if (again.text == m_text
            && std::equal(again.strayBytes.cbegin(), again.strayBytes.cend(),
                          m_strayBytes.cbegin(), m_strayBytes.cend()))
            return;
    }
    m_encoding = IniTextEncoding::Utf16LeWithBom;
    // UTF-16 has no stray bytes, so the old positions no longer apply.
    m_strayBytes.clear();
}

QByteArray IniDocument::toBytes() const
{
    // Only a UTF-16 file can have an undecoded tail, and it goes back after the encoded text,
    // where it was.
    return encodeIniText(m_encoding, m_text, m_strayBytes) + m_undecodedTail;
}
