#pragma once

// Turns the pixels of one picture by an angle into another, in 16.16 fixed point and
// without interpolation: the card back editor's quarter turn.

#include <functional>
#include <vector>

#include <QImage>
#include <QString>

namespace orv {

// The start of each row's pixels.
std::vector<uchar*> GetScanLines(QImage& Bitmap);

// Rotates Source (converted to Target's pixel format first) by Angle radians about
// (OriginX, OriginY) into Target; with y pointing down a positive angle turns
// clockwise. Each source pixel also lands on its target's left neighbour, which closes
// the gaps the integer mapping leaves; target pixels no source pixel reaches keep
// their values. Monochrome and 15-bit targets are refused with their message (through
// ShowMessage, a message box when none is given) and left unchanged; an 8-bit target
// receives palette indices and keeps its own palette.
void RotateBitmap(int OriginX, int OriginY, const QImage& Source, double Angle, QImage& Target,
                  const std::function<void(const QString&)>& ShowMessage = {});

}  // namespace orv
