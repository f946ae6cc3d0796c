#include "platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

QString &executableFolderOverride()
{
    static QString folder;
    return folder;
}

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
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/exe", resolved))
        return QString();
    const QString path = QFile::decodeName(resolved);
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString settingsFilePath()
{
    return executableFolder() + QStringLiteral("ini/com.ini");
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
