#pragma once

#include <QString>
#include <functional>
#include <optional>

class DatabaseConnection;

// The window's fields that the connection test reads, as texts.
struct ConnectionFields
{
    QString server;
    QString database;
    QString user;
    QString password;
    QString port;
};

enum class DatabaseKind { Firebird, MySql };

// Message-box icons, with the flag values of the message box.
enum MessageIcon { IconStop = 16, IconInformation = 64 };

// Shows one message of the test to the user.
using ConnectionReport = std::function<void(const QString &text, MessageIcon icon)>;
// Gives the Firebird administrator's password, asked for when the Firebird test needs it.
using PasswordSource = std::function<QString()>;

// Opens a connection through `base` with the fields of the selected kind and reports
// the outcome. A successful connection stays open until the next test. The Firebird test
// logs in as the administrator "SYSDBA" with the password from `sysdbaPassword`.
void runConnectionTest(DatabaseConnection &base, DatabaseKind kind, const ConnectionFields &fields,
                       const PasswordSource &sysdbaPassword, const ConnectionReport &report);

// The port field as an integer: leading blanks, an optional sign and decimal digits.
std::optional<int> portFromText(const QString &text);
