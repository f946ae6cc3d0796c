/*
 * Asks the file system whether names ignore letter case. It climbs to the deepest existing part of
 * a path and swaps the case of the nearest name that has letters. It then compares the two paths
 * by device and inode.
 */
#include "FolderLetterCase.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QString nearestExistingPath(const QString &path)
{
    QString candidate = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The climb stops at the root even if the root is missing.
    while (!QFileInfo::exists(candidate) && candidate != QDir::rootPath())
        candidate = QFileInfo(candidate).absolutePath();
    return candidate;
}

bool sameFile(const QString &first, const QString &second)
{
    struct stat a {};
    struct stat b {};
    // A path that stat cannot reach, as a swapped name usually is where case matters, gives false.
    if (::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString swapCase(const QString &name)
{
    QString swapped = name;
    for (QChar &c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

} // namespace

bool folderNamesIgnoreCase(const QString &path)
{
    // Ask the file system itself: the last name with letters on the path, written in the
    // other case, reaches the same file only where case is ignored.
    const QString existing = nearestExistingPath(path.isEmpty() ? QDir::rootPath() : path);
    QString prefix = existing;
    while (prefix != QDir::rootPath()) {
        const QFileInfo entry(prefix);
        const QString name = entry.fileName();
        // Names without letters are skipped. For "/home/User/123", "123" swaps to itself, so
        // "User" is tested as "/home/uSER".
        if (swapCase(name) != name) {
            const QString variant = QDir(entry.absolutePath()).filePath(swapCase(name));
            return sameFile(variant, prefix);
        }
        prefix = entry.absolutePath();
    }
    return false;
}
