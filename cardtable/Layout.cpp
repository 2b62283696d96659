#include "cardtable/Layout.h"

#include <cmath>

namespace orv {

int RoundHalfEven(double v)
{
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone
    // changed it; do not rely on that.
    const double floorV = std::floor(v);
    const double diff = v - floorV;
    double r;
    if (diff > 0.5)
        r = floorV + 1.0;
    else if (diff < 0.5)
        r = floorV;
    else
        r = std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
    return static_cast<int>(r);
}

int VirtualToPixel(int v, int cardSize, int baseSize, double scale, int offset)
{
    const double k = SmallCardStretch(cardSize, baseSize);
    double p = static_cast<double>(v) * k * cardSize / baseSize;
    p = p * scale + offset;
    return RoundHalfEven(p);
}

} // namespace orv
