#pragma once

#include <QString>

// The two values a save alternates between for each key; each names its key,
// so a value that lands under another key shows.
enum class SaveGeneration { Old, New };

inline QString savedValue(const QString &key, SaveGeneration generation)
{
    return (generation == SaveGeneration::Old ? QStringLiteral("antigo ") : QStringLiteral("novo ç "))
        + key;
}
