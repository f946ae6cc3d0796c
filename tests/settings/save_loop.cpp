// Saves every key of the schema into the settings file given as its argument,
// again and again, alternating between the "old" and the "new" value of each
// key, until it is killed. Says "saving" on standard output before it starts.

#include "SaveValues.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop <com.ini>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    std::printf("saving\n");
    std::fflush(stdout);
    for (SaveGeneration generation = SaveGeneration::New;;
         generation = generation == SaveGeneration::New ? SaveGeneration::Old : SaveGeneration::New) {
        for (const SettingKey &entry : programKeys())
            GravaIni(entry.section, entry.key, savedValue(entry.key, generation), path);
    }
}
