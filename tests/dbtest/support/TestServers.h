#pragma once

#include <QMap>
#include <QString>

// The private Firebird and MariaDB servers that the test set-up started, as described
// by the file it wrote (path in the environment variable TAVRO_TEST_SERVERS).
class TestServers
{
public:
    // Reads the description; an empty `error()` means it was found and complete.
    TestServers();
    QString error() const { return m_error; }

    // The SYSDBA password that the set-up gave the Firebird server.
    static QString sysdbaPassword();

    int firebirdPort() const { return value("FIREBIRD_PORT").toInt(); }
    // Databases that the server attaches over TCP.
    QString firebirdDatabase() const { return value("FIREBIRD_DATABASE"); }
    QString firebirdAccentedDatabase() const { return value("FIREBIRD_ACCENTED_DATABASE"); }
    // A database that only local attaches open, so the server holds no lock on it.
    QString firebirdLocalDatabase() const { return value("FIREBIRD_LOCAL_DATABASE"); }
    QString firebirdLocalAccentedDatabase() const
    {
        return value("FIREBIRD_LOCAL_ACCENTED_DATABASE");
    }

    int mysqlPort() const { return value("MYSQL_PORT").toInt(); }
    QString mysqlUser() const { return value("MYSQL_USER"); }
    QString mysqlPassword() const { return value("MYSQL_PASSWORD"); }
    QString mysqlDatabase() const { return value("MYSQL_DATABASE"); }
    QString mysqlAccentedDatabase() const { return value("MYSQL_ACCENTED_DATABASE"); }

    // Connections open on each server as the server itself counts them: Firebird
    // attachments of this process to the test database, MariaDB sessions of the test user.
    // -1 when the server could not be asked. MariaDB ends a closed session a moment after
    // the client has gone, so its count is compared with QTRY_COMPARE.
    int firebirdAttachmentsOfThisProcess() const;
    int mysqlSessionsOfTestUser() const;

    // Ends this process's attachments on the Firebird server from the server's side.
    bool dropFirebirdAttachmentsOfThisProcess() const;

private:
    QString value(const char *key) const { return m_values.value(QString::fromLatin1(key)); }
    QString runFirebirdSql(const QString &sql) const;

    QMap<QString, QString> m_values;
    QString m_error;
};
