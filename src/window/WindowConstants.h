#pragma once

#include <QString>

// Texts the window's rules share, each written once.
namespace WindowText {
// The server name that makes this computer the database server ("Servidor").
inline const QString LocalServer = QStringLiteral("LOCALHOST");
// The database path that choosing Firebird or "Estação" puts into the field; the read
// default of 999-003 differs from it in letter case.
inline const QString DefaultFirebirdDatabase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");
// The caption of every message box of the window.
inline const QString Attention = QStringLiteral("Atenção");
}
