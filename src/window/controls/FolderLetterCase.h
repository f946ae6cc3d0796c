#pragma once

#include <QString>

// Whether the file system holding `path` (or, when it does not exist yet, its nearest
// existing folder) finds a name regardless of letter case. Where nothing can tell, the
// answer is the platform's usual one: Linux file systems distinguish case.
bool folderNamesIgnoreCase(const QString &path);
