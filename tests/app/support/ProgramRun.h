/*
 * Runs a program as a child process, waits for it and collects its exit code and status, its
 * output decoded as UTF-8, and the time it took. By default the environment has no display
 * variables, the working folder is "/" and the wait is 60 s.
 */
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

// tavro_conf run as a child process, as an installer's script runs it: with no display in
// its environment unless a test gives one.
struct ProgramRun
{
    // These defaults remain when the program failed to start or ran past the timeout.
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
    qint64 elapsedMs = 0;

    // Blank lines and the trailing newline are dropped.
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, so that no platform choice from the test's own environment reaches
    // the child.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &environment = environmentWithoutDisplay(),
                             const QString &workingFolder = QStringLiteral("/"), int timeoutMs = 60000)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    ProgramRun run;
    QElapsedTimer clock;
    clock.start();
    process.start();
    // On failure or timeout the child is killed and an empty run is returned: its output is
    // dropped and elapsedMs stays 0.
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.elapsedMs = clock.elapsed();
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
