#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Who a child process runs as (needs root to switch): user, primary group and
// the other groups it belongs to.
struct Identity
{
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;
};

inline const Identity kNobodyIdentity{kNobody, kNoGroup, {}};

inline bool becomeIdentity(const Identity &who)
{
    return ::setgroups(who.groups.size(), who.groups.data()) == 0 && ::setresgid(who.group, who.group, who.group) == 0
        && ::setresuid(who.user, who.user, who.user) == 0;
}

inline QByteArray readToEnd(int fd)
{
    QByteArray text;
    char chunk[512];
    ssize_t count;
    while ((count = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, count);
    return text;
}

// A child process running `work` as `who`; what it returns comes back from
// finish(), which waits for it (stop() first ends it with SIGTERM).
class ChildAs
{
public:
    ChildAs(const Identity &who, const std::function<QString()> &work)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(channel[0]);
            QByteArray outcome = "could not switch user";
            if (becomeIdentity(who))
                outcome = work().toUtf8();
            const ssize_t written = ::write(channel[1], outcome.constData(), outcome.size());
            ::_exit(written == outcome.size() ? 0 : 1);
        }
        ::close(channel[1]);
        m_output = channel[0];
    }
    ~ChildAs()
    {
        if (m_pid > 0) {
            stop();
            finish();
        }
    }
    ChildAs(const ChildAs &) = delete;
    ChildAs &operator=(const ChildAs &) = delete;

    void stop() const
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
    }

    QString finish()
    {
        if (m_pid <= 0)
            return QStringLiteral("no child");
        const QByteArray outcome = readToEnd(m_output);
        ::close(m_output);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return QString::fromUtf8(outcome);
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

// Runs `work` in a child process with the rights of `who` and gives back the text it returned.
inline QString runAs(const Identity &who, const std::function<QString()> &work)
{
    return ChildAs(who, work).finish();
}

inline QString runAsNobody(const std::function<QString()> &work)
{
    return runAs(kNobodyIdentity, work);
}
