#include "file_replacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxSymbolicLinkHops = 40;

std::function<bool(const QString &)> &beforeRenameHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

// Closes a descriptor when it leaves scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Follows symbolic links to the file that really holds the contents. The
// result may not exist yet.
std::optional<QByteArray> finalTarget(QByteArray path)
{
    for (int hop = 0; hop < kMaxSymbolicLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0)
            return errno == ENOENT ? std::optional<QByteArray>(path) : std::nullopt;
        if (!S_ISLNK(status.st_mode))
            return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return std::nullopt;
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    return std::nullopt;
}

// Reads to the end; the buffer is sized once from the file's size, so a file
// of several megabytes is not copied while it grows.
bool readAll(int fd, QByteArray *contents)
{
    struct stat status {};
    const qsizetype expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
    contents->resize(expected + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == contents->size())
            contents->resize(filled + std::max<qsizetype>(filled, 65536));
        const ssize_t count = ::read(fd, contents->data() + filled, contents->size() - filled);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += count;
    }
    contents->truncate(filled);
    return true;
}

bool writeAll(int fd, const QByteArray &contents)
{
    const char *data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, data, left);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += count;
        left -= count;
    }
    return true;
}

// Read-only is judged from the permission bits as well as from access():
// the owner's write bit stands for the Windows read-only attribute, which
// holds even for a user that the mode bits do not stop (root).
bool mayWriteExisting(const QByteArray &path, const struct stat &status)
{
    return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR)
        && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

struct OldFile
{
    bool exists = false;
    struct stat status {};
    QByteArray contents;
};

std::optional<OldFile> readOldFile(const QByteArray &path)
{
    OldFile old;
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? std::optional<OldFile>(old) : std::nullopt;
    old.exists = true;
    if (::fstat(fd.get(), &old.status) != 0 || !mayWriteExisting(path, old.status)
        || !readAll(fd.get(), &old.contents))
        return std::nullopt;
    return old;
}

QByteArray temporaryNamePrefix(const QByteArray &target)
{
    return "." + nameOf(target) + ".tmp-";
}

QByteArray temporaryPathFor(const QByteArray &target)
{
    const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    return folderOf(target) + '/' + temporaryNamePrefix(target) + suffix;
}

// Gives the temporary file the old file's mode and, as far as the rights
// allow, its owner: root keeps both owner and group; another user keeps the
// group when he belongs to it, and otherwise becomes the owner, as with any
// new file of his. The owner goes first: changing it clears set-id bits.
bool takeOverModeAndOwner(int fd, const struct stat &old)
{
    if (::geteuid() == 0) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            return false;
    } else if (old.st_gid != ::getegid()) {
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A temporary file is locked by the save that writes it for as long as that
// save runs, so one that can be locked was left by a save that died (killed,
// power lost) and is removed. Whoever wins the race for a file that was just
// created makes that other save fail cleanly at its rename; nothing is lost.
void removeAbandonedTemporaryFiles(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = temporaryNamePrefix(target);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (!QByteArray(entry->d_name).startsWith(prefix))
            continue;
        FileDescriptor fd(::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode)
            && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Creates a temporary file beside `target`, locked while it is being written;
// a new file gets the usual mode (0666 less the umask), a replacement the old
// file's mode and owner.
int createTemporaryFile(const QByteArray &target, const OldFile &old, QByteArray *temporaryPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporaryPath = temporaryPathFor(target);
        const int fd = ::open(temporaryPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (old.exists && !takeOverModeAndOwner(fd, old.status)))) {
            ::close(fd);
            ::unlink(temporaryPath->constData());
            return -1;
        }
        return fd;
    }
    return -1;
}

bool writeDurably(int fd, const QByteArray &contents)
{
    return writeAll(fd, contents) && ::fsync(fd) == 0;
}

void flushFolder(const QByteArray &folder)
{
    FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path)
{
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    QByteArray contents;
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || !readAll(fd.get(), &contents))
        return std::nullopt;
    return contents;
}

bool replaceFileContents(const QString &path, const std::function<QByteArray(const QByteArray &)> &edit)
{
    const std::optional<QByteArray> target = finalTarget(QFile::encodeName(path));
    if (!target)
        return false;
    const std::optional<OldFile> old = readOldFile(*target);
    if (!old)
        return false;
    const QByteArray contents = edit(old->contents);

    QByteArray temporaryPath;
    FileDescriptor temporary(createTemporaryFile(*target, *old, &temporaryPath));
    if (temporary.get() < 0)
        return false;
    // The lock is held until the rename is done.
    const bool stored = writeDurably(temporary.get(), contents)
        && (!beforeRenameHook() || beforeRenameHook()(QFile::decodeName(temporaryPath)))
        && ::rename(temporaryPath.constData(), target->constData()) == 0;
    if (!stored) {
        ::unlink(temporaryPath.constData());
        return false;
    }
    temporary.close();
    flushFolder(folderOf(*target));
    removeAbandonedTemporaryFiles(*target);
    return true;
}

void FileReplacementTesting::setBeforeRenameHook(std::function<bool(const QString &)> hook)
{
    beforeRenameHook() = std::move(hook);
}
