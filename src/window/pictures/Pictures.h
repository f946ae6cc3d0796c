#pragma once

#include <QIcon>

// The window's pictures, drawn for this program and kept in the resources under :/pictures.
// Each picture is one icon for the whole process, read when it is first drawn: a window
// that never shows a page never reads that page's pictures.
namespace Pictures {

QIcon picture(const char *name);

// 40 x 40, on the action buttons.
inline QIcon testConnection() { return picture("test-connection.svg"); }
inline QIcon confirm() { return picture("confirm.svg"); }
inline QIcon cancel() { return picture("cancel.svg"); }
// 40 x 40, on the main page buttons.
inline QIcon database() { return picture("database.svg"); }
inline QIcon features() { return picture("features.svg"); }
inline QIcon settings() { return picture("settings.svg"); }
// 32 x 32, on the four mail page buttons.
inline QIcon mailAccount() { return picture("mail-account.svg"); }
// 40 x 40, the decoration button of the database page.
inline QIcon server() { return picture("server.svg"); }
// 16 x 16, the button of the database field and of the folder fields.
inline QIcon magnifier() { return picture("magnifier.svg"); }
inline QIcon folder() { return picture("folder.svg"); }
// The program's icon, drawn at 256 x 256; the package renders its icons from it too.
inline QIcon application() { return picture("app-icon.svg"); }

} // namespace Pictures
