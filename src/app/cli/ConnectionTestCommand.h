#pragma once

#include <QString>

// Runs the window's connection test on the values stored in the settings file `path`, as
// a load would put them into the fields, and prints the window's message; after a failure
// a second line gives the client library's cause. Returns 0 connected, 1 failed, 2 when
// the settings are incomplete (a MySQL field empty).
int testConnection(const QString &path);
