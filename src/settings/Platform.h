#pragma once

#include <QByteArray>
#include <QString>

// Facts about the platform the program runs on, kept in one place so that
// another platform changes only Platform.cpp and Windows1252.cpp.

// Folder of the running executable, ending with '/': the real path of
// /proc/self/exe as it was when the program started (an upgrade that replaces
// the executable later does not move it). Empty when it could not be settled;
// the settings file is then unusable, never looked for in the working folder.
QString executableFolder();

// The settings file: executableFolder() followed by "ini/com.ini".
QString settingsFilePath();

// File names are bytes; in text, bytes that are not UTF-8 are kept each as the
// lone surrogate U+DC80..U+DCFF, so that text -> bytes gives them back.
QString pathText(const QByteArray &bytes);
QByteArray pathBytes(QStringView text);

// A core file would hold the passwords the process has in memory.
void disableCoreDumps();

// Test seam: while set (non-empty), executableFolder() answers this folder
// instead (a '/' is appended when missing). Pass an empty string to clear.
void setExecutableFolderOverride(const QString &folder);

// Whether the file system holding `path` (or its nearest existing folder)
// treats names that differ only in letter case as the same name. Asked once per
// file system (device) and remembered; no folder is listed for it.
bool fileSystemIgnoresCase(const QString &path);

// Windows-1252 stands in for the ANSI code page.
// Every byte converts to exactly one character, the five bytes that the code
// page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) to U+0081 and so on, as
// Windows converts them; so bytes -> text -> bytes gives back the same bytes.
QString fromWindows1252(const QByteArray &bytes);

// Converts each UTF-16 code unit to one byte; a character the code page lacks
// becomes '?' (a valid surrogate pair becomes a single '?'). `lossless`, when
// given, tells whether every character had a byte of its own.
QByteArray toWindows1252(QStringView text, bool *lossless = nullptr);

// Whether every character of `text` has a Windows-1252 byte.
bool fitsWindows1252(QStringView text);
