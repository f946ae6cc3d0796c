#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The whole contents of a file, read with one open-read-close; nothing when
// the file is missing or cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path);

// Replaces the contents of the file at `path` by edit(old contents) so that
// the file on disk is at every instant either the whole old file or the whole
// new one: the new text goes into a temporary file in the same folder, is
// flushed to disk and renamed over the old file, and the folder is flushed.
// A symbolic link is written through to its target; the new file keeps the
// old one's permission bits and owner. A missing file is created when its
// folder exists; a folder is never created. Returns false, with the file
// unchanged and no temporary file left, when the new contents cannot be stored:
// missing folder, read-only or unreadable file, no permission, full disk.
// Temporary files that a replacement which died (killed, power lost) left in
// the folder are removed by the next replacement that succeeds there.
bool replaceFileContents(const QString &path, const std::function<QByteArray(const QByteArray &)> &edit);

namespace FileReplacementTesting {
// Called after the temporary file is written and flushed and before the
// rename, with the temporary file's path; returning false makes the
// replacement fail there. Pass an empty function to remove it.
void setBeforeRenameHook(std::function<bool(const QString &temporaryPath)> hook);
}
