#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

enum class Command { Help, Version, Show, Set, Import, Test };

// What the arguments ask for.
struct Invocation
{
    Command command = Command::Help;
    QString file;         // --file, as given; empty: the com.ini beside the executable
    bool reveal = false;  // show: passwords in clear
    bool json = false;    // show: one JSON object
    QStringList operands; // set: the pairs; import: the one file
};

// Exit statuses of the command line.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitError = 2 };

// A command that cannot run as asked (bad arguments, no ini folder, an unreadable file):
// its message is the one line the user gets, and the status is ExitError.
class CommandError : public std::runtime_error
{
public:
    explicit CommandError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The arguments after the program's name; at least one. Throws CommandError for arguments
// that do not form a command.
Invocation parseArguments(const QStringList &arguments);
