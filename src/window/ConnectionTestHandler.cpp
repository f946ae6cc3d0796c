#include "Principal.h"

void Tfrmprincipal::AdvGlowButton1Click(QObject *)
{
}
