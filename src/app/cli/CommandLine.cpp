/*
 * Parses the arguments into an Invocation, settles the absolute settings file path for the
 * commands that use one, and dispatches to show, set, import or test. Any CommandError or other
 * std::exception thrown along the way becomes one line on standard error and exit status 2. Help
 * and version never look for the settings file, so they work without an ini folder.
 */
#include "CommandLine.h"

#include "ConnectionTestCommand.h"
#include "Invocation.h"
#include "Output.h"
#include "SettingsCommands.h"

#include "FileReplacement.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString kUsage = QStringLiteral(
    "Uso: tavro_conf [--file ARQUIVO] COMANDO [ARGUMENTOS]\n"
    "Sem argumentos, abre a janela de configuração (precisa de uma tela).\n"
    "\n"
    "Comandos (sem tela, não abrem a janela):\n"
    "  show [--reveal] [--json]     mostra cada chave do com.ini como SEÇÃO/chave=valor,\n"
    "                               como a janela a carregaria; senhas como ********\n"
    "                               sem --reveal; --json dá um objeto JSON\n"
    "  set SEÇÃO/chave=valor ...    confere todos os pares e grava todos de uma vez;\n"
    "                               um par inválido não grava nada (saída 2)\n"
    "  import ARQUIVO               copia do ARQUIVO as chaves conhecidas que ele tem\n"
    "  test                         testa a conexão com o banco de dados gravado\n"
    "                               (saída 0 conectou, 1 falhou, 2 configuração incompleta)\n"
    "\n"
    "Opções:\n"
    "  --file ARQUIVO   usa ARQUIVO em vez do ini/com.ini ao lado do programa\n"
    "  -h, --help       mostra esta ajuda\n"
    "  --version        mostra a versão\n"
    "\n"
    "Erros (argumentos, pasta ini ausente, arquivo sem permissão) dão uma linha e saída 2.");

// lstat does not follow links, so a link whose target is gone still counts as present.
bool exists(const QString &path)
{
    struct stat status {};
    return ::lstat(pathBytes(path).constData(), &status) == 0;
}

// stat follows links, so a link that points to a folder counts as a folder.
bool isFolder(const QString &path)
{
    struct stat status {};
    return ::stat(pathBytes(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The settings file of the run, settled once before the command starts. The program never
// creates the ini folder, and a file that is there but cannot be read would read as
// defaults: both are errors rather than a quiet set of defaults.
QString settingsFileOf(const Invocation &invocation)
{
    // A relative --file is taken from the working directory, so --file x.ini run in /tmp becomes
    // /tmp/x.ini.
    const QString path = invocation.file.isEmpty() ? settingsFilePath()
                                                   : QFileInfo(invocation.file).absoluteFilePath();
    // A path that is still relative here means settingsFilePath() could not place the program's
    // folder.
    if (!QFileInfo(path).isAbsolute())
        throw CommandError(QStringLiteral("não foi possível achar a pasta do programa"));
    const QString folder = QFileInfo(path).absolutePath();
    if (!isFolder(folder))
        throw CommandError(QStringLiteral("a pasta %1 não existe").arg(folder));
    // A missing file passes, since it reads as defaults. Only a file that exists yet cannot be
    // read is an error.
    if (!readWholeFile(pathBytes(path)) && exists(path))
        throw CommandError(QStringLiteral("não foi possível ler %1").arg(path));
    return path;
}

int run(const Invocation &invocation)
{
    switch (invocation.command) {
    case Command::Help:
        printLine(kUsage);
        return ExitSuccess;
    case Command::Version:
        printLine(QStringLiteral("tavro_conf %1").arg(QStringLiteral(TAVRO_VERSION)));
        return ExitSuccess;
    case Command::Show:
        return showSettings(settingsFileOf(invocation), invocation.reveal, invocation.json);
    case Command::Set:
        return setSettings(settingsFileOf(invocation), invocation.operands);
    case Command::Import:
        // first() is safe here, because parseArguments has already required exactly one operand
        // for import.
        return importSettings(settingsFileOf(invocation), invocation.operands.first());
    case Command::Test:
        return testConnection(settingsFileOf(invocation));
    }
    // Reached only by a Command value outside the named cases.
    return ExitError;
}

} // namespace

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // File names are bytes: arguments keep bytes that are not UTF-8 (see pathText).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << pathText(QByteArray(argv[i]));
    try {
        return run(parseArguments(arguments));
    } catch (const CommandError &error) {
        printError(error.message());
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
    }
    return ExitError;
}
