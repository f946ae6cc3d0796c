/*
 * Switches only LC_CTYPE to C.UTF-8, and only when the current codeset is not already UTF-8.
 */
#include "CharacterType.h"

#include <QByteArray>
#include <clocale>
#include <langinfo.h>

void useUtf8CharacterType()
{
    const QByteArray codeset(nl_langinfo(CODESET));
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}
