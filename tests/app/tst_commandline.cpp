// The command line of tavro_conf, run as a child process without a display against real
// files: help, version, show, set, import, the errors, and the window without a display.

#include "ProgramRun.h"
#include "RenameCounter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Path of the program under test, fixed at build time by the TAVRO_CONF_PATH macro; every run in
// this file starts it, except the two tests at the end that start a copy of it.
const QString kProgram = QStringLiteral(TAVRO_CONF_PATH);

// Reads a file from the test data folder named by CLI_TEST_DATA; a missing or unreadable fixture
// gives an empty array, so a comparison against it fails instead of stopping the test.
QByteArray fixture(const QString &name)
{
    // The macro must expand to a string literal, since it is joined with "/" at compile time
    // inside QStringLiteral.
    QFile file(QStringLiteral(CLI_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An absent file reads as an empty array, so comparing it with a non-empty fixture fails rather
// than crashing.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte went out; Truncate makes a shorter content replace
// a longer one completely.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A temporary folder with its ini folder; com.ini is used through --file.
class Workspace
{
public:
    // The settings file lives in ini/, and the "missing folder" rows of settingsFileErrors show
    // that a command fails when the file's folder does not exist, so the folder is made before any
    // run.
    Workspace() { QDir(m_dir.path()).mkdir(QStringLiteral("ini")); }

    // Joins with a slash; path(QString()) gives the folder itself with a trailing slash, which
    // commandsUseTheFileBesideTheExecutable uses as a working folder.
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QString iniFolder() const { return path(QStringLiteral("ini")); }
    QString settingsFile() const { return path(QStringLiteral("ini/com.ini")); }

    // Puts --file first so the program never touches the file beside its executable; the test's
    // arguments follow, so a case may still place options before or after the command.
    ProgramRun run(const QStringList &arguments) const
    {
        return runProgram(kProgram, QStringList{QStringLiteral("--file"), settingsFile()} + arguments);
    }

private:
    // Removed with all its contents when the Workspace goes away, so each test starts from an
    // empty folder.
    QTemporaryDir m_dir;
};

// An error: one line on standard error, naming the program, nothing on standard output,
// status 2, and no crash.
void expectError(const ProgramRun &run)
{
    // Checked first, so a crash is reported as a crash and not as a wrong exit code.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    // Exactly one line, so a message spread over several lines or followed by usage text fails
    // here.
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.err.startsWith(QLatin1String("tavro_conf: ")), qPrintable(run.err));
}

// The exit code and standard error go into the failure message, so a failed run shows why;
// standard output is left to the caller to compare.
void expectSuccess(const ProgramRun &run)
{
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0,
             qPrintable(QStringLiteral("status %1: %2").arg(run.exitCode).arg(run.err)));
    // A successful command must also leave standard error empty.
    QCOMPARE(run.err, QString());
}

} // namespace

// Each slot is a QtTest case; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpNamesEveryCommand_data();
    void helpNamesEveryCommand();
    void versionIsTheProjectVersion();
    void argumentErrors_data();
    void argumentErrors();
    void windowWithoutDisplaySaysSoInOneLine_data();
    void windowWithoutDisplaySaysSoInOneLine();

    void showPrintsEveryKeyAsLoaded_data();
    void showPrintsEveryKeyAsLoaded();
    void showJsonHoldsTheSameValuesInOrder();
    void showWithoutFileGivesTheDefaults();

    void setStoresEveryPairInOneReplacement();
    void setRefusesAnInvalidPairAndWritesNothing_data();
    void setRefusesAnInvalidPairAndWritesNothing();
    void setValuesReadBack_data();
    void setValuesReadBack();

    void importCopiesTheSchemaKeysOfATemplate();
    void importOfAFileWithoutSchemaKeysWritesNothing();
    void importErrorsLeaveTheFile_data();
    void importErrorsLeaveTheFile();

    void settingsFileErrors_data();
    void settingsFileErrors();
    void commandsUseTheFileBesideTheExecutable();
    void commandsWithoutIniFolderFailAndCreateNothing();
};

// Help must win over a command and over a --file path that does not exist, so in every row no
// settings file is read.
void TestCommandLine::helpNamesEveryCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("after a command") << QStringList{"set", "--help"};
    QTest::newRow("with --file") << QStringList{"--file", "/nowhere/com.ini", "--help"};
}

void TestCommandLine::helpNamesEveryCommand()
{
    QFETCH(QStringList, arguments);
    const ProgramRun run = runProgram(kProgram, arguments);
    expectSuccess(run);
    // The words include the placeholders exactly as help prints them; they are decoded as UTF-8
    // because some hold non-ASCII letters.
    for (const char *word : {"show", "--reveal", "--json", "set SEÇÃO/chave=valor", "import ARQUIVO",
                             "test", "--file ARQUIVO", "--help", "--version"})
        QVERIFY2(run.out.contains(QString::fromUtf8(word)), word);
}

void TestCommandLine::versionIsTheProjectVersion()
{
    const ProgramRun run = runProgram(kProgram, {QStringLiteral("--version")});
    expectSuccess(run);
    // The whole output is one line: the program name, a space, the version from the TAVRO_VERSION
    // macro and a newline.
    QCOMPARE(run.out, QStringLiteral("tavro_conf " TAVRO_VERSION "\n"));
}

// Each row gives the arguments and a text the single error line must contain; the rows holding
// "segredo" check that a value is replaced by an ellipsis.
void TestCommandLine::argumentErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown command") << QStringList{"mostra"} << "mostra";
    QTest::newRow("unknown option") << QStringList{"show", "--todas"} << "--todas";
    // --file with a path but no command: the message must contain the word "comando".
    QTest::newRow("--file without a command") << QStringList{"--file", "/tmp/com.ini"} << "comando";
    QTest::newRow("--file without a path") << QStringList{"show", "--file"} << "--file";
    QTest::newRow("--file twice") << QStringList{"--file", "a", "--file", "b", "show"} << "--file";
    QTest::newRow("show with an operand") << QStringList{"show", "BANCO/tipo"} << "BANCO/tipo";
    QTest::newRow("--json outside show") << QStringList{"test", "--json"} << "--json";
    // Commands that need operands, given none or too many, name the command itself.
    QTest::newRow("set without pairs") << QStringList{"set"} << "set";
    QTest::newRow("import without a file") << QStringList{"import"} << "import";
    QTest::newRow("import of two files") << QStringList{"import", "a.ini", "b.ini"} << "import";
    QTest::newRow("test with an operand") << QStringList{"test", "agora"} << "agora";
    // A pair given where none belongs is shown as its name followed by "=…", never with its value.
    QTest::newRow("pair given to show") << QStringList{"show", "BANCO/senha=segredo"} << "BANCO/senha=…";
    QTest::newRow("option with a value") << QStringList{"set", "--senha=segredo"} << "--senha=…";
}

void TestCommandLine::argumentErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const ProgramRun run = runProgram(kProgram, arguments);
    expectError(run);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    // A value given by mistake is never echoed: it may be a password.
    QVERIFY2(!run.err.contains(QLatin1String("segredo")), qPrintable(run.err));
}

void TestCommandLine::windowWithoutDisplaySaysSoInOneLine_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");

    // An empty variable means nothing is added to the environment without a display.
    QTest::newRow("no display named") << QString() << QString();
    // The display named is gone: Qt's platform plugin fails inside QApplication.
    QTest::newRow("display that is not there") << "DISPLAY" << ":8461";
    QTest::newRow("X11 chosen, no display") << "QT_QPA_PLATFORM" << "xcb";
}

void TestCommandLine::windowWithoutDisplaySaysSoInOneLine()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    // Guards the second row: if a server owned the X11 socket of display :8461, the program could
    // open its window there instead of failing.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X8461")));
    QProcessEnvironment environment = environmentWithoutDisplay();
    if (!variable.isEmpty())
        environment.insert(variable, value);

    // No arguments at all, so the program tries to open its window.
    const ProgramRun run = runProgram(kProgram, {}, environment);

    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // Exit code 1 here, unlike the 2 that every argument error gives.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.errLines(),
             QStringList{QStringLiteral("tavro_conf: nenhuma tela disponível para abrir a janela; "
                                        "sem tela, use um comando (tavro_conf --help)")});
}

// Placing --reveal before the command must give the same output as placing it after.
void TestCommandLine::showPrintsEveryKeyAsLoaded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("passwords hidden") << QStringList{"show"} << "shown.txt";
    QTest::newRow("--reveal") << QStringList{"show", "--reveal"} << "shown-revealed.txt";
    QTest::newRow("--reveal before the command") << QStringList{"--reveal", "show"} << "shown-revealed.txt";
}

void TestCommandLine::showPrintsEveryKeyAsLoaded()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    Workspace workspace;
    // The file is written from the fixture, so output and file can both be compared byte for byte.
    QVERIFY(writeBytes(workspace.settingsFile(), fixture(QStringLiteral("shown.ini"))));

    const ProgramRun run = workspace.run(arguments);

    expectSuccess(run);
    QCOMPARE(run.out, QString::fromUtf8(fixture(expected)));
    // show must leave the file exactly as it was.
    QCOMPARE(readBytes(workspace.settingsFile()), fixture(QStringLiteral("shown.ini")));
}

void TestCommandLine::showJsonHoldsTheSameValuesInOrder()
{
    Workspace workspace;
    QVERIFY(writeBytes(workspace.settingsFile(), fixture(QStringLiteral("shown.ini"))));

    // Runs twice: once without --reveal, once with it, comparing the plain and JSON output each
    // time.
    for (const QString &reveal : {QString(), QStringLiteral("--reveal")}) {
        QStringList options{QStringLiteral("show")};
        if (!reveal.isEmpty())
            options << reveal;
        // The plain run happens first; the next line then appends --json to the same list in
        // place.
        const ProgramRun lines = workspace.run(options);
        const ProgramRun json = workspace.run(options << QStringLiteral("--json"));
        expectSuccess(json);

        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject object = document.object();
        // As many members as plain lines, so each plain line stands for exactly one key.
        QCOMPARE(object.size(), lines.outLines().size());
        // One member per line of the object's text, in the order of the plain output.
        QStringList jsonNames;
        // mid(1, size) skips the opening brace line and takes one line per member; the text
        // between the first and second double quote is the name, as in a line "BANCO/tipo":
        // "Firebird", giving BANCO/tipo.
        for (const QString &line : json.outLines().mid(1, object.size()))
            jsonNames << line.section(QLatin1Char('"'), 1, 1);
        QStringList names;
        for (const QString &line : lines.outLines()) {
            // The name is the text before the first '='; section with start 1 keeps everything
            // after it, so "Email/Assunto=a=b=c" gives the value "a=b=c".
            const QString name = line.section(QLatin1Char('='), 0, 0);
            names << name;
            // toString only returns the text for a JSON string, so every value must be stored as a
            // string.
            QCOMPARE(object.value(name).toString(), line.section(QLatin1Char('='), 1));
        }
        // Order is compared from the text because QJsonObject keeps its members sorted by name,
        // losing the order in which they were printed.
        QCOMPARE(jsonNames, names);
    }
}

void TestCommandLine::showWithoutFileGivesTheDefaults()
{
    Workspace workspace;
    // No file is written first, so show must fall back to the defaults.
    const ProgramRun run = workspace.run({QStringLiteral("show")});
    expectSuccess(run);
    const QStringList lines = run.outLines();
    // The literals are ASCII, so fromLatin1 suffices; the backslashes are doubled for C++.
    for (const char *line : {"BANCO/999-002=127.0.0.1", "BANCO/999-003=C:\\Morvanta\\Server\\bd\\BASE.FDB",
                             "BANCO/tipo=Firebird", "BANCO/senha=", "OPERACIONAIS/ver_deb=2",
                             "OPERACIONAIS/aju-usu=", "Email/SSLFin=N", "Email/Mensagem="})
        QVERIFY2(lines.contains(QString::fromLatin1(line)), line);
    // Showing the defaults must not create the file.
    QVERIFY(!QFile::exists(workspace.settingsFile()));
}

void TestCommandLine::setStoresEveryPairInOneReplacement()
{
    Workspace workspace;
    QVERIFY(writeBytes(workspace.settingsFile(), fixture(QStringLiteral("before-set.ini"))));
    RenameCounter renames(workspace.iniFolder(), QStringLiteral("com.ini"));
    // Without a working watch a count of 0 would prove nothing, so the watch must be up before the
    // run.
    QVERIFY(renames.watching());

    const ProgramRun run = workspace.run(
        {QStringLiteral("set"), QStringLiteral("BANCO/999-002=LOCALHOST"), QStringLiteral("banco/TIPO=MySQL"),
         QStringLiteral("BANCO/senha=segredo"), QStringLiteral("BANCO/porta=3306"),
         QStringLiteral("OPERACIONAIS/tmp-blk=00:30:00"), QStringLiteral("Email/SSLFin=S"),
         QStringLiteral("Email/PortFin=587"), QStringLiteral("Email/Pass=novo"),
         QStringLiteral("IMAGENS/img-002=/srv/imagens/clientes"), QStringLiteral("Email/Assunto=  Nota  ")});

    expectSuccess(run);
    QCOMPARE(run.out, QString());
    // Names in the schema's spelling, the password scrambled, the mail password in clear,
    // every other line as it was, a missing section added at the end.
    QCOMPARE(readBytes(workspace.settingsFile()), fixture(QStringLiteral("after-set.ini")));
    // Ten pairs, yet the file is replaced once.
    QCOMPARE(renames.renames(), 1);
    // Hidden entries are listed too, so a leftover temporary file, even a dot file, fails the
    // test.
    QCOMPARE(QDir(workspace.iniFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("com.ini")});
}

// Each row gives one bad pair and a text the error must contain; a malformed pair is named by
// position, "par 2", because it comes second among set's operands, after Email/Host.
void TestCommandLine::setRefusesAnInvalidPairAndWritesNothing_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("named");

    QTest::newRow("no equals sign") << "BANCO/porta" << "par 2";
    QTest::newRow("no section") << "porta=3306" << "par 2";
    QTest::newRow("unknown key") << "BANCO/senha_sysdba=x" << "BANCO/senha_sysdba";
    // The line break is a carriage return inside the value.
    QTest::newRow("SYSDBA password with a line break") << "BANCO/senha-sysdba=a\rb" << "BANCO/senha-sysdba";
    QTest::newRow("key of another section") << "OPERACIONAIS/porta=3306" << "OPERACIONAIS/porta";
    QTest::newRow("flag 3") << "OPERACIONAIS/ver_deb=3" << "OPERACIONAIS/ver_deb";
    QTest::newRow("flag empty") << "OPERACIONAIS/blk-app=" << "OPERACIONAIS/blk-app";
    QTest::newRow("flag 01") << "OPERACIONAIS/lan_mcc=01" << "OPERACIONAIS/lan_mcc";
    QTest::newRow("secure flag lower case") << "Email/SSLCot=s" << "Email/SSLCot";
    QTest::newRow("secure flag 1") << "Email/SSL=1" << "Email/SSL";
    QTest::newRow("port 65536") << "BANCO/porta=65536" << "BANCO/porta";
    QTest::newRow("port negative") << "Email/Port=-1" << "Email/Port";
    QTest::newRow("port with letters") << "Email/PortOrc=25a" << "Email/PortOrc";
    QTest::newRow("port with a blank") << "Email/PortCot= 25" << "Email/PortCot";
    QTest::newRow("kind in lower case") << "BANCO/tipo=mysql" << "BANCO/tipo";
    QTest::newRow("kind empty") << "BANCO/tipo=" << "BANCO/tipo";
    QTest::newRow("idle hour 24") << "OPERACIONAIS/tmp-blk=24:00:00" << "OPERACIONAIS/tmp-blk";
    QTest::newRow("idle minute 60") << "OPERACIONAIS/tmp-blk=00:60:00" << "OPERACIONAIS/tmp-blk";
    QTest::newRow("idle one-digit hour") << "OPERACIONAIS/tmp-blk=1:00:00" << "OPERACIONAIS/tmp-blk";
    // The mask with blanks in place of digits is refused like any other invalid time.
    QTest::newRow("idle empty mask") << "OPERACIONAIS/tmp-blk=  :  :  " << "OPERACIONAIS/tmp-blk";
    QTest::newRow("deletion level of two") << "OPERACIONAIS/aju-usu=12" << "OPERACIONAIS/aju-usu";
    QTest::newRow("line break") << "Email/Mensagem=linha 1\nlinha 2" << "Email/Mensagem";
    QTest::newRow("password that would not load back") << "BANCO/senha=Łódź-secreta" << "BANCO/senha";
    // 256 characters, one over the limit; the message must name the limit 255.
    QTest::newRow("password over 255 characters") << "BANCO/senha=" + QString(256, QLatin1Char('x')) << "255";
}

void TestCommandLine::setRefusesAnInvalidPairAndWritesNothing()
{
    QFETCH(QString, pair);
    QFETCH(QString, named);
    Workspace workspace;
    const QByteArray before = fixture(QStringLiteral("before-set.ini"));
    QVERIFY(writeBytes(workspace.settingsFile(), before));

    // Valid pairs before and after the bad one are not written either.
    const ProgramRun run = workspace.run({QStringLiteral("set"), QStringLiteral("Email/Host=smtp.novo.com.br"),
                                          pair, QStringLiteral("IMAGENS/img-001=/srv/imagens")});

    expectError(run);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    // The message names the pair, never its value: it may be a password.
    const QString value = pair.section(QLatin1Char('='), 1);
    // A value of three characters or fewer, such as "x", "3" or the empty one, could occur in any
    // message, and an empty value is contained in every string, so only longer values are checked;
    // "  :  :  " has eight and is checked.
    if (value.size() > 3)
        QVERIFY2(!run.err.contains(value), qPrintable(run.err));
    // Not a byte of the file may change, and the folder must still hold com.ini alone.
    QCOMPARE(readBytes(workspace.settingsFile()), before);
    QCOMPARE(QDir(workspace.iniFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("com.ini")});
}

// Each row gives a pair and the exact line show --reveal must then print.
void TestCommandLine::setValuesReadBack_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("shown");

    // Together with the refused 65536 and -1, these fix the accepted port range at 0 to 65535.
    QTest::newRow("port 0") << "BANCO/porta=0" << "BANCO/porta=0";
    QTest::newRow("port 65535") << "Email/PortOrc=65535" << "Email/PortOrc=65535";
    // An empty port is accepted and read back as empty.
    QTest::newRow("port left unset") << "Email/PortFin=" << "Email/PortFin=";
    QTest::newRow("idle time at the day's end") << "OPERACIONAIS/tmp-blk=23:59:59" << "OPERACIONAIS/tmp-blk=23:59:59";
    QTest::newRow("deletion level accented") << "OPERACIONAIS/aju-usu=é" << "OPERACIONAIS/aju-usu=é";
    QTest::newRow("deletion level cleared") << "OPERACIONAIS/aju-usu=" << "OPERACIONAIS/aju-usu=";
    QTest::newRow("password with accents") << "BANCO/senha=Conceição 2018" << "BANCO/senha=Conceição 2018";
    QTest::newRow("password emptied") << "BANCO/senha=" << "BANCO/senha=";
    QTest::newRow("password of 255 characters") << "BANCO/senha=" + QString(255, QLatin1Char('x'))
                                                << "BANCO/senha=" + QString(255, QLatin1Char('x'));
    QTest::newRow("value with equals signs") << "Email/Assunto=a=b=c" << "Email/Assunto=a=b=c";
    QTest::newRow("value in quotation marks") << "Email/User=\"ana\"" << "Email/User=\"ana\"";
    QTest::newRow("character Windows-1252 lacks") << "Email/Assunto=東京" << "Email/Assunto=東京";
    // Names in any letter case are accepted, and shown in the schema's spelling.
    QTest::newRow("names in other letter case") << "email/sslfin=S" << "Email/SSLFin=S";
    QTest::newRow("SYSDBA password, stored in clear") << "BANCO/senha-sysdba=chave nova" << "BANCO/senha-sysdba=chave nova";
}

// A set followed by show --reveal on the same file; the expected line must be one whole line of
// the output.
void TestCommandLine::setValuesReadBack()
{
    QFETCH(QString, pair);
    QFETCH(QString, shown);
    Workspace workspace;
    QVERIFY(writeBytes(workspace.settingsFile(), fixture(QStringLiteral("before-set.ini"))));

    // Both pairs run in the same workspace, so the value read back is the one set just wrote.
    expectSuccess(workspace.run({QStringLiteral("set"), pair}));
    const ProgramRun show = workspace.run({QStringLiteral("show"), QStringLiteral("--reveal")});

    expectSuccess(show);
    QVERIFY2(show.outLines().contains(shown), qPrintable(show.out));
}

void TestCommandLine::importCopiesTheSchemaKeysOfATemplate()
{
    Workspace workspace;
    QVERIFY(writeBytes(workspace.settingsFile(), fixture(QStringLiteral("before-import.ini"))));
    // The template is UTF-16; keys outside the schema, or in another section, stay behind.
    const QString templateFile = workspace.path(QStringLiteral("modelo.ini"));
    QVERIFY(writeBytes(templateFile, fixture(QStringLiteral("template-utf16.ini"))));
    RenameCounter renames(workspace.iniFolder(), QStringLiteral("com.ini"));

    const ProgramRun run = workspace.run({QStringLiteral("import"), templateFile});

    expectSuccess(run);
    // The message counts the imported keys and names the template by the path it was given.
    QCOMPARE(run.outLines(), QStringList{QStringLiteral("9 chave(s) importada(s) de %1").arg(templateFile)});
    QCOMPARE(readBytes(workspace.settingsFile()), fixture(QStringLiteral("after-import.ini")));
    QCOMPARE(renames.renames(), 1);
    // The template must be left as it was read.
    QCOMPARE(readBytes(templateFile), fixture(QStringLiteral("template-utf16.ini")));
}

// Both keys lie outside the schema: LOCAL is no known section, and porta in Email is a key of
// another section.
void TestCommandLine::importOfAFileWithoutSchemaKeysWritesNothing()
{
    Workspace workspace;
    const QByteArray before = fixture(QStringLiteral("before-import.ini"));
    QVERIFY(writeBytes(workspace.settingsFile(), before));
    const QString other = workspace.path(QStringLiteral("outro.ini"));
    QVERIFY(writeBytes(other, "[LOCAL]\r\nimpressora=HP\r\n[Email]\r\nporta=1\r\n"));
    RenameCounter renames(workspace.iniFolder(), QStringLiteral("com.ini"));

    const ProgramRun run = workspace.run({QStringLiteral("import"), other});

    expectSuccess(run);
    QCOMPARE(run.outLines(), QStringList{QStringLiteral("0 chave(s) importada(s) de %1").arg(other)});
    QCOMPARE(readBytes(workspace.settingsFile()), before);
    // No replacement at all, not just a rewrite with the same bytes.
    QCOMPARE(renames.renames(), 0);
}

// Three sources that cannot be read as a template: absent, a folder and a FIFO.
void TestCommandLine::importErrorsLeaveTheFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("missing template") << "nao-existe.ini";
    QTest::newRow("template is a folder") << "pasta";
    QTest::newRow("template is a pipe") << "fila";
}

void TestCommandLine::importErrorsLeaveTheFile()
{
    QFETCH(QString, source);
    Workspace workspace;
    const QByteArray before = fixture(QStringLiteral("before-import.ini"));
    QVERIFY(writeBytes(workspace.settingsFile(), before));
    // The folder and the FIFO are made in every row, whichever source the row uses.
    QVERIFY(QDir().mkdir(workspace.path(QStringLiteral("pasta"))));
    // Opening a FIFO for reading blocks until a writer opens it, and nothing writes to this one,
    // so the program must not simply open and read it.
    QCOMPARE(::mkfifo(QFile::encodeName(workspace.path(QStringLiteral("fila"))).constData(), 0600), 0);

    const ProgramRun run = workspace.run({QStringLiteral("import"), workspace.path(source)});

    expectError(run);
    // The error names the template by its full path.
    QVERIFY2(run.err.contains(workspace.path(source)), qPrintable(run.err));
    QCOMPARE(readBytes(workspace.settingsFile()), before);
}

// Rows are the product of problems and commands, keeping the read-only problem only for set: seven
// rows, named like "read-only file, set".
void TestCommandLine::settingsFileErrors_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("command");

    const QStringList commands[] = {{"show"}, {"set", "Email/Host=smtp"}, {"test"}};
    for (const char *problem : {"read-only file", "com.ini is a folder", "missing folder"}) {
        for (const QStringList &command : commands) {
            if (QLatin1String(problem) == QLatin1String("read-only file") && command.first() != QLatin1String("set"))
                continue;
            QTest::addRow("%s, %s", problem, qPrintable(command.first()))
                << QString::fromLatin1(problem) << command;
        }
    }
}

void TestCommandLine::settingsFileErrors()
{
    QFETCH(QString, problem);
    QFETCH(QStringList, command);
    Workspace workspace;
    QString settingsFile = workspace.settingsFile();
    const QByteArray before = fixture(QStringLiteral("before-set.ini"));
    if (problem == QLatin1String("read-only file")) {
        QVERIFY(writeBytes(settingsFile, before));
        // Mode 0444 leaves the file readable but not writable.
        QCOMPARE(::chmod(QFile::encodeName(settingsFile).constData(), 0444), 0);
    } else if (problem == QLatin1String("com.ini is a folder")) {
        QVERIFY(QDir().mkdir(settingsFile));
    } else {
        // Points --file into a folder that is never made.
        settingsFile = workspace.path(QStringLiteral("sem-pasta/com.ini"));
    }

    // Started directly instead of through workspace.run, since the file path depends on the row.
    const ProgramRun run = runProgram(kProgram, QStringList{QStringLiteral("--file"), settingsFile} + command);

    expectError(run);
    // The message must name com.ini or the missing folder.
    QVERIFY2(run.err.contains(QFileInfo(settingsFile).fileName()) || run.err.contains(QLatin1String("sem-pasta")),
             qPrintable(run.err));
    if (problem == QLatin1String("read-only file"))
        QCOMPARE(readBytes(settingsFile), before);
    // Checked in every row: no command may create the missing folder.
    QVERIFY(!QFile::exists(workspace.path(QStringLiteral("sem-pasta"))));
}

// The program finds ini/com.ini beside its own file, not in the working folder.
void TestCommandLine::commandsUseTheFileBesideTheExecutable()
{
    // A copy of the program in a folder of its own, started from another working folder.
    QTemporaryDir programFolder;
    const QString program = programFolder.filePath(QStringLiteral("tavro_conf"));
    QVERIFY(QFile::copy(kProgram, program));
    QVERIFY(QDir(programFolder.path()).mkdir(QStringLiteral("ini")));
    const QString settingsFile = programFolder.filePath(QStringLiteral("ini/com.ini"));
    Workspace elsewhere;

    expectSuccess(runProgram(program, {QStringLiteral("set"), QStringLiteral("OPERACIONAIS/usa-nfe=1")},
                             environmentWithoutDisplay(), elsewhere.path(QString())));
    // set on an absent file creates it holding only the given pair, with CRLF line ends.
    QCOMPARE(readBytes(settingsFile), QByteArray("[OPERACIONAIS]\r\nusa-nfe=1\r\n"));

    const ProgramRun show = runProgram(program, {QStringLiteral("show")}, environmentWithoutDisplay(),
                                       elsewhere.path(QString()));
    expectSuccess(show);
    QVERIFY(show.outLines().contains(QStringLiteral("OPERACIONAIS/usa-nfe=1")));
    // Nothing is written in the working folder's ini folder.
    QVERIFY(!QFile::exists(elsewhere.settingsFile()));
}

// A copy of the program with no ini folder beside it.
void TestCommandLine::commandsWithoutIniFolderFailAndCreateNothing()
{
    QTemporaryDir programFolder;
    const QString program = programFolder.filePath(QStringLiteral("tavro_conf"));
    QVERIFY(QFile::copy(kProgram, program));

    // Import is given the program file itself, an existing file, so the only failure left is the
    // missing folder, which must be reported before the template is read.
    for (const QStringList &command : {QStringList{"show"}, QStringList{"set", "OPERACIONAIS/usa-nfe=1"},
                                       QStringList{"import", program}, QStringList{"test"}}) {
        const ProgramRun run = runProgram(program, command);
        expectError(run);
        // The exact message, naming the program's folder followed by /ini.
        QCOMPARE(run.err, QStringLiteral("tavro_conf: a pasta %1/ini não existe\n").arg(programFolder.path()));
    }
    // Afterwards the folder still holds only the copy of the program.
    QCOMPARE(QDir(programFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("tavro_conf")});
}

// The test process itself needs no GUI application; every window attempt happens in the child.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
