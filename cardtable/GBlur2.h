#pragma once

#include <QImage>

#include <array>

namespace orv {

// A normalised, symmetric Gaussian kernel cut where the remaining weight can no longer
// change an 8-bit value. Weights are indexed -100..100 through weight(j); only
// -Size..Size are in use.
struct TKernel {
    static constexpr int MaxKernelSize = 100;
    int Size = 0;
    std::array<float, 2 * MaxKernelSize + 1> Weights{};
    float weight(int j) const { return Weights[static_cast<std::size_t>(j + MaxKernelSize)]; }
    float& weight(int j) { return Weights[static_cast<std::size_t>(j + MaxKernelSize)]; }
};

// Kernel of standard deviation Radius; the tails are dropped while their total stays
// below Granularity / (2 * MaxData). A non-positive radius gives the identity kernel.
void MakeGaussianKernel(TKernel& Kernel, double Radius, int MaxData = 255, int Granularity = 1);

// One pass over a line of Count RGB pixels (0x00RRGGBB words); edges are clamped.
// Buffer must hold Count words; the result replaces the line.
void BlurLine(QRgb* Line, int Count, const TKernel& Kernel, QRgb* Buffer);

// Blurs Bitmap in place, rows first, then columns. The bitmap becomes RGB32.
void GaussianBlur(QImage& Bitmap, double Radius);

} // namespace orv
