#pragma once

#include <QString>
#include <QStringList>

// The commands on the settings file `path` (absolute, settled at start). Each returns the
// exit status or throws CommandError (status 2) with its one line.

// Prints every key of the schema as the window would load it, "SECTION/key=value" per line
// or one JSON object; passwords as "********" unless `reveal`.
int showSettings(const QString &path, bool reveal, bool json);

// Checks every "SECTION/key=value" pair against the schema, then stores them all in one
// replacement; one bad pair stores none.
int setSettings(const QString &path, const QStringList &pairs);

// Copies every key of the schema that `sourcePath` holds, in one replacement.
int importSettings(const QString &path, const QString &sourcePath);
