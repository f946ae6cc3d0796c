/*
 * Splits a settings file's decoded text into lines that keep their own endings, finds keys section
 * by section, and edits only the line a write touches. fromBytes records the encoding and any
 * undecoded tail. find locates the header, the first matching key and the section's last key, and
 * both value and setValue build on it. setValue ends by checking that the encoding can still carry
 * the whole text.
 */
#include "ini_document.h"

#include <utility>

namespace {

// Every line that setValue writes or inserts gets this ending, whatever endings the rest of the
// file uses.
const QString kLineEnding = QStringLiteral("\r\n");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only blanks and tabs: a no-break space is part of a name or value.
QStringView trimBlanks(QStringView text)
{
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

// Needs at least two characters and the same kind of quote at both ends, so a lone " or a text
// like 'x" is left alone.
bool isQuotedPair(QStringView text)
{
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// Only the trimmed text between '[' and the first ']' counts, and anything after ']' is ignored:
// "[ Banco ] ;x" names Banco, and "[]" is a header with an empty name. A '[' without ']' is no
// header.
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

// The key is the trimmed text before the first '=', and the value is everything after it, blanks
// included. Comment lines, and lines such as "=x" with an empty key, are not keys.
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

QStringView beforeFirstLineBreakOrZero(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return text.left(i);
    }
    return text;
}

// A value of a blank followed by a is written inside double quotes, and a value already in double
// quotes gets a second pair. value() trims and strips one pair, so each reads back as given.
// Anything after the first line break or zero character is dropped.
QString storedValueText(QStringView value)
{
    const QStringView kept = beforeFirstLineBreakOrZero(value);
    const bool readerWouldChangeIt = trimBlanks(kept).size() != kept.size() || isQuotedPair(kept);
    if (readerWouldChangeIt)
        return QLatin1Char('"') + kept.toString() + QLatin1Char('"');
    return kept.toString();
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    DecodedIniText decoded = decodeIniText(bytes);
    document.m_encoding = decoded.encoding;
    document.m_undecodedTail = decoded.undecodedTail;

    const QString &text = decoded.text;
    // Splits on "\r\n", a lone "\r" and a lone "\n", each kept as its line's ending. "a\r\nb"
    // gives {a, \r\n} and {b, empty}. Empty text gives no lines, and text ending in a break gives
    // no empty last line.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        qsizetype next = end;
        if (next < text.size() && text[next] == QLatin1Char('\r'))
            ++next;
        if (next < text.size() && text[next] == QLatin1Char('\n') && (next == end || text[end] == QLatin1Char('\r')))
            ++next;
        document.m_lines.append({text.mid(start, end - start), text.mid(end, next - end)});
        start = next;
    }
    return document;
}

IniDocument::Place IniDocument::find(QStringView section, QStringView key) const
{
    Place place;
    const QStringView wantedSection = trimBlanks(section);
    const QStringView wantedKey = trimBlanks(key);
    for (int i = 0; i < m_lines.size(); ++i) {
        const QStringView line = m_lines[i].content;
        QStringView name;
        // Scanning stops at the first header after the wanted section, so a later repeat of that
        // section is never seen. Every key line in the section moves lastKeyLine, but only the
        // first matching one sets keyLine.
        if (sectionName(line, &name)) {
            if (place.sectionLine >= 0)
                break;
            if (sameName(name, wantedSection))
                place.sectionLine = i;
            continue;
        }
        QStringView rawValue;
        if (place.sectionLine < 0 || !keyAndRawValue(line, &name, &rawValue))
            continue;
        place.lastKeyLine = i;
        if (place.keyLine < 0 && sameName(name, wantedKey))
            place.keyLine = i;
    }
    return place;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const Place place = find(section, key);
    if (place.keyLine < 0)
        return std::nullopt;
    QStringView name;
    QStringView rawValue;
    keyAndRawValue(m_lines[place.keyLine].content, &name, &rawValue);
    QStringView value = trimBlanks(rawValue);
    if (isQuotedPair(value))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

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
    const QString keyLine = trimBlanks(key).toString() + QLatin1Char('=') + storedValueText(value);
    const Place place = find(section, key);
    if (place.keyLine >= 0) {
        // The whole line is rewritten with CRLF, so its old spacing, quotes and ending are not
        // kept. Every other line is untouched.
        m_lines[place.keyLine] = {keyLine, kLineEnding};
    } else if (place.sectionLine >= 0) {
        // Goes after the section's last key, or straight after the header when it has none. Blank
        // or comment lines after the last key stay below the new line.
        insertLine(std::max(place.sectionLine, place.lastKeyLine) + 1, keyLine);
    } else {
        // When neither the section nor the key exists, the header and the key are appended at the
        // end. An unterminated last line is ended first so that the header starts its own line.
        endLastLine();
        m_lines.append({QLatin1Char('[') + trimBlanks(section).toString() + QLatin1Char(']'), kLineEnding});
        m_lines.append({keyLine, kLineEnding});
    }
    keepEncodingOrWiden();
}

void IniDocument::insertLine(int index, const QString &content)
{
    // index is at least 1 because setValue always inserts after a header or key line. A previous
    // line without an ending is the file's last line, and the new line would otherwise join it.
    if (m_lines[index - 1].ending.isEmpty())
        m_lines[index - 1].ending = kLineEnding;
    m_lines.insert(index, {content, kLineEnding});
}

void IniDocument::endLastLine()
{
    if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
        m_lines.last().ending = kLineEnding;
}

// A character that the file's encoding cannot hold is never replaced by a
// substitute: the file moves to UTF-16 LE with BOM, which holds every
// character and which Windows reads. So does a text whose bytes a reader would
// take for another encoding (Windows-1252 bytes that happen to be valid UTF-8,
// or that start like a byte order mark), which would read back changed.
void IniDocument::keepEncodingOrWiden()
{
    if (m_encoding == IniTextEncoding::Utf16LeWithBom)
        return;
    const QString text = joinedText();
    if (!encodingHolds(m_encoding, text) || decodeIniText(encodeIniText(m_encoding, text)).text != text)
        m_encoding = IniTextEncoding::Utf16LeWithBom;
}

QString IniDocument::joinedText() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.content + line.ending;
    return text;
}

QByteArray IniDocument::toBytes() const
{
    // The undecoded tail is appended as it was read, not re-encoded.
    return encodeIniText(m_encoding, joinedText()) + m_undecodedTail;
}
