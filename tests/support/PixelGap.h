#pragma once

// How far two pictures are apart: the largest difference of one colour channel over an
// area, for pictures that should look the same but come from different resampling.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace orv::test {

inline int largestChannelGap(const QImage& A, const QImage& B, const QRect& Area) {
  int worst = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x) {
      const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  return worst;
}

}  // namespace orv::test
