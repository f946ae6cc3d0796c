// The window against files it did not write, and its handling of secrets.

#include "../dbtest/support/ClientsEndingMain.h"
#include "../dbtest/support/UnresolvableHost.h"
#include "../settings/CpuClock.h"
#include "../settings/HostileBytes.h"
#include "Principal.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "WindowProbe.h"
#include "controls/GlowButton.h"
#include "PasswordScrambling.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QLineEdit>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace WindowProbe;

namespace {

#ifdef TAVRO_SANITIZED
constexpr qint64 kOpenBudgetMs = 10000;
#else
constexpr qint64 kOpenBudgetMs = 1000;
#endif

// Everything the process writes to standard output and standard error while alive.
class OutputCapture
{
public:
    // Opens the temporary file, then points both standard output and standard error at it after
    // saving duplicates of the original descriptors, so anything written to either descriptor
    // lands in the file until restore runs.
    OutputCapture()
    {
        m_file.open();
        // Flushing first keeps output already buffered in stdio from being written into the
        // capture file.
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = ::dup(STDOUT_FILENO);
        m_savedErr = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    // Restoring here puts the descriptors back even when a failed QVERIFY returns before text() is
    // called.
    ~OutputCapture() { restore(); }

    // Restores before reading so the last buffered output reaches the file; capture ends here, and
    // a second call reads the same file again.
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // A saved descriptor of -1 means the descriptors are already back, so restore can run from
        // both text() and the destructor.
        if (m_savedOut < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_savedOut, STDOUT_FILENO);
        ::dup2(m_savedErr, STDERR_FILENO);
        ::close(m_savedOut);
        ::close(m_savedErr);
        m_savedOut = m_savedErr = -1;
    }

    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// The lines of a file as UTF-8, whatever its encoding, so lines can be compared.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QByteArray text = bytes;
    // A leading FF FE is read as UTF-16 little-endian; the two marker bytes are skipped, and an
    // odd last byte is dropped by the division, e.g. 7 bytes give (7 - 2) / 2 = 2 characters.
    if (bytes.startsWith("\xFF\xFE"))
        text = QString(reinterpret_cast<const QChar *>(bytes.constData() + 2), (bytes.size() - 2) / 2).toUtf8();
    // Turning CRLF into LF lets a file saved with either line ending compare equal line by line.
    return text.replace("\r\n", "\n").split('\n');
}

// A line is owned when it is not a section header, has '=' after at least one character, and its
// trimmed key matches a schema entry marked writtenByProgram, ignoring case; so " Tipo = x" counts
// if the schema holds "tipo", while "=x" does not.
bool isOwnedLine(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf('=');
    if (trimmed.startsWith('[') || equals <= 0)
        return false;
    const QString key = QString::fromLatin1(trimmed.left(equals).trimmed());
    for (const SettingKey &entry : settingsSchema()) {
        if (entry.writtenByProgram && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The lines a save must leave alone: every line but the key lines of the schema.
QList<QByteArray> foreignLines(const QByteArray &bytes)
{
    QList<QByteArray> kept;
    for (const QByteArray &line : linesOf(bytes)) {
        // Blank lines and the four headers, compared as exact lines, are left out so only other
        // content must survive a save, in its original order.
        if (!isOwnedLine(line) && !line.trimmed().isEmpty() && line != "[BANCO]" && line != "[OPERACIONAIS]"
            && line != "[Email]" && line != "[IMAGENS]")
            kept << line;
    }
    return kept;
}

// Every one of these appears in the file built below, and the test requires that none of them
// reaches a dialog or the captured output.
const QStringList kSecrets = {"SegredoMy9", "SegredoSys9", "SegredoNfe9", "SegredoOrc9", "SegredoCot9",
                              "SegredoFin9"};

// The arguments fill %1, %2 and %3 in order; the MySQL password is stored scrambled by
// EmbaralhaSenha.
QByteArray fileWithSecrets(const QString &kind)
{
    // The connection test fails at once, on a server name that cannot be looked up.
    QString text = QStringLiteral("[BANCO]\r\ntipo=%1\r\n999-002=%3\r\nusuario=root\r\nporta=1\r\n"
                                  "senha=%2\r\nsenha-sysdba=SegredoSys9\r\n[Email]\r\nPass=SegredoNfe9\r\n"
                                  "PassOrc=SegredoOrc9\r\nPassCot=SegredoCot9\r\nPassFin=SegredoFin9\r\n")
                       .arg(kind, EmbaralhaSenha(QStringLiteral("SegredoMy9")), unresolvableHost());
    return text.toLatin1();
}

} // namespace

class TestWindowRobustness : public QObject
{
    Q_OBJECT

private slots:
    void hostileFileOpensFastAndSaveKeepsForeignLines_data();
    void hostileFileOpensFastAndSaveKeepsForeignLines();
    void secretsAreNeverShownNorPrinted_data();
    void secretsAreNeverShownNorPrinted();
};

void TestWindowRobustness::hostileFileOpensFastAndSaveKeepsForeignLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("servidor"); // what ed_servidor shows after the load

    const QByteArray banco = "[BANCO]\r\n999-002=servidor9\r\n";
    // Each repeated line carries a 180-character value, so the file reaches several megabytes.
    QTest::newRow("several megabytes") << banco + manySections(15000, "chave=" + QByteArray(180, 'v') + "\r\n")
                                       << "servidor9";
    QTest::newRow("a line of a million characters")
        << "[BANCO]\r\nobs=" + QByteArray(1000000, 'x') + "\r\n999-002=servidor9\r\n" << "servidor9";
    // The literal holds NUL bytes that a plain conversion from a C string would cut at the first
    // one, so it goes through withZeros.
    QTest::newRow("NUL bytes") << withZeros("[BANCO]\r\n\0\0lixo\0=\0\r\n999-002=servidor9\r\n\0")
                               << "servidor9";
    QTest::newRow("invalid UTF-8") << banco + "obs=\xC3\x28 \xE2\x82 \xFF\xFE fim\r\n" << "servidor9";
    // The trailing single byte gives the file an odd length after the UTF-16 marker.
    QTest::newRow("invalid UTF-16")
        << "\xFF\xFE" + utf16Le(banco) + withZeros("o\0=\0\x00\xD8\x00\xDC\x00\xDC") + utf16Le("\r\n") + "A"
        << "servidor9";
    // The BANCO section comes after all the others, so its key is read only after they have been
    // parsed.
    QTest::newRow("thousands of sections") << manySections(5000, "k=v\r\n") + banco << "servidor9";
    // With no BANCO section the expected value is the default that ed_servidor shows.
    QTest::newRow("nothing but random bytes") << QByteArray(300000, '\x9D') << "127.0.0.1";
}

// The window opens within a second of processor time with the values found
// (or the defaults), and a save rewrites only the keys it owns.
void TestWindowRobustness::hostileFileOpensFastAndSaveKeepsForeignLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, servidor);
    SettingsFolder folder;
    QVERIFY(folder.writeSettings(file));
    // Created before the window so every message box it raises is recorded instead of blocking.
    ScriptedDialogs dialogs;

    // The clock starts before the window is built, so loading in the constructor is counted, in
    // processor time rather than wall time.
    const CpuClock clock;
    Tfrmprincipal window;
    window.show();
    const qint64 openMs = clock.elapsedMs();
    QVERIFY2(openMs <= kOpenBudgetMs, qPrintable(QStringLiteral("opening took %1 ms").arg(openMs)));
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(shown(window, "ed_servidor"), servidor);

    QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton2"), Qt::LeftButton);
    QVERIFY(dialogs.messages.isEmpty());
    // tipo is expected as Firebird in every row, none of which sets it.
    QCOMPARE(LeInistr(folder.settingsFile(), "BANCO", "tipo", ""), QStringLiteral("Firebird"));
    QCOMPARE(LeInistr(folder.settingsFile(), "BANCO", "999-002", ""), servidor);
    // Lists are compared in order, so a save that moves a foreign line fails too.
    QVERIFY(foreignLines(folder.settings()) == foreignLines(file));
}

void TestWindowRobustness::secretsAreNeverShownNorPrinted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Firebird") << "Firebird";
    QTest::newRow("MySQL") << "MySQL";
}

// Load, a failing connection test, a failing save and a good save: no
// password in any message box, nor on standard output or standard error.
void TestWindowRobustness::secretsAreNeverShownNorPrinted()
{
    QFETCH(QString, kind);
    SettingsFolder folder;
    QVERIFY(folder.writeSettings(fileWithSecrets(kind)));
    ScriptedDialogs dialogs;
    // Kept outside the block so capture ends before the checks and failure messages reach the real
    // output.
    QByteArray printed;
    {
        OutputCapture output;
        Tfrmprincipal window;
        window.show();
        // With the unresolvable server name this click fails at once rather than waiting on the
        // network.
        QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton1"), Qt::LeftButton);
        ::chmod(QFile::encodeName(folder.settingsFile()).constData(), 0444);
        // The file is made read-only for this click so the save fails, then writable again so the
        // next click succeeds.
        QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton2"), Qt::LeftButton);
        ::chmod(QFile::encodeName(folder.settingsFile()).constData(), 0644);
        QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton2"), Qt::LeftButton);
        printed = output.text();
    }

    // Confirms the failing save really raised its message, so the secret checks below did cover
    // that path.
    const bool saveFailureShown = std::any_of(dialogs.messages.cbegin(), dialogs.messages.cend(), [](const auto &m) {
        return m.text.startsWith(QStringLiteral("Unable to write to "));
    });
    QVERIFY(saveFailureShown);
    for (const QString &secret : kSecrets) {
        for (const ScriptedDialogs::Message &message : std::as_const(dialogs.messages)) {
            QVERIFY2(!message.text.contains(secret), qPrintable(message.text));
            QVERIFY2(!message.caption.contains(secret), qPrintable(message.caption));
        }
        // On failure the whole captured output is printed to show where the secret leaked.
        QVERIFY2(!printed.contains(secret.toUtf8()), printed.constData());
    }
    // The file keeps the mail passwords in clear, as the main programs read them.
    QCOMPARE(LeInistr(folder.settingsFile(), "Email", "PassOrc", ""), QStringLiteral("SegredoOrc9"));
}

TAVRO_CLIENTS_ENDING_MAIN(TestWindowRobustness)
#include "tst_window_robustness.moc"
