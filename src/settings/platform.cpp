#include "platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // Ask the file system itself: look up an existing name of the folder with
    // its letter case swapped, and see whether that finds the same file.
    const QString folder = nearestExistingFolder(path);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QString swapped = swappedCase(entry);
        if (swapped == entry)
            continue;
        const QDir dir(folder);
        return sameFile(dir.filePath(entry), dir.filePath(swapped));
    }
    return caseFoldingFileSystemType(folder);
}
