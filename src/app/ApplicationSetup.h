#pragma once

class QLocale;

// The application title: the taskbar entry and the caption of the default error display.
extern const char *const kApplicationTitle;

// Title, style and translations of the running application, before the window is created.
void setUpApplication();

// Installs Qt's own translations for the locale, so that standard buttons speak its
// language. Returns false when Qt has none for it.
bool installQtTranslations(const QLocale &locale);
