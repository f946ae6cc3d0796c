/*
 * Runs a piece of test code in a forked child that has become the user and group nobody, and
 * brings the text it returns back to the parent through a pipe.
 */
#pragma once

#include <QString>

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs `work` in a child process with the rights of `nobody` (needs root) and
// gives back the text it returned.
inline QString runAsNobody(const std::function<QString()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray outcome = "could not become nobody";
        // Extra groups are dropped and the group set before the user, because after setuid the
        // child could no longer change its group; any failed step leaves the refusal text as the
        // outcome.
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0)
            outcome = work().toUtf8();
        const ssize_t written = ::write(channel[1], outcome.constData(), outcome.size());
        ::_exit(written == outcome.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray outcome;
    char chunk[512];
    ssize_t count;
    while ((count = ::read(channel[0], chunk, sizeof chunk)) > 0)
        outcome.append(chunk, count);
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return QString::fromUtf8(outcome);
}
