#pragma once

namespace orv {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 12.5 -> 12).
int RoundHalfEven(double v);

// The pixel position of a virtual coordinate (units of a 71 x 96 card):
// round(v * k * cardSize / baseSize * scale + offset), where k = 1.05 for cards
// smaller than the virtual card (small cards are spaced a little wider).
int VirtualToPixel(int v, int cardSize, int baseSize, double scale, int offset);

// The stretch factor of the virtual-to-pixel rule for a card size.
inline double SmallCardStretch(int cardSize, int baseSize) { return cardSize < baseSize ? 1.05 : 1.0; }

} // namespace orv
