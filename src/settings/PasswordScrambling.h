#pragma once

#include <QString>

// The one scrambling buffer of the program: a length byte followed by up to
// 255 character bytes. Its contents between two uses have no meaning.
extern unsigned char bufSenha[256];

// The byte every character byte is XORed with. 0x88 keeps printable ASCII and
// the Windows-1252 letters (accented vowels, cedilla, capitals too) printable:
// ASCII lands on Windows-1252 symbols and letters, those letters on ASCII.
constexpr unsigned char kScramblingKey = 0x88;

// The most characters of a password that the buffer holds; the rest would be lost.
constexpr int kMaxPasswordLength = 255;

// Scrambles, or unscrambles, the database password: its first 255 characters
// are converted to Windows-1252 (the stand-in for the ANSI code page), each
// byte is XORed with kScramblingKey in bufSenha, and the bytes are converted
// back. Its own inverse for passwords that Windows-1252 holds.
QString EmbaralhaSenha(const QString &texto);

// Whether `password`, scrambled, written to com.ini, read back and
// unscrambled, comes back unchanged.
bool passwordSurvivesStorage(const QString &password);
