#pragma once

// Makes the C library's character type UTF-8 when the environment left it at another
// character set (a session without a locale is plain ASCII). The Firebird client converts
// UTF-8 file names through it, and file names with accents must reach the disk as the
// UTF-8 that the rest of the program uses for them.
void useUtf8CharacterType();
