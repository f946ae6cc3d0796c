#pragma once

class QLocale;

// The program's name on the desktop: its window class and its menu entry (tavro-config.desktop).
extern const char *const kDesktopName;

// Name, style and translations of the running application, before the window is created.
void setUpApplication();

// Installs Qt's own translations for the locale, so that standard buttons speak its
// language. Returns false when Qt has none for it.
bool installQtTranslations(const QLocale &locale);
