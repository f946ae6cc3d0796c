#pragma once

#include <QColor>
#include <QRgb>
#include <QString>
#include <QtGlobal>

// Pixel checks of rendered controls and pictures.

// An opaque pixel within `tolerance` of the expected colour in each channel.
inline bool near(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance
           && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
           && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255;
}

// A colour as a failure message shows it.
inline QString describe(QRgb colour)
{
    return QColor::fromRgba(colour).name(QColor::HexArgb);
}
