// Says "ready", then writes the value of a line of standard input as BANCO/tipo
// into the program's own settings file and prints the outcome and what reads back.

#include "Platform.h"
#include "SettingsFile.h"

#include <iostream>
#include <string>

int main()
{
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    const QString path = settingsFilePath();
    try {
        GravaIni(QStringLiteral("BANCO"), QStringLiteral("tipo"), QString::fromStdString(line), path);
        std::cout << "stored ";
    } catch (const EIniFileException &e) {
        std::cout << e.what() << ' ';
    }
    std::cout << LeInistr(path, QStringLiteral("BANCO"), QStringLiteral("tipo"), QStringLiteral("padrão")).toStdString()
              << std::endl;
    return 0;
}
