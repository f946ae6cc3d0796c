#pragma once

#include <QString>

// Which client library a connection goes through.
enum class DatabaseClient { Firebird, MySql };

// What one connection is opened with.
struct ConnectionParameters
{
    DatabaseClient client = DatabaseClient::Firebird;
    // Server name or address; empty for a local Firebird attach.
    QString host;
    // 0 is the client's default port: 3050 for Firebird, 3306 for MySQL.
    int port = 0;
    // Firebird: the database file as the server sees it; MySQL: the database name.
    QString database;
    QString user;
    QString password;
};

// How long a client may wait on one read from a server that accepted the TCP connection
// and does not answer. The whole attempt is bounded by the caller's deadline.
constexpr int kClientTimeoutSeconds = 10;
