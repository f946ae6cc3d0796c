#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

QString &executableFolderOverride()
{
    static QString folder;
    return folder;
}

QString folderOfRunningExecutable()
{
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/exe", resolved))
        return QString();
    const QByteArray path(resolved);
    return pathText(path.left(path.lastIndexOf('/') + 1));
}

const QString &executableFolderAtStart()
{
    static const QString folder = folderOfRunningExecutable();
    return folder;
}

// Settled while the program starts, before an upgrade can replace the executable.
[[maybe_unused]] const bool g_executableFolderSettled = !executableFolderAtStart().isNull();

// The code point of the UTF-8 sequence at `data`, and its length; 0 when the
// bytes there are no valid, shortest UTF-8 sequence of a scalar value.
int utf8Sequence(const uchar *data, qsizetype available, char32_t *codePoint)
{
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const uchar lead = data[0];
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > available)
        return 0;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (data[i] & 0x3F);
    }
    if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

constexpr char16_t kEscapedByteBase = 0xDC00;

QString swappedCase(const QString &name)
{
    QString swapped = name;
    for (QChar &c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::lstat(QFile::encodeName(a).constData(), &first) == 0
        && ::lstat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString nearestExistingFolder(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.isDir()) {
        const QString parent = info.path();
        if (parent == info.filePath())
            return QStringLiteral("/");
        info = QFileInfo(parent);
    }
    return info.filePath();
}

// File systems that fold letter case for every folder, for folders that give
// no entry to try the question on.
bool caseFoldingFileSystemType(const QString &folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x4d44:     // FAT
    case 0x2011BAB0: // exFAT
    case 0x5346544e: // NTFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
        return true;
    default:
        return false;
    }
}

// Asks the file system itself, without listing any folder: a name on the way to
// `folder` is looked up again with its letter case swapped, in a parent that lies
// on the same file system, and the two must find the same file.
bool askFileSystemAboutCase(const QString &folder, dev_t device)
{
    QFileInfo child(folder);
    while (!child.isRoot()) {
        const QString parent = child.path();
        struct stat parentStatus {};
        if (::stat(QFile::encodeName(parent).constData(), &parentStatus) != 0
            || parentStatus.st_dev != device)
            break;
        const QString name = child.fileName();
        const QString swapped = swappedCase(name);
        if (swapped != name)
            return sameFile(child.filePath(), QDir(parent).filePath(swapped));
        child = QFileInfo(parent);
    }
    return caseFoldingFileSystemType(folder);
}

} // namespace

QString executableFolder()
{
    if (!executableFolderOverride().isEmpty())
        return executableFolderOverride();
    return executableFolderAtStart();
}

QString settingsFilePath()
{
    return executableFolder() + QStringLiteral("ini/com.ini");
}

QString pathText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = utf8Sequence(data + i, bytes.size() - i, &codePoint);
        if (length == 0) {
            text += QChar(char16_t(kEscapedByteBase + data[i]));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(char16_t(codePoint));
        }
        i += length;
    }
    return text;
}

QByteArray pathBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += char(unit);
            continue;
        }
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair && unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF) {
            bytes += char(unit - kEscapedByteBase);
            continue;
        }
        const QStringView character = text.mid(i, pair ? 2 : 1);
        bytes += character.toUtf8();
        i += pair ? 1 : 0;
    }
    return bytes;
}

void disableCoreDumps()
{
    const struct rlimit none {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    // Also for a core handler that ignores the limit (a pipe in core_pattern).
    ::prctl(PR_SET_DUMPABLE, 0);
}

void setExecutableFolderOverride(const QString &folder)
{
    QString &stored = executableFolderOverride();
    stored = folder;
    if (!stored.isEmpty() && !stored.endsWith(QLatin1Char('/')))
        stored += QLatin1Char('/');
}

bool fileSystemIgnoresCase(const QString &path)
{
    // One rule per file system, so the question is asked once for each and a key press in
    // a folder field costs a stat or two, however many files the folder holds.
    static QHash<dev_t, bool> answers;
    const QString folder = nearestExistingFolder(path);
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    const auto known = answers.constFind(status.st_dev);
    if (known != answers.constEnd())
        return *known;
    const bool ignores = askFileSystemAboutCase(folder, status.st_dev);
    answers.insert(status.st_dev, ignores);
    return ignores;
}
