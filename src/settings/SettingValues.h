#pragma once

#include "SettingsSchema.h"

#include <QString>

// Values of the schema's keys as they travel outside the window (the command line): what a
// load makes of a stored value, what a given value must look like, and how it is stored.

// The value as the window would load it: flags and the database kind as the window reads
// them ("0" reads as off, so as "2"), the database password unscrambled, any other text as stored.
QString loadedValue(const SettingKey &key, const QString &storedValue);

// Empty when `value` may be stored under `key`; otherwise what the value must look like,
// in Portuguese. Flags "1"/"2", secure flags "S"/"N", ports 0 to 65535 or empty, the database
// kind "Firebird"/"MySQL", the idle time a valid time "HH:MM:SS", the deletion level at most
// one character, the database password only when it loads back unchanged; no value may hold
// a line break, which would cut it, or text that is not valid Unicode.
QString valueProblem(const SettingKey &key, const QString &value);

// The text stored for a value given in clear (the database password scrambled).
QString storedValue(const SettingKey &key, const QString &value);

// Whether the key holds a password, shown only when asked for.
bool holdsPassword(const SettingKey &key);

// The Firebird administrator's password for the connection test, from BANCO/senha-sysdba of
// the settings file `path`; the usual one when the key is missing. Neither the window nor
// a save writes it.
QString sysdbaPassword(const QString &path);
