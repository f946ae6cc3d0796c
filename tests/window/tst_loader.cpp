// Filling the window from com.ini when it is first shown.

#include "Principal.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "WindowProbe.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace WindowProbe;

namespace {

// Tests the main window's settings loader by giving it a temporary settings folder, showing the
// window, and checking what each control then holds. Each test prepares the folder first, from a
// named fixture or from raw INI bytes, then constructs Tfrmprincipal and calls showAndActivate.
// That order matters because loading runs when the window is shown. The WindowProbe helpers named
// and shown then read the controls by object name. Any messages the loader raised are checked
// through m_dialogs, which is rebuilt for each row. FileOpenCounter watches the settings file with
// inotify, so a test can count how many times the load opened it.
const QString kDefaultBase = QStringLiteral("C:\\Morvanta\\Server\\bd\\BASE.FDB");
// Text the time mask edit reports through the window's fieldText when no time is loaded: the
// separators with blanks in every digit position.
const QString kEmptyTime = QStringLiteral("  :  :  ");

// Counts how often a file is opened, as the kernel reports it.
class FileOpenCounter
{
public:
    // With IN_NONBLOCK, read returns -1 once the queue is empty instead of blocking, which ends
    // the loop in opens(). If inotify_init1 fails, m_fd stays negative and m_watching stays false.
    explicit FileOpenCounter(const QString &path) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        // Watching the closes too keeps consecutive opens from being merged into one event.
        if (m_fd >= 0)
            m_watching = inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                           IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE) >= 0;
    }
    // Closing the descriptor also drops its watch; copying is deleted so two objects can never
    // close the same descriptor.
    ~FileOpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpenCounter(const FileOpenCounter &) = delete;
    FileOpenCounter &operator=(const FileOpenCounter &) = delete;

    // False if either inotify_init1 or inotify_add_watch failed; tests check it so that a count of
    // zero cannot come from a watch that never started.
    bool isWatching() const { return m_watching; }

    // Drains every queued event and adds each IN_OPEN to a running total, so the result is
    // cumulative across calls and covers everything queued since construction. With no descriptor
    // the read fails and the stored total comes back unchanged.
    int opens()
    {
        // Aligned so the cast at the buffer's start is valid; later records stay aligned because
        // each record's size is the header plus event->len name bytes.
        alignas(inotify_event) char buffer[16384];
        // Stops on 0 or on -1, the latter including EAGAIN when the non-blocking queue is drained.
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // Close events are queued too but are not counted.
                if (event->mask & IN_OPEN)
                    ++m_opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_opens;
    }

private:
    int m_fd;
    bool m_watching = false;
    // Running total, kept across calls to opens().
    int m_opens = 0;
};

} // namespace

// Qt Test runs each slot as a test function; every slot ending in _data supplies the rows for the
// slot of the same name, and init and cleanup run around each row.
class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void databaseBlock_data();
    void databaseBlock();
    void everyValueIsAReadOfItsOwn_data();
    void everyValueIsAReadOfItsOwn();
    void storedValuesReachTheirControls_data();
    void storedValuesReachTheirControls();
    void withoutSettingsFileEverythingTakesItsDefault();
    void flagsNeedExactlyOne_data();
    void flagsNeedExactlyOne();
    void idleTime_data();
    void idleTime();
    void memosGetTheMessageAsALine_data();
    void memosGetTheMessageAsALine();
    void imageFoldersFollowTheLetterCaseRule_data();
    void imageFoldersFollowTheLetterCaseRule();
    void failureShowsAndTheWindowOpensWithTheStepsDone();

private:
    // Created in init and destroyed in cleanup, so every data row starts with an empty messages
    // list.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestLoader::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestLoader::cleanup()
{
    m_dialogs.reset();
}

void TestLoader::databaseBlock_data()
{
    // Column order here must match the << order in every newRow below.
    QTest::addColumn<QString>("fixture"); // empty: no settings file at all
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("serverEnabled");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("baseEnabled");
    QTest::addColumn<QStringList>("mySqlFields"); // user, password in clear, port
    QTest::addColumn<QString>("focus");

    // Every Firebird row expects empty user, password and port, whatever the file holds.
    const QStringList noMySql{"", "", ""};
    const QStringList mySql{"tavro", "Segredo1", "3306"};
    QTest::newRow("A: no settings file")
        << "" << "restacao" << "127.0.0.1" << true << "rFirebird" << kDefaultBase << true
        << noMySql << "ed_servidor";
    QTest::newRow("B: Firebird on the server")
        << "firebird-server.ini" << "rservidor" << "LOCALHOST" << false << "rFirebird"
        << "D:\\Dados\\LOJA.FDB" << true << noMySql << "rservidor";
    QTest::newRow("C: Firebird on a workstation, MySQL keys not read")
        << "firebird-workstation.ini" << "restacao" << "srv-loja" << true << "rFirebird"
        << "\\\\srv-loja\\dados\\LOJA.FDB" << true << noMySql << "ed_servidor";
    // Compared with row B, only upper-case LOCALHOST selects rservidor and disables the server
    // field, so the match is case-sensitive.
    QTest::newRow("LOCALHOST in lower case is a workstation")
        << "localhost-lower-case.ini" << "restacao" << "localhost" << true << "rFirebird"
        << "D:\\Dados\\LOJA.FDB" << true << noMySql << "ed_servidor";
    // Likewise, only an exact MySQL kind value selects rMySQL; lower case falls back to Firebird
    // and leaves the MySQL fields empty.
    QTest::newRow("mysql in lower case stays Firebird")
        << "mysql-lower-case.ini" << "rservidor" << "LOCALHOST" << false << "rFirebird"
        << "D:\\Dados\\LOJA.FDB" << true << noMySql << "rservidor";
    QTest::newRow("no kind stored loads as Firebird")
        << "without-kind.ini" << "restacao" << "srv-loja" << true << "rFirebird"
        << "D:\\Dados\\LOJA.FDB" << true << noMySql << "ed_servidor";
    // A MySQL kind loads the base as loja with the base field disabled, and fills the three MySQL
    // fields.
    QTest::newRow("D: MySQL on a workstation")
        << "mysql-workstation.ini" << "restacao" << "192.168.0.10" << true << "rMySQL" << "loja"
        << false << mySql << "ed_servidor";
    // The rule's focus request for the hidden user field does nothing; the window's first
    // focus then goes to the selected role.
    QTest::newRow("D: MySQL on the server")
        << "mysql-server.ini" << "rservidor" << "LOCALHOST" << false << "rMySQL" << "loja"
        << false << mySql << "rservidor";
}

void TestLoader::databaseBlock()
{
    QFETCH(QString, fixture);
    QFETCH(QString, role);
    QFETCH(QString, server);
    QFETCH(bool, serverEnabled);
    QFETCH(QString, kind);
    QFETCH(QString, base);
    QFETCH(bool, baseEnabled);
    QFETCH(QStringList, mySqlFields);
    QFETCH(QString, focus);

    SettingsFolder folder;
    if (!fixture.isEmpty())
        QVERIFY(folder.useFixture(fixture));
    // The bytes are taken before the window exists and compared at the end, so any write during
    // the load fails the test.
    const QByteArray before = folder.settings();
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    QCOMPARE(shown(window, role), QStringLiteral("checked"));
    // The other radio of each pair must come out unchecked, not just the expected one checked.
    QCOMPARE(shown(window, role == "rservidor" ? "restacao" : "rservidor"), QStringLiteral("unchecked"));
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), server);
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->isEnabled(), serverEnabled);
    QCOMPARE(shown(window, kind), QStringLiteral("checked"));
    QCOMPARE(shown(window, kind == "rFirebird" ? "rMySQL" : "rFirebird"), QStringLiteral("unchecked"));
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), base);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->isEnabled(), baseEnabled);
    // In every row, Firebird rows included, the MySQL edits are expected enabled but hidden, so
    // only their text differs.
    QList<QLineEdit *> mySqlEdits;
    for (const char *name : {"ed_usuario", "ed_senha", "ed_porta"})
        mySqlEdits += named<QLineEdit>(window, name);
    for (int i = 0; i < mySqlEdits.size(); ++i) {
        QCOMPARE(mySqlEdits.at(i)->text(), mySqlFields.at(i));
        QVERIFY(mySqlEdits.at(i)->isEnabled());
        QVERIFY(mySqlEdits.at(i)->isHidden());
    }
    QCOMPARE(focusedName(), focus);
    // The first page must be active whichever control took focus.
    QCOMPARE(named<PageView>(window, "PageView1")->activePage(), named<PageSheet>(window, "PageSheet1"));
    QVERIFY(m_dialogs->messages.isEmpty());
    // The loader only reads.
    QCOMPARE(folder.settings(), before);
}

// reads is the expected number of times the file is opened during the load. MySQL adds three to
// the Firebird 50, one for each of user, password and port.
void TestLoader::everyValueIsAReadOfItsOwn_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("user");

    QTest::newRow("Firebird") << SettingsFolder::fixture(QStringLiteral("full.ini")) << 50 << "";
    QTest::newRow("MySQL") << SettingsFolder::fixture(QStringLiteral("mysql-workstation.ini")) << 53
                           << "tavro";
    // The MySQL keys are present here, yet the count stays at 50 and the user stays empty, because
    // lower-case mysql loads as Firebird.
    QTest::newRow("mysql in lower case reads no MySQL key")
        << QByteArray("[BANCO]\r\ntipo=mysql\r\nusuario=tavro\r\nsenha=x\r\nporta=3306\r\n") << 50
        << "";
}

void TestLoader::everyValueIsAReadOfItsOwn()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, reads);
    QFETCH(QString, user);

    SettingsFolder folder;
    // Written before the counter exists, so the opens made by this write are not counted.
    QVERIFY(folder.writeSettings(settings));
    // Set up before the window is constructed and shown, so every open made by the load is queued.
    FileOpenCounter counter(folder.settingsFile());
    QVERIFY(counter.isWatching());
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    // opens() drains the queue only now, after the whole load has run.
    QCOMPARE(counter.opens(), reads);
    QCOMPARE(named<QLineEdit>(window, "ed_usuario")->text(), user);
}

void TestLoader::storedValuesReachTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");

    // The control name serves both as the row tag and as the first column. Values are decoded from
    // UTF-8 so accented texts compare as characters.
    const auto row = [](const char *control, const char *value) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(value);
    };
    // 999-003, not 999-001, names the database.
    row("ed_base", "D:\\Dados\\LOJA.FDB");
    // Firebird: the MySQL keys in the file are not read.
    row("ed_usuario", "");
    row("ed_senha", "");
    row("ed_porta", "");
    row("chk_ver_deb", "checked");
    row("chk_alt_cus", "checked");
    row("chk_des_cli", "checked");
    row("chk_bus_pre", "checked");
    row("chk_ver_dad", "checked");
    row("chk_usa_nfe", "checked");
    row("chk_lan_tot", "checked");
    row("rmov_cartao", "checked");
    row("cb_inf_sangria", "checked");
    // More than the one character a user can type.
    row("ed_aju_usu", "23");
    row("cbBlock", "checked");
    row("MaskEdit1", "01:30:00");
    row("edtSmtpHost", "smtp.loja.com.br");
    row("edtSmtpPort", "587");
    row("edtSmtpUser", "nfe@loja.com.br");
    row("edtSmtpPass", "Senha NFe");
    row("edtEmailAssunto", "Nota fiscal eletrônica");
    row("edtFinanceiro", "nfe@loja.com.br");
    row("cbEmailSSL", "checked");
    // A memo holds the stored message followed by a CRLF line end, as memosGetTheMessageAsALine
    // checks.
    row("mmEmailMsg", "Segue a nota fiscal.\r\n");
    row("Edit1", "smtp.orc.com.br");
    row("Edit2", "465");
    row("Edit4", "orcamentos@loja.com.br");
    row("Edit3", "orc#2018");
    row("Edit5", "Orçamento");
    row("Edit7", "vendas@loja.com.br");
    row("CheckBox1", "checked");
    row("Memo1", "Segue o orçamento.\r\n");
    row("Edit8", "smtp.cot.com.br");
    row("Edit9", "25");
    row("Edit11", "compras@loja.com.br");
    row("Edit10", "cot 25");
    row("Edit12", "Cotação de preços");
    row("Edit14", "compras@loja.com.br");
    row("CheckBox2", "unchecked");
    // The second message is empty in the fixture, so only the line end remains.
    row("Memo2", "\r\n");
    row("Edit15", "smtp.fin.com.br");
    row("Edit16", "2525");
    row("Edit18", "financeiro@loja.com.br");
    row("Edit17", "fin;2018");
    row("Edit19", "Boleto");
    row("Edit21", "financeiro@loja.com.br");
    row("CheckBox3", "checked");
    row("Memo3", "Segue o boleto.\r\n");
    row("ed_produtos", "/srv/imagens/Produtos");
    row("ed_clientes", "/srv/imagens/Clientes");
}

// Each row builds its own window from full.ini and checks one control, so a wrong control fails on
// its own row.
void TestLoader::storedValuesReachTheirControls()
{
    QFETCH(QString, control);
    QFETCH(QString, value);

    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("full.ini")));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    QCOMPARE(shown(window, control), value);
}

void TestLoader::withoutSettingsFileEverythingTakesItsDefault()
{
    // No INI folder at all, unlike a folder that merely lacks the file.
    SettingsFolder folder(SettingsFolder::WithoutIniFolder);
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    for (QCheckBox *box : window.findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(named<QLineEdit>(window, "ed_aju_usu")->text(), QString());
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), kEmptyTime);
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("minutos ocioso"));
    for (QPlainTextEdit *memo : window.findChildren<QPlainTextEdit *>())
        QCOMPARE(window.memoText(memo), QStringLiteral("\r\n"));
    // ed_servidor and ed_base are skipped because they take non-empty defaults, and MaskEdit1
    // because it shows kEmptyTime. Line edits without an object name are skipped as well.
    for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
        const QString name = field->objectName();
        if (name == "ed_servidor" || name == "ed_base" || name == "MaskEdit1" || name.isEmpty())
            continue;
        QVERIFY2(field->text().isEmpty(), qPrintable(name));
    }
    // Loading defaults must not create the settings file.
    QVERIFY(!QFile::exists(folder.settingsFile()));
}

void TestLoader::flagsNeedExactlyOne_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");

    // Each lambda builds a one-section, one-key file with CRLF line ends.
    const auto flag = [](const char *key, const char *value) {
        return QByteArray("[OPERACIONAIS]\r\n") + key + '=' + value + "\r\n";
    };
    const auto secure = [](const char *key, const char *value) {
        return QByteArray("[Email]\r\n") + key + '=' + value + "\r\n";
    };
    // Only the exact string 1 checks an OPERACIONAIS flag; 2, 0, 01, 11, empty and missing all
    // leave it unchecked.
    QTest::newRow("1") << flag("ver_deb", "1") << "chk_ver_deb" << true;
    QTest::newRow("2") << flag("ver_deb", "2") << "chk_ver_deb" << false;
    QTest::newRow("0") << flag("ver_deb", "0") << "chk_ver_deb" << false;
    QTest::newRow("01") << flag("ver_deb", "01") << "chk_ver_deb" << false;
    QTest::newRow("empty") << flag("ver_deb", "") << "chk_ver_deb" << false;
    QTest::newRow("missing") << flag("alt_cus", "1") << "chk_ver_deb" << false;
    QTest::newRow("11") << flag("ver_deb", "11") << "chk_ver_deb" << false;
    QTest::newRow("lock 1") << flag("blk-app", "1") << "cbBlock" << true;
    // The lock flag follows the same rule, so S does not check it.
    QTest::newRow("lock S") << flag("blk-app", "S") << "cbBlock" << false;
    // The Email SSL flags instead need exactly upper-case S; s, N and 1 all leave them unchecked.
    QTest::newRow("SSL S") << secure("SSLCot", "S") << "CheckBox2" << true;
    QTest::newRow("SSL s") << secure("SSLCot", "s") << "CheckBox2" << false;
    QTest::newRow("SSL N") << secure("SSLCot", "N") << "CheckBox2" << false;
    QTest::newRow("SSL 1") << secure("SSLCot", "1") << "CheckBox2" << false;
}

void TestLoader::flagsNeedExactlyOne()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, control);
    QFETCH(bool, checked);

    SettingsFolder folder;
    QVERIFY(folder.writeSettings(settings));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    QCOMPARE(shown(window, control), checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
}

// The caption follows the stored time: 02:00:00 gives hora(s), 00:10:00 and 00:59:00 give
// minuto(s), and 00:00:30 gives segundos. With no time or an empty time it stays minutos ocioso.
void TestLoader::idleTime_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("caption");

    const auto lock = [](const char *lines) { return QByteArray("[OPERACIONAIS]\r\n") + lines; };
    QTest::newRow("locked without a time")
        << lock("blk-app=1\r\n") << true << kEmptyTime << "minutos ocioso";
    QTest::newRow("locked, an empty time")
        << lock("blk-app=1\r\ntmp-blk=\r\n") << true << kEmptyTime << "minutos ocioso";
    QTest::newRow("locked, hours")
        << lock("blk-app=1\r\ntmp-blk=02:00:00\r\n") << true << "02:00:00" << "hora(s) ocioso";
    // The lock flag controls only whether the field is enabled; the stored time is shown even when
    // unlocked.
    QTest::newRow("not locked still shows the stored time")
        << lock("blk-app=2\r\ntmp-blk=00:10:00\r\n") << false << "00:10:00" << "minuto(s) ocioso";
    QTest::newRow("the time alone")
        << lock("tmp-blk=00:00:30\r\n") << false << "00:00:30" << "segundos ocioso";
    // Each part keeps its last two characters, so 123 becomes 23 and 678 becomes 78, giving
    // 23:45:78.
    QTest::newRow("too long parts keep their last two characters")
        << lock("blk-app=1\r\ntmp-blk=123:45:678\r\n") << true << "23:45:78" << "hora(s) ocioso";
    // A lone 5 lands in the second position of the first part, leaving the other positions blank.
    QTest::newRow("a lone digit")
        << lock("blk-app=1\r\ntmp-blk=5\r\n") << true << " 5:  :  " << "segundos ocioso";
    QTest::newRow("exactly 00:59:00")
        << lock("blk-app=1\r\ntmp-blk=00:59:00\r\n") << true << "00:59:00" << "minuto(s) ocioso";
}

void TestLoader::idleTime()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, locked);
    QFETCH(QString, time);
    QFETCH(QString, caption);

    SettingsFolder folder;
    QVERIFY(folder.writeSettings(settings));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    QCOMPARE(named<QCheckBox>(window, "cbBlock")->isChecked(), locked);
    // The mask edit's enabled state must match the checkbox in every row.
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->isEnabled(), locked);
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), time);
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), caption);
}

// Each row gives the file and the text Memo1 must hold; without MensagemOrc, only the line end
// remains.
void TestLoader::memosGetTheMessageAsALine_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("memoText");

    QTest::newRow("a message") << QByteArray("[Email]\r\nMensagemOrc=Bom dia\r\n") << "Bom dia\r\n";
    QTest::newRow("an empty message") << QByteArray("[Email]\r\nMensagemOrc=\r\n") << "\r\n";
    QTest::newRow("no message") << QByteArray("[Email]\r\nMensagem=x\r\n") << "\r\n";
}

void TestLoader::memosGetTheMessageAsALine()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, memoText);

    SettingsFolder folder;
    QVERIFY(folder.writeSettings(settings));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));

    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "Memo1")), memoText);
    // Two blocks: the message's line, then the empty block after its line end.
    QCOMPARE(named<QPlainTextEdit>(window, "Memo1")->blockCount(), 2);
}

void TestLoader::imageFoldersFollowTheLetterCaseRule_data()
{
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("shownFolder");

    QTest::newRow("file system that distinguishes case") << false << "/srv/imagens/Produtos";
    QTest::newRow("file system that ignores case") << true << "/SRV/IMAGENS/PRODUTOS";
}

void TestLoader::imageFoldersFollowTheLetterCaseRule()
{
    QFETCH(bool, ignoresCase);
    QFETCH(QString, shownFolder);

    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("full.ini")));
    Tfrmprincipal window;
    // Set before showAndActivate because the load runs on show. Returning true shows the folder in
    // upper case, as the second data row expects.
    named<DirectoryEdit>(window, "ed_produtos")->setLetterCaseRule(
        [ignoresCase](const QString &) { return ignoresCase; });
    QVERIFY(showAndActivate(window));

    QCOMPARE(named<DirectoryEdit>(window, "ed_produtos")->text(), shownFolder);
}

void TestLoader::failureShowsAndTheWindowOpensWithTheStepsDone()
{
    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("full.ini")));
    // Set so the message caption can be compared against a known value.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro 2018 - Config"));
    Tfrmprincipal window;
    // A failure at the user-level field, between the flags and the lock: under another name
    // the key's control is not found.
    named<QLineEdit>(window, "ed_aju_usu")->setObjectName(QStringLiteral("campo_sem_chave"));
    QVERIFY(showAndActivate(window));

    // Exactly one message: the load stops at the first failure instead of reporting each later
    // key.
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().text,
             QStringLiteral("no control for the key aju-usu."));
    QCOMPARE(m_dialogs->messages.constFirst().caption, QStringLiteral("Tavro 2018 - Config"));
    // The window still opens after the failure.
    QVERIFY(window.isVisible());
    // Done before the failure.
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("D:\\Dados\\LOJA.FDB"));
    QVERIFY(named<QCheckBox>(window, "chk_lan_tot")->isChecked());
    // Not done after it.
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    // The e-mail fields and image folders come after the failure point, so they keep their empty
    // state.
    QCOMPARE(named<QLineEdit>(window, "edtSmtpHost")->text(), QString());
    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "mmEmailMsg")), QString());
    QCOMPARE(named<DirectoryEdit>(window, "ed_produtos")->text(), QString());
}

// QTEST_MAIN creates the QApplication the widgets need and runs every slot in TestLoader.
QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
