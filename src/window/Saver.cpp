#include "Principal.h"

void Tfrmprincipal::AdvGlowButton2Click(QObject *)
{
}
