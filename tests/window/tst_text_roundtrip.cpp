// Random texts in every text key, in every encoding a settings file may have: a load and a
// save without edits give every value back exactly (no-break spaces, line and paragraph
// separators and characters a text widget would take for structure included).

#include "Principal.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "WindowProbe.h"
#include "controls/GlowButton.h"
#include "IniTextEncoding.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"
#include "TextFiles.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

using namespace WindowProbe;

namespace {

// Characters that Qt's text widgets or the file's reader treat specially, drawn more often
// than their share of Unicode.
const QList<char32_t> kTroublemakers = {
    0x00A0, 0x2028, 0x2029, 0xFEFF, 0xFDD0, 0xFDD1, 0xFFFC, 0xFFFD, 0x0009, 0x000B, 0x000C,
    0x0085, ' ', '"', '\'', '=', '[', ']', ';', '#', 0x00E7, 0x20AC, 0x1F600,
};

// Every character the encoding can hold, but line breaks and the zero character, which no
// value can hold in any encoding.
char32_t randomCharacter(QRandomGenerator &random, IniTextEncoding encoding)
{
    for (;;) {
        char32_t c;
        if (random.bounded(4) == 0) {
            c = kTroublemakers[random.bounded(int(kTroublemakers.size()))];
        } else if (encoding == IniTextEncoding::Windows1252) {
            c = fromWindows1252(QByteArray(1, char(random.bounded(1, 256)))).front().unicode();
        } else {
            // Mostly the Basic Multilingual Plane, where the troublemakers live.
            c = random.bounded(8) == 0 ? random.bounded(0x10000u, 0x110000u) : random.bounded(1u, 0x10000u);
        }
        const bool lineBreakOrZero = c == 0 || c == '\r' || c == '\n';
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        // UTF-16 holds a lone surrogate too; UTF-8 holds none.
        const bool held = encoding == IniTextEncoding::Utf16LeWithBom || !surrogate;
        QString text = QString::fromUcs4(&c, 1);
        if (surrogate)
            text = QString(QChar(char16_t(c)));
        if (!lineBreakOrZero && held && encodingHolds(encoding, text))
            return c;
    }
}

QString randomText(QRandomGenerator &random, IniTextEncoding encoding)
{
    QString text;
    const int length = random.bounded(0, 40);
    while (text.size() < length) {
        const char32_t c = randomCharacter(random, encoding);
        if (c >= 0xD800 && c <= 0xDFFF)
            text += QChar(char16_t(c));
        else
            text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// A file in `encoding` before any text key is written: the database kind and a key of
// its own whose text makes the encoding unmistakable.
QByteArray startingFile(IniTextEncoding encoding, const QString &kind)
{
    const QString text = QStringLiteral("[BANCO]\r\ntipo=") + kind + QStringLiteral("\r\n[OPERACIONAIS]\r\nmarca=");
    switch (encoding) {
    case IniTextEncoding::Windows1252:
        return text.toLatin1() + "\xE7\xE7\r\n"; // "çç": not UTF-8
    case IniTextEncoding::Utf8:
        return text.toUtf8() + "\xC3\xA7\r\n";
    case IniTextEncoding::Utf8WithBom:
        return "\xEF\xBB\xBF" + text.toUtf8() + "\xC3\xA7\r\n";
    case IniTextEncoding::Utf16LeWithBom:
        return utf16LeFile(text + QStringLiteral("ç\r\n"));
    }
    return QByteArray();
}

// The keys whose value is free text that a load puts into a field and a save takes from it
// again. The idle time is a time, not free text; the database path is saved as "BASE" for
// MySQL, and the MySQL user and port are loaded only for MySQL.
QList<SettingKey> textKeys(const QString &kind)
{
    QList<SettingKey> keys;
    using S = SettingId;
    for (const SettingKey &key : settingsSchema()) {
        const bool text = key.encoding == SettingEncoding::Text || key.encoding == SettingEncoding::Memo;
        if (!text || !key.writtenByProgram || key.id == S::DatabaseCopy || key.id == S::AutoLockIdleTime)
            continue;
        const bool mySqlOnly = key.id == S::DatabaseUser || key.id == S::DatabasePort;
        if (kind == SettingValue::MySQL ? key.id == S::DatabasePath : mySqlOnly)
            continue;
        keys.append(key);
    }
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(IniTextEncoding)

class TestTextRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void loadThenSaveGivesEveryTextBack_data();
    void loadThenSaveGivesEveryTextBack();
    void typingInAMemoKeepsItsOtherCharacters_data();
    void typingInAMemoKeepsItsOtherCharacters();

private:
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestTextRoundTrip::loadThenSaveGivesEveryTextBack_data()
{
    QTest::addColumn<IniTextEncoding>("encoding");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("seed");
    const QList<std::pair<const char *, IniTextEncoding>> encodings = {
        {"Windows-1252", IniTextEncoding::Windows1252},
        {"UTF-8", IniTextEncoding::Utf8},
        {"UTF-8 with BOM", IniTextEncoding::Utf8WithBom},
        {"UTF-16 LE", IniTextEncoding::Utf16LeWithBom},
    };
    for (const auto &[name, encoding] : encodings) {
        for (const QString &kind : {SettingValue::Firebird, SettingValue::MySQL}) {
            for (quint32 seed = 1; seed <= 6; ++seed)
                QTest::addRow("%s, %s, seed %u", name, qPrintable(kind), seed) << encoding << kind << seed;
        }
    }
}

void TestTextRoundTrip::loadThenSaveGivesEveryTextBack()
{
    QFETCH(IniTextEncoding, encoding);
    QFETCH(QString, kind);
    QFETCH(quint32, seed);

    SettingsFolder folder;
    QVERIFY(folder.writeSettings(startingFile(encoding, kind)));
    QRandomGenerator random(seed);
    QHash<QString, QString> stored;
    for (const SettingKey &key : textKeys(kind)) {
        const QString text = randomText(random, encoding);
        GravaIni(key.section, key.key, text, folder.settingsFile());
        stored.insert(key.key, text);
    }
    const QByteArray before = folder.settings();
    QCOMPARE(decodeIniText(before).encoding, encoding);

    {
        Tfrmprincipal window;
        QVERIFY(showAndActivate(window));
        GlowButton *confirm = named<GlowButton>(window, "AdvGlowButton2");
        QCOMPARE(runEventLoopWith([&] { QTest::mouseClick(confirm, Qt::LeftButton); }), 0);
    }

    QVERIFY(m_dialogs->messages.isEmpty());
    const QByteArray after = folder.settings();
    QCOMPARE(decodeIniText(after).encoding, encoding);
    for (const SettingKey &key : textKeys(kind)) {
        const QString value = LeInistr(folder.settingsFile(), key.section, key.key, QStringLiteral("<none>"));
        QVERIFY2(value == stored.value(key.key),
                 qPrintable(QStringLiteral("%1: %2 became %3")
                                .arg(key.key, QString::fromLatin1(stored.value(key.key).toUtf8().toHex(' ')),
                                     QString::fromLatin1(value.toUtf8().toHex(' ')))));
    }
}

void TestTextRoundTrip::typingInAMemoKeepsItsOtherCharacters_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("cursor"); // where the user types "X"
    QTest::addColumn<QString>("saved");
    const QString message = QStringLiteral("Prezado cliente,\u2028segue a NF-e.");
    QTest::newRow("line separator, typed at the end") << message << int(message.size())
                                                      << message + QStringLiteral("X");
    QTest::newRow("paragraph separator, typed right after it")
        << QStringLiteral("a\u2029b") << 2 << QStringLiteral("a\u2029Xb");
    QTest::newRow("no-break space and frame characters, typed first")
        << QStringLiteral("R$\u00A010\uFDD0\uFDD1") << 0 << QStringLiteral("XR$\u00A010\uFDD0\uFDD1");
}

// The user's edits go into the text without turning the loaded characters into line breaks.
void TestTextRoundTrip::typingInAMemoKeepsItsOtherCharacters()
{
    QFETCH(QString, loaded);
    QFETCH(int, cursor);
    QFETCH(QString, saved);
    SettingsFolder folder;
    GravaIni(SettingsSection::Email, QStringLiteral("Mensagem"), loaded, folder.settingsFile());
    {
        Tfrmprincipal window;
        QVERIFY(showAndActivate(window));
        named<GlowButton>(window, "bt_config0003")->click();
        named<QPlainTextEdit>(window, "mmEmailMsg")->setFocus();
        QTextCursor position = named<QPlainTextEdit>(window, "mmEmailMsg")->textCursor();
        position.setPosition(cursor);
        named<QPlainTextEdit>(window, "mmEmailMsg")->setTextCursor(position);
        QTest::keyClicks(named<QPlainTextEdit>(window, "mmEmailMsg"), QStringLiteral("X"));
        GlowButton *confirm = named<GlowButton>(window, "AdvGlowButton2");
        QCOMPARE(runEventLoopWith([&] { QTest::mouseClick(confirm, Qt::LeftButton); }), 0);
    }
    QCOMPARE(LeInistr(folder.settingsFile(), SettingsSection::Email, QStringLiteral("Mensagem"), QString()), saved);
}

QTEST_MAIN(TestTextRoundTrip)
#include "tst_text_roundtrip.moc"
