#pragma once

#include "SettingsSchema.h"

#include <QString>
#include <QVector>

// The two values a save alternates between for each key; each names its key,
// so a value that lands under another key shows.
enum class SaveGeneration { Old, New };

inline QString savedValue(const QString &key, SaveGeneration generation)
{
    return (generation == SaveGeneration::Old ? QStringLiteral("antigo ") : QStringLiteral("novo ç "))
        + key;
}

// The keys a save of the program writes: all but senha-sysdba.
inline QVector<SettingKey> programKeys()
{
    QVector<SettingKey> keys;
    for (const SettingKey &entry : settingsSchema()) {
        if (entry.writtenByProgram)
            keys << entry;
    }
    return keys;
}
