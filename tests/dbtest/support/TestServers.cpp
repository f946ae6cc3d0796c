/*
 * Loads the test servers' description, a file of KEY=VALUE lines named by TAVRO_TEST_SERVERS, into
 * m_values. It collects one sentence per absent or empty required key into m_error. The server
 * queries run a command-line client, either isql-fb over TCP as SYSDBA or mariadb over the socket,
 * with the SQL written to its standard input. They read the last number of the output, so any
 * failure to run or parse becomes -1.
 */
#include "TestServers.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace {

const char *const kRequiredKeys[] = {
    "FIREBIRD_PORT", "FIREBIRD_DATABASE", "FIREBIRD_ACCENTED_DATABASE", "FIREBIRD_LOCAL_DATABASE",
    "FIREBIRD_LOCAL_ACCENTED_DATABASE",     "MYSQL_PORT", "MYSQL_SOCKET", "MYSQL_USER", "MYSQL_PASSWORD", "MYSQL_DATABASE",
    "MYSQL_ACCENTED_DATABASE",
};

// Yields an empty string on a start failure, a run over 30 s, a crash or a nonzero exit, which
// lastNumberIn turns into -1.
QString runTool(const QString &program, const QStringList &arguments, const QString &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int lastNumberIn(const QString &output)
{
    // Matches trailing digits of the trimmed output: COUNT 3 followed by a newline gives 3, while
    // output ending in text gives -1.
    const QRegularExpression number(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch match = number.match(output.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

TestServers::TestServers()
{
    const QString path = qEnvironmentVariable("TAVRO_TEST_SERVERS");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("No test server description at '%1': run the tests through ctest")
                      .arg(path);
        return;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Splits at the first '=', so a value may itself hold '='. equals > 0 skips lines without
        // '=' and lines with an empty key, and a repeated key keeps its last value.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            m_values.insert(line.left(equals), line.mid(equals + 1));
    }
    // A key counts as missing when its value is empty, so KEY= with nothing after it is reported
    // too.
    for (const char *key : kRequiredKeys) {
        if (value(key).isEmpty())
            m_error += QStringLiteral("%1 missing from %2. ").arg(QString::fromLatin1(key), path);
    }
}

QString TestServers::sysdbaPassword()
{
    return QStringLiteral(TAVRO_TEST_SYSDBA_PASSWORD);
}

QString TestServers::runFirebirdSql(const QString &sql) const
{
    const QString database =
        QStringLiteral("127.0.0.1/%1:%2").arg(firebirdPort()).arg(firebirdDatabase());
    return runTool(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                    QStringLiteral("-password"), sysdbaPassword(), database},
                   sql);
}

int TestServers::firebirdAttachmentsOfThisProcess() const
{
    // mon$remote_pid holds the client process's id, so only this test process's attachments to the
    // database of runFirebirdSql are counted; isql's own attachment has another pid.
    const QString sql = QStringLiteral("set list on; select count(*) from mon$attachments "
                                       "where mon$remote_pid = %1;")
                            .arg(QCoreApplication::applicationPid());
    return lastNumberIn(runFirebirdSql(sql));
}

bool TestServers::dropFirebirdAttachmentsOfThisProcess() const
{
    const QString sql = QStringLiteral("delete from mon$attachments where mon$remote_pid = %1; "
                                       "commit; set list on; select 0 from rdb$database;")
                            .arg(QCoreApplication::applicationPid());
    // True only when the output ends in the 0 of the final select.
    return lastNumberIn(runFirebirdSql(sql)) == 0;
}

int TestServers::mysqlSessionsOfTestUser() const
{
    const QString sql = QStringLiteral("select count(*) from information_schema.processlist "
                                       "where user = '%1';")
                            .arg(mysqlUser());
    // -N drops the column header, so the output is the count alone; --no-defaults keeps option
    // files out of the connection.
    return lastNumberIn(runTool(QStringLiteral("mariadb"),
                                {QStringLiteral("--no-defaults"),
                                 QStringLiteral("--socket=") + value("MYSQL_SOCKET"),
                                 QStringLiteral("-u"), value("MYSQL_ADMIN_USER"),
                                 QStringLiteral("-N")},
                                sql));
}
