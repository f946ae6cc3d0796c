#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the files renamed into a folder under one name while it lives: each durable
// replacement of a settings file ends with one such rename.
class RenameCounter
{
public:
    RenameCounter(const QString &folder, const QString &name) : m_name(QFile::encodeName(name))
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    }
    ~RenameCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RenameCounter(const RenameCounter &) = delete;
    RenameCounter &operator=(const RenameCounter &) = delete;

    bool watching() const { return m_fd >= 0; }

    // Renames onto the name seen so far; the events of a finished child are all queued.
    int renames()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t offset = 0; offset < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                if (event->len > 0 && m_name == event->name)
                    ++m_renames;
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_renames;
    }

private:
    int m_fd = -1;
    QByteArray m_name;
    int m_renames = 0;
};
