#pragma once

#include <QString>

// Text form of the data exchanged with data-bound controls.
enum class CodePage { cCP_UTF16 };

// The parameters of the connection component, with their values at creation.
// Setting one only stores it for the next Connect.
struct ConnectionParameters
{
    // "firebird-2.1" or "mysql-5".
    QString Protocol = QStringLiteral("firebird-2.1");
    QString HostName;
    // 0 is the client's default port: 3050 for Firebird, 3306 for MySQL.
    int Port = 0;
    // Firebird: the database file as the server sees it; MySQL: the database name.
    QString Database;
    QString User;
    QString Password;
    // Empty: the protocol's own library names; "libmysql": the MySQL client; else a file name.
    QString LibLocation;
    QString Catalog;
    CodePage ControlsCodePage = CodePage::cCP_UTF16;
    bool LoginPrompt = false;
    bool SQLHourGlass = false;
};

// How long a connection attempt may wait for a server that accepted the TCP connection
// and does not answer, so that a dead server cannot freeze the window for minutes.
constexpr int kConnectTimeoutSeconds = 10;
