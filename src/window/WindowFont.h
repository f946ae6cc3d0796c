#pragma once

#include <QFont>
#include <QStringList>

// The window's design font is Tahoma 8 pt at 96 dpi, that is 11 pixels. Tahoma comes from
// the fonts-wine package, whose files lie outside the system's font path; where they are
// missing a close sans-serif stands in.

// Registers the Tahoma files with the application once; true when Tahoma is available.
// Needs a QGuiApplication.
bool installWindowFonts();

// The font family in use: Tahoma when installed, otherwise the stand-in.
QString windowFontFamily();

// The installed sans-serif family that stands in for Tahoma.
QString standInFamily();

// The window's font at a pixel size (11 for the design's 8 pt), regular or bold.
QFont windowFont(int pixelSize = 11, bool bold = false);

// Where the Tahoma files are looked for.
QStringList tahomaFiles();

// Makes a font the application's while it lives, then gives the application its font back.
// Controls made meanwhile under a parent in that font are made in it, instead of being made
// in the application's font and changed at once: one font change, with its new text layout,
// for every control of a window.
class ApplicationFontWhileBuilding
{
public:
    explicit ApplicationFontWhileBuilding(const QFont &font);
    ~ApplicationFontWhileBuilding();
    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding &) = delete;
    ApplicationFontWhileBuilding &operator=(const ApplicationFontWhileBuilding &) = delete;

private:
    QFont m_applicationFont;
};
