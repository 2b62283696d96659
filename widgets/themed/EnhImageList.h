#pragma once

#include <QImage>
#include <vector>

namespace orv {

// A list of same-sized pictures, drawn by index.
struct TEnhImageList {
    int Width = 0;
    int Height = 0;
    std::vector<QImage> Images;
};

} // namespace orv
