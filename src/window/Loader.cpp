#include "Principal.h"

void Tfrmprincipal::FormShow(QObject *)
{
}
