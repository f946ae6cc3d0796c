#pragma once

#include <QString>

// A host name that cannot be looked up: a DNS label holds at most 63 characters, so the C
// library refuses this name at once, without asking any name server.
inline QString unresolvableHost()
{
    return QStringLiteral("servidor-") + QString(64, QLatin1Char('x')) + QStringLiteral(".invalid");
}
