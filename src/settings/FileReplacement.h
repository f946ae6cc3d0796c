#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Paths here are bytes, absolute; a relative path is never used (reads see no
// file, replacements fail).
//
// Symbolic links: the file's folder may be shared with other people (group-
// writable), so the name may hold a link planted by one of them. A link is
// followed only when it and every folder on the way to its target belong to
// root or the effective user and nobody else may write them (a sticky folder
// may be shared: its entries can only be replaced by their owners, who are
// checked). Any other link counts as a file that cannot be read or written.
// Every check and use goes through the same descriptor, so a name swapped
// between two calls changes nothing.

// Settings files above this size are refused as unreadable: no real one comes near.
constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;

// How long a replacement waits for another replacement of the same file.
constexpr int kLockWaitMilliseconds = 3000;

// The whole contents of a file, read with one open-read-close; nothing when
// the file is missing, cannot be read, is larger than kMaxFileSize or sits
// behind an untrusted link.
std::optional<QByteArray> readWholeFile(const QByteArray &path);

// One replacement of a file's contents, so that the file on disk is at every
// instant either the whole old file or the whole new one.
//
// The constructor locks the file against other replacements by this program
// (a lock file beside it that only those who may write the folder can open;
// waiting at most kLockWaitMilliseconds) and reads the current contents. The
// lock is held until the object dies, so a read-modify-write in between loses
// no other save. commit() writes the new contents into an unnamed temporary
// file that has the final owner, group, permission bits, ACL and extended
// attributes before its first byte, syncs it, renames it over the file and
// syncs the folder: one temporary file, one sync, one rename, one folder sync.
// A missing file is created (mode 0660, less the umask or as the folder's
// default ACL says) when its folder exists; a folder is never created. A file
// without its owner's write bit counts as read-only, also for root.
// Temporary files that a replacement which died left in the folder are
// removed under the lock, when no other replacement can own them.
class FileReplacement
{
public:
    explicit FileReplacement(const QByteArray &path);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Whether the file could be locked and read and may be written.
    bool ready() const;
    // The contents before the replacement (empty for a missing file).
    const QByteArray &oldContents() const;

    // Stores `contents` (at most kMaxFileSize bytes); false when the file could not be replaced, and then
    // it is unchanged, unless only the last folder sync failed (the new
    // contents are in place but may not survive a power loss). Call once.
    bool commit(const QByteArray &contents);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A single replacement: contents = edit(old contents). False with the file
// unchanged when the file cannot be replaced.
bool replaceFileContents(const QByteArray &path, const std::function<QByteArray(const QByteArray &)> &edit);

namespace FileReplacementTesting {
// Called after the new contents are written and synced and before the
// rename, with the temporary file's path in the folder; returning false makes
// the replacement fail there. Pass an empty function to remove it.
void setBeforeRenameHook(std::function<bool(const QString &temporaryPath)> hook);
// Where the file system allows it the temporary file stays unnamed until it is
// complete; false makes every replacement use the named, private temporary
// file of file systems that do not (true again restores the usual choice).
void setUnnamedTemporaryFiles(bool allowed);
}
