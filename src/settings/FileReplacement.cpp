#include "FileReplacement.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kMaxSymbolicLinkHops = 40;
constexpr int kLockPollMilliseconds = 10;
constexpr int kTemporaryNameAttempts = 100;
// The file holds passwords: a new one is never for others, whatever the umask.
constexpr mode_t kNewFileMode = 0660;
constexpr mode_t kPrivateMode = 0600;
const char kAccessAclAttribute[] = "system.posix_acl_access";

std::function<bool(const QString &)> &beforeRenameHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

bool &unnamedTemporaryFilesAllowed()
{
    static bool allowed = true;
    return allowed;
}

// Closes a descriptor when it leaves scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        FileDescriptor old(std::exchange(m_fd, std::exchange(other.m_fd, -1)));
        return *this;
    }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and says whether the kernel reported no error (a late write error shows here).
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

bool ownedByTrustedUser(const struct stat &status)
{
    return status.st_uid == 0 || status.st_uid == ::geteuid();
}

// Where a link leads and what it names; the folder is a path-only descriptor.
struct Target
{
    FileDescriptor folder;
    QByteArray name;
    // The folder may be written by others, but is sticky: only the owner of an
    // entry may replace it.
    bool sharedFolder = false;
};

// A folder on the way to a link's target may change only by its owner's hand.
bool trustFolder(Target *target)
{
    struct stat status {};
    if (::fstat(target->folder.get(), &status) != 0 || !S_ISDIR(status.st_mode) || !ownedByTrustedUser(status))
        return false;
    target->sharedFolder = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !target->sharedFolder || (status.st_mode & S_ISVTX);
}

// The text of a link that root or the effective user made, read through the
// descriptor that was checked.
std::optional<QByteArray> trustedLinkText(int link, const struct stat &status, int *hops)
{
    if (++*hops > kMaxSymbolicLinkHops || !ownedByTrustedUser(status))
        return std::nullopt;
    QByteArray text(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length <= 0 || length >= text.size())
        return std::nullopt;
    text.truncate(length);
    return text;
}

// Walks from `name` in `folder` to the entry that holds the contents, one
// component at a time without following anything on its own.
std::optional<Target> resolveTarget(int folder, const QByteArray &name)
{
    Target target{FileDescriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0)), {}};
    QList<QByteArray> pending{name};
    int hops = 0;
    while (!pending.isEmpty()) {
        const QByteArray component = pending.takeFirst();
        if (component.isEmpty() || component == ".") {
            if (pending.isEmpty())
                return std::nullopt; // a folder, not a file
            continue;
        }
        FileDescriptor entry(::openat(target.folder.get(), component.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!entry.valid() || ::fstat(entry.get(), &status) != 0) {
            if (errno != ENOENT || !pending.isEmpty())
                return std::nullopt;
            target.name = component;
            return target;
        }
        if (S_ISLNK(status.st_mode)) {
            const std::optional<QByteArray> text = trustedLinkText(entry.get(), status, &hops);
            if (!text)
                return std::nullopt;
            if (text->startsWith('/'))
                target.folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!target.folder.valid() || !trustFolder(&target))
                return std::nullopt;
            pending = text->split('/') + pending;
            continue;
        }
        if (pending.isEmpty()) {
            // In a shared sticky folder anybody may have put the file there first.
            if (target.sharedFolder && !ownedByTrustedUser(status))
                return std::nullopt;
            target.name = component;
            return target;
        }
        if (!S_ISDIR(status.st_mode))
            return std::nullopt;
        target.folder = std::move(entry);
        if (!trustFolder(&target))
            return std::nullopt;
    }
    return std::nullopt;
}

// A relative path never names the file, nor one that ends in a slash.
bool namesAFile(const QByteArray &path)
{
    return path.startsWith('/') && !nameOf(path).isEmpty();
}

// Opens the folder of a path that names a file.
FileDescriptor openFolderOf(const QByteArray &path)
{
    if (!namesAFile(path))
        return FileDescriptor();
    return FileDescriptor(::open(folderOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Reads a regular file of at most kMaxFileSize bytes to its end; the buffer
// is sized once from the file's size.
bool readRegularFile(int fd, QByteArray *contents)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxFileSize)
        return false;
    contents->resize(status.st_size + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == contents->size()) {
            if (filled > kMaxFileSize)
                return false; // grew while being read
            contents->resize(std::min<qsizetype>(filled * 2, kMaxFileSize + 1));
        }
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
    return filled <= kMaxFileSize;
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

// Read-only is judged from the permission bits as well as from the access
// check: the owner's write bit stands for the Windows read-only attribute,
// which holds even for a user that the mode bits do not stop (root).
bool mayWriteExisting(int fd, const struct stat &status)
{
    return (status.st_mode & S_IWUSR)
        && ::faccessat(AT_FDCWD, descriptorPath(fd).constData(), W_OK, AT_EACCESS) == 0;
}

QByteArray lockNameOf(const QByteArray &name)
{
    return "." + name + ".lock";
}

QByteArray temporaryNamePrefix(const QByteArray &name)
{
    return "." + name + ".tmp-";
}

QByteArray randomTemporaryName(const QByteArray &name)
{
    return temporaryNamePrefix(name) + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Takes the lock of replacements of `name`: a file beside it, opened by those
// who may write the folder only (others are refused by its mode), and removed
// again by its holder. A file whose name was removed while we waited for it
// is left for the one that has the name now.
FileDescriptor lockReplacements(int folder, const QByteArray &name)
{
    const QByteArray lockName = lockNameOf(name);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
    for (;;) {
        FileDescriptor lock(::openat(folder, lockName.constData(),
                                     O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kNewFileMode));
        struct stat held {};
        if (!lock.valid() || ::fstat(lock.get(), &held) != 0 || !S_ISREG(held.st_mode))
            return FileDescriptor();
        if (held.st_mode & S_IRWXO)
            ::fchmod(lock.get(), held.st_mode & 0770); // a lock file others could open and hold
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
            struct stat named {};
            if (::fstatat(folder, lockName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
                && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
                return lock;
        } else if (errno != EWOULDBLOCK) {
            return FileDescriptor();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return FileDescriptor();
        lock = FileDescriptor();
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMilliseconds));
    }
}

// Temporary files of `name` are named only while their save holds the lock, so
// under the lock every one of them was left by a save that died.
void removeAbandonedTemporaryFiles(int folder, const QByteArray &name)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const QByteArray prefix = temporaryNamePrefix(name);
    while (const dirent *entry = ::readdir(dir)) {
        struct stat status {};
        if (QByteArray(entry->d_name).startsWith(prefix)
            && ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Copies the ACL and the other extended attributes. An ACL inherited from
// the folder's default ACL is not the old file's and goes; attributes the
// user may not set (trusted.*, security labels) stay behind, the ACL may not.
bool copyExtendedAttributes(int from, int to)
{
    if (::fremovexattr(to, kAccessAclAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP)
        return false;
    const ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize < 0)
        return errno == EOPNOTSUPP;
    QByteArray names(listSize, '\0');
    if (::flistxattr(from, names.data(), names.size()) != listSize)
        return false;
    for (const QByteArray &attribute : names.split('\0')) {
        if (attribute.isEmpty())
            continue;
        const ssize_t valueSize = ::fgetxattr(from, attribute.constData(), nullptr, 0);
        QByteArray value(std::max<ssize_t>(valueSize, 0), '\0');
        const bool copied = valueSize >= 0
            && ::fgetxattr(from, attribute.constData(), value.data(), value.size()) == valueSize
            && ::fsetxattr(to, attribute.constData(), value.constData(), value.size(), 0) == 0;
        if (!copied && attribute == kAccessAclAttribute)
            return false;
    }
    return true;
}

// Gives the new file the old one's owner as far as the rights allow: root
// keeps owner and group; another user keeps the group when he belongs to it,
// and otherwise becomes the owner, as with any new file of his. Then the
// extended attributes and the mode (the owner goes first: changing it clears
// set-id bits).
bool takeOverAttributes(int fd, int old, const struct stat &oldStatus)
{
    if (::geteuid() == 0) {
        if (::fchown(fd, oldStatus.st_uid, oldStatus.st_gid) != 0)
            return false;
    } else if (oldStatus.st_gid != ::getegid()) {
        ::fchown(fd, static_cast<uid_t>(-1), oldStatus.st_gid);
    }
    return copyExtendedAttributes(old, fd) && ::fchmod(fd, oldStatus.st_mode & 07777) == 0;
}

mode_t currentUmask()
{
    FileDescriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    QByteArray text;
    if (status.valid() && readRegularFile(status.get(), &text))
        for (const QByteArray &line : text.split('\n'))
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

// The new contents on their way: unnamed until complete where the file
// system allows it, else named and private from the start.
struct TemporaryFile
{
    FileDescriptor fd;
    QByteArray name; // empty while unnamed

    // Gives an unnamed file its name, beside the file it replaces.
    bool linkInto(int folder, const QByteArray &targetName)
    {
        for (int attempt = 0; name.isEmpty() && attempt < kTemporaryNameAttempts; ++attempt) {
            const QByteArray candidate = randomTemporaryName(targetName);
            if (::linkat(AT_FDCWD, descriptorPath(fd.get()).constData(), folder, candidate.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                name = candidate;
            else if (errno != EEXIST)
                return false;
        }
        return !name.isEmpty();
    }
};

std::optional<TemporaryFile> createTemporaryFile(int folder, const QByteArray &targetName, bool replacing)
{
    TemporaryFile temporary;
    if (unnamedTemporaryFilesAllowed()) {
        // Unnamed, nobody can open it: a new file gets its final mode (and the
        // folder's default ACL) at once.
        temporary.fd = FileDescriptor(
            ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, replacing ? kPrivateMode : kNewFileMode));
        if (temporary.fd.valid())
            return temporary;
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return std::nullopt;
    }
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const QByteArray candidate = randomTemporaryName(targetName);
        temporary.fd = FileDescriptor(::openat(folder, candidate.constData(),
                                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode));
        if (temporary.fd.valid()) {
            temporary.name = candidate;
            if (!replacing && ::fchmod(temporary.fd.get(), kNewFileMode & ~currentUmask()) != 0) {
                ::unlinkat(folder, candidate.constData(), 0);
                return std::nullopt;
            }
            return temporary;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

struct FileReplacement::State
{
    FileDescriptor folder; // of the path given, where the lock and leftovers are
    QByteArray name;
    FileDescriptor lock;
    std::optional<Target> target;
    FileDescriptor oldFile;
    struct stat oldStatus {};
    QByteArray oldContents;
    bool ready = false;
    bool committed = false;

    bool prepare(const QByteArray &path);
    bool store(const QByteArray &contents);
};

bool FileReplacement::State::prepare(const QByteArray &path)
{
    folder = openFolderOf(path);
    name = nameOf(path);
    if (!folder.valid())
        return false;
    lock = lockReplacements(folder.get(), name);
    if (!lock.valid())
        return false;
    target = resolveTarget(folder.get(), name);
    if (!target)
        return false;
    oldFile = FileDescriptor(::openat(target->folder.get(), target->name.constData(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!oldFile.valid())
        return errno == ENOENT;
    return ::fstat(oldFile.get(), &oldStatus) == 0 && mayWriteExisting(oldFile.get(), oldStatus)
        && readRegularFile(oldFile.get(), &oldContents);
}

bool FileReplacement::State::store(const QByteArray &contents)
{
    const int targetFolder = target->folder.get();
    FileDescriptor syncedFolder(::openat(targetFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::optional<TemporaryFile> temporary = createTemporaryFile(targetFolder, target->name, oldFile.valid());
    if (!syncedFolder.valid() || !temporary)
        return false;
    const int fd = temporary->fd.get();
    struct stat finalStatus {};
    const bool written = (!oldFile.valid() || takeOverAttributes(fd, oldFile.get(), oldStatus))
        && ::fstat(fd, &finalStatus) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0
        // Writing cleared set-id bits for a user without CAP_FSETID; they come back.
        && ::fchmod(fd, finalStatus.st_mode & 07777) == 0 && temporary->linkInto(targetFolder, target->name)
        && (!beforeRenameHook() || beforeRenameHook()(QString::fromLocal8Bit(descriptorPath(fd))))
        && temporary->fd.close()
        && ::renameat(targetFolder, temporary->name.constData(), targetFolder, target->name.constData()) == 0;
    if (!written) {
        if (!temporary->name.isEmpty())
            ::unlinkat(targetFolder, temporary->name.constData(), 0);
        return false;
    }
    removeAbandonedTemporaryFiles(folder.get(), name);
    return ::fsync(syncedFolder.get()) == 0;
}

FileReplacement::FileReplacement(const QByteArray &path) : m_state(std::make_unique<State>())
{
    m_state->ready = m_state->prepare(path);
}

FileReplacement::~FileReplacement()
{
    if (m_state->lock.valid())
        ::unlinkat(m_state->folder.get(), lockNameOf(m_state->name).constData(), 0);
}

bool FileReplacement::ready() const
{
    return m_state->ready;
}

const QByteArray &FileReplacement::oldContents() const
{
    return m_state->oldContents;
}

bool FileReplacement::commit(const QByteArray &contents)
{
    // A file that the next read would refuse is not written either.
    if (!m_state->ready || std::exchange(m_state->committed, true) || contents.size() > kMaxFileSize)
        return false;
    return m_state->store(contents);
}

// Non-blocking, so that a FIFO in the file's place cannot hang the program.
constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

std::optional<QByteArray> readWholeFile(const QByteArray &path)
{
    if (!namesAFile(path))
        return std::nullopt;
    // The usual entry, anything but a link, opens at once, its folder found as openFolderOf()
    // finds it; only a link (refused by O_NOFOLLOW) is walked and checked first.
    FileDescriptor fd(::open(path.constData(), kReadFlags));
    if (!fd.valid() && errno == ELOOP) {
        const FileDescriptor folder = openFolderOf(path);
        const std::optional<Target> target =
            folder.valid() ? resolveTarget(folder.get(), nameOf(path)) : std::nullopt;
        if (!target)
            return std::nullopt;
        fd = FileDescriptor(::openat(target->folder.get(), target->name.constData(), kReadFlags));
    }
    QByteArray contents;
    if (!fd.valid() || !readRegularFile(fd.get(), &contents))
        return std::nullopt;
    return contents;
}

bool replaceFileContents(const QByteArray &path, const std::function<QByteArray(const QByteArray &)> &edit)
{
    FileReplacement replacement(path);
    return replacement.ready() && replacement.commit(edit(replacement.oldContents()));
}

void FileReplacementTesting::setBeforeRenameHook(std::function<bool(const QString &)> hook)
{
    beforeRenameHook() = std::move(hook);
}

void FileReplacementTesting::setUnnamedTemporaryFiles(bool allowed)
{
    unnamedTemporaryFilesAllowed() = allowed;
}
