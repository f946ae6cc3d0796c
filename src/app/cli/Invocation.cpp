/*
 * Turns the argument list into an Invocation in one pass. Options may stand anywhere, the first
 * plain word is the command and the words after it are its operands. Help and version are checked
 * first and win over everything. After the pass, the options and operand count are checked against
 * the command. Any problem throws CommandError with a message that never shows text after an "=".
 */
#include "Invocation.h"

#include <optional>

namespace {

const QString kFileOption = QStringLiteral("--file");

// An argument as an error names it: up to its "=", since what follows may be a password.
QString named(const QString &argument)
{
    // For example "--token=secret" is named "--token=…", while an argument without "=" is shown
    // whole.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    return equals < 0 ? argument : argument.left(equals) + QStringLiteral("=…");
}

std::optional<Command> commandNamed(const QString &word)
{
    if (word == QLatin1String("show"))
        return Command::Show;
    if (word == QLatin1String("set"))
        return Command::Set;
    if (word == QLatin1String("import"))
        return Command::Import;
    if (word == QLatin1String("test"))
        return Command::Test;
    return std::nullopt;
}

void checkOperands(const Invocation &invocation)
{
    const qsizetype count = invocation.operands.size();
    switch (invocation.command) {
    case Command::Set:
        if (count == 0)
            throw CommandError(QStringLiteral("set precisa de ao menos um par SEÇÃO/chave=valor"));
        return;
    case Command::Import:
        if (count != 1)
            throw CommandError(QStringLiteral("import precisa de exatamente um arquivo"));
        return;
    case Command::Show:
    case Command::Test:
        if (count != 0)
            throw CommandError(QStringLiteral("argumento inesperado: %1").arg(named(invocation.operands.first())));
        return;
    case Command::Help:
    case Command::Version:
        return;
    }
}

void checkOptions(const Invocation &invocation)
{
    if ((invocation.reveal || invocation.json) && invocation.command != Command::Show)
        throw CommandError(QStringLiteral("--reveal e --json valem só para show"));
}

} // namespace

Invocation parseArguments(const QStringList &arguments)
{
    Invocation invocation;
    // Help and the version answer whatever else was given.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        invocation.command = Command::Help;
        return invocation;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        invocation.command = Command::Version;
        return invocation;
    }
    std::optional<Command> command;
    bool fileGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Both "--file PATH" and "--file=PATH" are accepted; the separate form takes the next
        // argument even when it starts with "-".
        if (argument == kFileOption || argument.startsWith(kFileOption + QLatin1Char('='))) {
            if (fileGiven)
                throw CommandError(QStringLiteral("--file foi dado mais de uma vez"));
            // Guards the ++i below, so a trailing --file never reads past the end of the list.
            if (argument == kFileOption && i + 1 == arguments.size())
                throw CommandError(QStringLiteral("--file precisa do caminho de um arquivo"));
            invocation.file = argument == kFileOption ? arguments.at(++i) : argument.mid(kFileOption.size() + 1);
            // Rejects "--file=" and an empty separate argument alike.
            if (invocation.file.isEmpty())
                throw CommandError(QStringLiteral("--file precisa do caminho de um arquivo"));
            fileGiven = true;
        } else if (argument == QLatin1String("--reveal")) {
            invocation.reveal = true;
        } else if (argument == QLatin1String("--json")) {
            invocation.json = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            throw CommandError(QStringLiteral("opção desconhecida: %1 (veja tavro_conf --help)").arg(named(argument)));
        } else if (!command) {
            command = commandNamed(argument);
            if (!command)
                throw CommandError(QStringLiteral("comando desconhecido: %1 (veja tavro_conf --help)").arg(named(argument)));
        } else {
            invocation.operands << argument;
        }
    }
    if (!command)
        throw CommandError(QStringLiteral("falta o comando (veja tavro_conf --help)"));
    invocation.command = *command;
    // Options are checked before operands, so "test --json extra" reports the --json misuse rather
    // than the extra word.
    checkOptions(invocation);
    checkOperands(invocation);
    return invocation;
}
