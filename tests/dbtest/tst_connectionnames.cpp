/*
 * Table-driven checks of two helpers. firebirdAttachName joins a host, a port and a database path
 * into one attach string, and portFromText turns typed text into an optional integer. Each _data
 * slot fills rows of inputs and expected results. The slot with the same name then fetches one row
 * at a time and compares the helper's output with the expected value.
 */
#include "ConnectionCheck.h"
#include "FirebirdAttachment.h"

#include <QtTest>

// How the entered values become the names handed to the client libraries.
class ConnectionNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void attachName_data();
    void attachName();
    void portFromText_data();
    void portFromText();
};

void ConnectionNamesTest::attachName_data()
{
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("expected");

    const QString windowsPath = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");
    QTest::newRow("default port") << "LOCALHOST" << 0 << windowsPath
                                  << "LOCALHOST:C:\\Morvanta\\SERVER\\BD\\BASE.FDB";
    QTest::newRow("3050 is the default port") << "servidor" << 3050 << "/srv/base.fdb"
                                              << "servidor:/srv/base.fdb";
    QTest::newRow("other port") << "192.168.0.10" << 3051 << "/srv/base.fdb"
                                << "192.168.0.10/3051:/srv/base.fdb";
    QTest::newRow("no host: local attach") << "" << 0 << windowsPath << windowsPath;
    QTest::newRow("no host ignores the port") << "" << 3051 << "/srv/base.fdb" << "/srv/base.fdb";
    QTest::newRow("accents kept") << "LOCALHOST" << 0 << "/dados/operação/cotação.fdb"
                                  << "LOCALHOST:/dados/operação/cotação.fdb";
    // Only an empty host selects the local attach. A host made of blanks is kept as typed, so a
    // single blank yields " :/srv/base.fdb". An empty database still gets the host prefix.
    QTest::newRow("host of blanks is a host") << " " << 0 << "/srv/base.fdb" << " :/srv/base.fdb";
    QTest::newRow("empty database") << "LOCALHOST" << 0 << "" << "LOCALHOST:";
}

void ConnectionNamesTest::attachName()
{
    QFETCH(QString, hostName);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, expected);

    QCOMPARE(firebirdAttachName(hostName, port, database), expected);
}

void ConnectionNamesTest::portFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<int>("expected");

    // Leading blanks and a leading sign are accepted. Trailing or inner blanks, a decimal point
    // and values past the 32-bit int range are rejected. The helper does no range check, so 0 and
    // -1 come back as values.
    QTest::newRow("digits") << "3306" << true << 3306;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("signed") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+3306" << true << 3306;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("digits then letters") << "3306a" << false << 0;
    QTest::newRow("leading blanks") << "  3306" << true << 3306;
    QTest::newRow("only blanks") << "   " << false << 0;
    QTest::newRow("blank inside") << "33 06" << false << 0;
    QTest::newRow("trailing blank") << "3306 " << false << 0;
    QTest::newRow("decimal point") << "3306.0" << false << 0;
    QTest::newRow("beyond 32 bits") << "4294967296" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void ConnectionNamesTest::portFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, isInteger);
    QFETCH(int, expected);

    // The global-scope prefix reaches the free function, which the member slot of the same name
    // would otherwise hide.
    const std::optional<int> port = ::portFromText(text);
    QCOMPARE(port.has_value(), isInteger);
    // The expected value only means something when the text parsed, so dereferencing is guarded by
    // isInteger and never touches an empty optional.
    if (isInteger)
        QCOMPARE(*port, expected);
}

QTEST_GUILESS_MAIN(ConnectionNamesTest)
#include "tst_connectionnames.moc"
