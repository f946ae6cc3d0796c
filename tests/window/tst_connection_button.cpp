// "&Testar Conexão" against the real test servers, driven through the window.

#include "ClientsEndingMain.h"
#include "ConnectionAttempt.h"
#include "ConnectionCheck.h"
#include "HostileServer.h"
#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "TestServers.h"
#include "controls/ButtonEdit.h"
#include "controls/GlowButton.h"
#include "Platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using WindowProbe::named;

namespace {

// Caption of every message box these tests expect.
const QString kCaption = QStringLiteral("Atenção");
// Expected when a field is left empty (see the MySQL empty-port test), unlike kCheckPath, which
// follows a failed Firebird attempt.
const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");

// Selects everything and deletes it through real key events, so the typed text replaces what the
// field held and the window's own key handling runs.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    // Not owned by the widget; the counter has to outlive every paint it should count.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint go on, so counting does not change what is drawn.
        return false;
    }
};

#ifdef TAVRO_SANITIZED
// Added to the connection-check deadline before elapsed times are judged; TAVRO_SANITIZED builds
// get the larger allowance.
constexpr qint64 kSlackMs = 1500;
#else
constexpr qint64 kSlackMs = 500;
#endif

} // namespace

class TestConnectionButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firebirdWithTheSysdbaSetting_data();
    void firebirdWithTheSysdbaSetting();
    void sysdbaSettingIsReadAtEachTest();
    void mysqlThroughTheHiddenFields();
    void mysqlEmptyFieldKeepsTheOpenConnection();
    void closingTheWindowClosesTheConnection();
    void endlessServerEndsByTheDeadlineWhilePainting();
    void endOfSessionEndsTheWaitWithoutMessage();

private:
    void writeSettings(const QByteArray &contents) const;
    bool showWindow(Tfrmprincipal &window) const;
    void enterFirebird(Tfrmprincipal &window) const;
    void enterMySql(Tfrmprincipal &window) const;
    void clickTest(Tfrmprincipal &window) const;
    void expectOneMessage(const QString &text, int icon) const;

    // Checked once in initTestCase; a non-empty error stops the whole test case before any window
    // is made.
    TestServers m_servers;
    // The window's message boxes and file requests are collected here, so the tests read them
    // instead of a dialog blocking.
    ScriptedDialogs m_dialogs;
    // Remade for each test function, so settings written by one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_exeFolder;
};

void TestConnectionButton::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

void TestConnectionButton::init()
{
    // The folder gets an "ini" subfolder, the program is pointed at it, and the collected messages
    // are cleared, so each test counts only its own messages.
    m_exeFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_exeFolder->isValid());
    QVERIFY(QDir(m_exeFolder->path()).mkdir(QStringLiteral("ini")));
    setExecutableFolderOverride(m_exeFolder->path());
    m_dialogs.messages.clear();
}

void TestConnectionButton::cleanup()
{
    // Attempts given up on a hostile server end once that server has gone.
    QVERIFY(ConnectionAttempt::waitForAllToEnd(AttemptClock::now() + std::chrono::seconds(15)));
    setExecutableFolderOverride(QString());
    m_exeFolder.reset();
}

void TestConnectionButton::writeSettings(const QByteArray &contents) const
{
    QFile file(settingsFilePath());
    // Truncate makes a second write replace the first, which the test that rewrites the setting
    // between clicks depends on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
}

bool TestConnectionButton::showWindow(Tfrmprincipal &window) const
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void TestConnectionButton::enterFirebird(Tfrmprincipal &window) const
{
    // Firebird is chosen before the workstation option, and both before anything is typed, so the
    // choices cannot reset the typed server and database.
    QTest::mouseClick(named<QRadioButton>(window, "rFirebird"), Qt::LeftButton);
    QTest::mouseClick(named<QRadioButton>(window, "restacao"), Qt::LeftButton);
    typeInto(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("LOCALHOST"));
    typeInto(named<ButtonEdit>(window, "ed_base"), m_servers.firebirdDatabase());
}

void TestConnectionButton::enterMySql(Tfrmprincipal &window) const
{
    // The MySQL choice is hidden; only the settings file selects it.
    window.applyChecked(named<QRadioButton>(window, "rMySQL"), true);
    QTest::mouseClick(named<QRadioButton>(window, "restacao"), Qt::LeftButton);
    typeInto(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("127.0.0.1"));
    // Hidden fields take no typing, so their values go through the window's applyText instead of
    // key events.
    window.applyText(named<ButtonEdit>(window, "ed_base"), m_servers.mysqlDatabase());
    window.applyText(named<QLineEdit>(window, "ed_usuario"), m_servers.mysqlUser());
    window.applyText(named<QLineEdit>(window, "ed_senha"), m_servers.mysqlPassword());
    window.applyText(named<QLineEdit>(window, "ed_porta"), QString::number(m_servers.mysqlPort()));
}

void TestConnectionButton::clickTest(Tfrmprincipal &window) const
{
    QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton1"), Qt::LeftButton);
}

void TestConnectionButton::expectOneMessage(const QString &text, int icon) const
{
    // Exactly one message, carrying the shared caption and the OK-only flag combined with the
    // row's icon.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages.first().text, text);
    QCOMPARE(m_dialogs.messages.first().caption, kCaption);
    QCOMPARE(m_dialogs.messages.first().flags, Dialogs::OkOnly | icon);
}

void TestConnectionButton::firebirdWithTheSysdbaSetting_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    // Each row's settings file carries this password, changed or left out; the expected message
    // and icon follow from whether the server accepts it.
    const QByteArray password = TestServers::sysdbaPassword().toUtf8();
    QTest::newRow("server's password in the setting")
        << QByteArray("[BANCO]\r\nsenha-sysdba=" + password + "\r\n") << kConnected
        << int(Dialogs::IconInformation);
    // Section and key written in other letter cases must still be found.
    QTest::newRow("section name in other letter case")
        << QByteArray("[banco]\r\nSENHA-SYSDBA=" + password + "\r\n") << kConnected
        << int(Dialogs::IconInformation);
    // Without the key the usual password is tried, which this server does not have.
    QTest::newRow("no setting") << QByteArray("[BANCO]\r\ntipo=Firebird\r\n") << kCheckPath
                                << int(Dialogs::IconStop);
    // An empty settings value means no file is written at all (see the check before
    // writeSettings).
    QTest::newRow("no settings file") << QByteArray() << kCheckPath << int(Dialogs::IconStop);
    // A trailing "x" makes the password wrong while keeping the key valid.
    QTest::newRow("another password")
        << QByteArray("[BANCO]\r\nsenha-sysdba=" + password + "x\r\n") << kCheckPath
        << int(Dialogs::IconStop);
}

void TestConnectionButton::firebirdWithTheSysdbaSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    QFETCH(int, icon);

    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    // The file is written after the window is shown, so it has to be read when the button is
    // pressed.
    if (!settings.isEmpty())
        writeSettings(settings);
    enterFirebird(window);
    const QString serverBefore = named<QLineEdit>(window, "ed_servidor")->text();
    const QString baseBefore = named<ButtonEdit>(window, "ed_base")->text();
    clickTest(window);

    expectOneMessage(message, icon);
    // Success is judged from the message alone; the connection state and the server's attachment
    // count must agree with it.
    const bool connected = message == kConnected;
    QCOMPARE(window.base.Connected(), connected);
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), connected ? 1 : 0);
    // The test changes no field and writes no setting.
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), serverBefore);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), baseBefore);
    // The file exists only when the test wrote one, so pressing the button creates no settings
    // file.
    QCOMPARE(QFile::exists(settingsFilePath()), !settings.isEmpty());
}

void TestConnectionButton::sysdbaSettingIsReadAtEachTest()
{
    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    enterFirebird(window);
    // The wrong password is in place for the first press and the right one for the second, on the
    // same window; the second press connecting shows the setting is read again at each press.
    writeSettings("[BANCO]\r\nsenha-sysdba=errada\r\n");
    clickTest(window);
    writeSettings("[BANCO]\r\nsenha-sysdba=" + TestServers::sysdbaPassword().toUtf8() + "\r\n");
    clickTest(window);

    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.messages.at(0).text, kCheckPath);
    QCOMPARE(m_dialogs.messages.at(1).text, kConnected);
    QVERIFY(window.base.Connected());
}

void TestConnectionButton::mysqlThroughTheHiddenFields()
{
    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    enterMySql(window);
    clickTest(window);

    expectOneMessage(kConnected, Dialogs::IconInformation);
    QVERIFY(window.base.Connected());
    // The connection must not have gone through the Firebird client library.
    QVERIFY(!window.base.connectedLibrary().startsWith(QStringLiteral("libfbclient")));
    // Retried because the server may report the session a little later than the connection opens.
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void TestConnectionButton::mysqlEmptyFieldKeepsTheOpenConnection()
{
    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    enterMySql(window);
    clickTest(window);
    // Emptying the port after a successful test must give kCheckSettings, yet leave the connection
    // already open.
    window.applyText(named<QLineEdit>(window, "ed_porta"), QString());
    clickTest(window);

    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.messages.at(1).text, kCheckSettings);
    QCOMPARE(m_dialogs.messages.at(1).flags, Dialogs::OkOnly | Dialogs::IconStop);
    QVERIFY(window.base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void TestConnectionButton::closingTheWindowClosesTheConnection()
{
    writeSettings("[BANCO]\r\nsenha-sysdba=" + TestServers::sysdbaPassword().toUtf8() + "\r\n");
    {
        Tfrmprincipal window;
        QVERIFY(showWindow(window));
        enterFirebird(window);
        clickTest(window);
        QVERIFY(window.base.Connected());
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    }
    // Checked without retrying for Firebird, while MySQL sessions below are waited for with QTRY.
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
    {
        Tfrmprincipal window;
        QVERIFY(showWindow(window));
        enterMySql(window);
        clickTest(window);
        QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    }
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void TestConnectionButton::endlessServerEndsByTheDeadlineWhilePainting()
{
    writeSettings("[BANCO]\r\nsenha-sysdba=" + TestServers::sysdbaPassword().toUtf8() + "\r\n");
    // A server that keeps the attempt alive without ever completing it, so only the deadline can
    // end the check.
    const HostileServer keepAlive(HostileServer::Behaviour::FirebirdKeepAlive);
    QVERIFY(keepAlive.listening());
    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    enterFirebird(window);
    // The server field takes the port after a slash.
    typeInto(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("127.0.0.1/%1").arg(keepAlive.port()));

    const PaintCounter paints(&window);
    int paintsWhileWaiting = -1;
    // These timers can only fire if the window keeps handling events while the check runs: an
    // update at 1000 ms asks for a repaint, and the count read at 3000 ms stays -1 unless the
    // check is still waiting then.
    QTimer::singleShot(1000, &window, [&window] { window.update(); });
    // A close request while the check runs is not the user's to make: no question comes.
    QTimer::singleShot(1500, &window, [&window] { window.close(); });
    QTimer::singleShot(3000, &window, [&] { paintsWhileWaiting = paints.count; });
    QElapsedTimer clock;
    clock.start();
    clickTest(window);
    const qint64 elapsed = clock.elapsed();
    qInfo("message after %lld ms", elapsed);

    // Elapsed time may exceed kConnectionCheckDeadline only by kSlackMs.
    QVERIFY2(elapsed <= std::chrono::milliseconds(kConnectionCheckDeadline).count() + kSlackMs,
             qPrintable(QString::number(elapsed)));
    expectOneMessage(kCheckPath, Dialogs::IconStop);
    QVERIFY(paintsWhileWaiting > 0);
    QVERIFY(!window.base.Connected());
    // The close request at 1500 ms must leave the window open.
    QVERIFY(window.isVisible());
}

void TestConnectionButton::endOfSessionEndsTheWaitWithoutMessage()
{
    const HostileServer keepAlive(HostileServer::Behaviour::FirebirdKeepAlive);
    QVERIFY(keepAlive.listening());
    Tfrmprincipal window;
    QVERIFY(showWindow(window));
    enterFirebird(window);
    typeInto(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("127.0.0.1/%1").arg(keepAlive.port()));

    // Ending the session half a second into the wait must end the check without any message.
    QTimer::singleShot(500, &window, [&window] { window.endSession(); });
    QElapsedTimer clock;
    clock.start();
    clickTest(window);
    const qint64 elapsed = clock.elapsed();
    qInfo("wait ended %lld ms after the press", elapsed);

    // The wait must end within 500 ms plus slack plus one more second after the press, far short
    // of waiting out the server.
    QVERIFY2(elapsed < 500 + kSlackMs + 1000, qPrintable(QString::number(elapsed)));
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(!window.base.Connected());
}

TAVRO_CLIENTS_ENDING_MAIN(TestConnectionButton)
#include "tst_connection_button.moc"
