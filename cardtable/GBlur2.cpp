/*
 * Blurs an image with a Gaussian by running one kernel along each row and then along each column
 * of the row result, which costs far less than a square kernel. GaussianBlur builds the kernel
 * once, and BlurLine applies it to one contiguous line at a time, using a scratch buffer that the
 * caller owns.
 */
#include "cardtable/GBlur2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

void MakeGaussianKernel(TKernel& Kernel, double Radius, int MaxData, int Granularity)
{
    Kernel.Weights.fill(0.0f);
    // Written as a negated test so that a NaN radius also gets the identity kernel, and the
    // division by Radius below never sees zero.
    if (!(Radius > 0.0) || MaxData <= 0) {
        Kernel.Size = 0;
        Kernel.weight(0) = 1.0f;
        return;
    }
    constexpr int M = TKernel::MaxKernelSize;
    for (int j = -M; j <= M; ++j) {
        const double t = j / Radius;
        Kernel.weight(j) = static_cast<float>(std::exp(-t * t / 2.0));
    }
    float sum = 0.0f;
    for (int j = -M; j <= M; ++j)
        sum += Kernel.weight(j);
    for (int j = -M; j <= M; ++j)
        Kernel.weight(j) /= sum;

    // Drop the tails while what they carry together cannot move a value by half a step.
    int s = M;
    float total = 0.0f;
    const float cutoff = static_cast<float>(Granularity) / static_cast<float>(2 * MaxData);
    // Each turn drops the pair at s and -s, including the pair that reaches the cutoff. With
    // Radius 1 and the defaults the cutoff is about 0.00196: pair 4 brings the total to 0.0003,
    // pair 3 to 0.009, so s ends at 2.
    while (total < cutoff && s > 1) {
        total += 2.0f * Kernel.weight(s);
        --s;
    }
    Kernel.Size = s;

    float kept = 0.0f;
    for (int j = -s; j <= s; ++j)
        kept += Kernel.weight(j);
    // Dividing by the kept sum makes the weights add up to 1 again, so cutting the tails does not
    // darken the picture.
    for (int j = -M; j <= M; ++j)
        Kernel.weight(j) = (j >= -s && j <= s) ? Kernel.weight(j) / kept : 0.0f;
}

void BlurLine(QRgb* Line, int Count, const TKernel& Kernel, QRgb* Buffer)
{
    if (Count <= 0)
        return;
    const int s = Kernel.Size;
    const int last = Count - 1;
    for (int i = 0; i < Count; ++i) {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        for (int j = -s; j <= s; ++j) {
            const float w = Kernel.weight(j);
            // Positions beyond an end repeat the end pixel: at i = 0 with s = 2, offsets -2, -1
            // and 0 all read pixel 0.
            const QRgb p = Line[std::clamp(i + j, 0, last)];
            r += w * static_cast<float>(qRed(p));
            g += w * static_cast<float>(qGreen(p));
            b += w * static_cast<float>(qBlue(p));
        }
        const auto channel = [](float v) { return std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255); };
        // Results go to Buffer because the following pixels still need the unblurred values in
        // Line.
        Buffer[i] = qRgb(channel(r), channel(g), channel(b));
    }
    std::copy(Buffer, Buffer + Count, Line);
}

void GaussianBlur(QImage& Bitmap, double Radius)
{
    if (Bitmap.isNull())
        return;
    // The casts to QRgb below need 32-bit pixels.
    if (Bitmap.format() != QImage::Format_RGB32)
        Bitmap = Bitmap.convertToFormat(QImage::Format_RGB32);
    TKernel kernel;
    MakeGaussianKernel(kernel, Radius);

    const int w = Bitmap.width();
    const int h = Bitmap.height();
    // Both passes share this buffer, so it takes the longer side.
    std::vector<QRgb> buffer(static_cast<std::size_t>(std::max(w, h)));
    for (int y = 0; y < h; ++y)
        BlurLine(reinterpret_cast<QRgb*>(Bitmap.scanLine(y)), w, kernel, buffer.data());

    std::vector<QRgb> column(static_cast<std::size_t>(h));
    for (int x = 0; x < w; ++x) {
        // A column is not contiguous in memory, so it is gathered into a line, blurred and written
        // back.
        for (int y = 0; y < h; ++y)
            column[static_cast<std::size_t>(y)] = reinterpret_cast<const QRgb*>(Bitmap.constScanLine(y))[x];
        BlurLine(column.data(), h, kernel, buffer.data());
        for (int y = 0; y < h; ++y)
            reinterpret_cast<QRgb*>(Bitmap.scanLine(y))[x] = column[static_cast<std::size_t>(y)] | 0xFF000000u;
    }
}

} // namespace orv
