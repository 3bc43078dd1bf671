/*
 * Keeps a table of 256 colours and answers two questions from it: which colour an index stands
 * for, and which index comes nearest to a colour. The table is computed on first use and then
 * shared read-only by the lookups, which pack their results in different byte orders.
 */
#include "zrx/cm/zcmentitycolor.h"

#include <array>
#include <cmath>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// The palette: 1-9 are fixed; 10-249 run through 24 hues 15 degrees apart,
// each in five brightnesses (255, 204, 153, 127, 76) at full and at half
// saturation; 250-255 are greys.
std::array<Rgb, 256> buildPalette() {
    std::array<Rgb, 256> p{};
    const Rgb fixed[10] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                           {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {255, 255, 255},
                           {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) p[std::size_t(i)] = fixed[i];
    const double value[5] = {255, 204, 153, 127, 76};
    for (int i = 10; i < 250; ++i) {
        // Index 30 gives hue step 2 and shade 0, so h is 0.5: halfway through sextant 0, with c =
        // {1, 0.5, 0}.
        int hueStep = (i - 10) / 10, shade = (i - 10) % 10;
        double h = hueStep * 15.0 / 60.0;  // sextant position
        int sextant = static_cast<int>(h);
        double f = h - sextant;
        double c[3];
        switch (sextant) {
            case 0:
                c[0] = 1, c[1] = f, c[2] = 0;
                break;
            case 1:
                c[0] = 1 - f, c[1] = 1, c[2] = 0;
                break;
            case 2:
                c[0] = 0, c[1] = 1, c[2] = f;
                break;
            case 3:
                c[0] = 0, c[1] = 1 - f, c[2] = 1;
                break;
            case 4:
                c[0] = f, c[1] = 0, c[2] = 1;
                break;
            default:
                c[0] = 1, c[1] = 0, c[2] = 1 - f;
                break;
        }
        double v = value[shade / 2];
        std::uint8_t out[3];
        for (int k = 0; k < 3; ++k) {
            double full = c[k] * v;
            // Odd shades move each channel halfway up to v. For index 31 green is 255 - (255 -
            // 127.5) * 0.5 = 191.25, and flooring makes the colour (255, 191, 127).
            double x = (shade % 2) ? v - (v - full) * 0.5 : full;
            out[k] = static_cast<std::uint8_t>(std::floor(x + 1e-9));
        }
        p[std::size_t(i)] = {out[0], out[1], out[2]};
    }
    const std::uint8_t grey[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) p[std::size_t(250 + i)] = {grey[i], grey[i], grey[i]};
    return p;
}

const std::array<Rgb, 256>& palette() {
    // A function-local static is built once, even when several threads get here first.
    static const std::array<Rgb, 256> p = buildPalette();
    return p;
}

}  // namespace

std::uint32_t ZcCmEntityColor::lookUpRGB(std::uint8_t colorIndex) {
    if (colorIndex == 0) return 0;
    const Rgb& c = palette()[colorIndex];
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

std::uint8_t ZcCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    int best = 1;
    long bestDist = -1;
    // Index 0 is left out, so black gets the closest dark entry, 18 (76, 0, 0).
    for (int i = 1; i < 256; ++i) {
        const Rgb& c = palette()[std::size_t(i)];
        long dr = long(c.r) - red, dg = long(c.g) - green, db = long(c.b) - blue;
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest of equal entries: pure red is both 1 and 10, and
        // 1 is returned.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

COLORREF zcedGetRGB(int colorIndex) {
    if (colorIndex < 0 || colorIndex > 255) return 0;
    const Rgb& c = palette()[std::size_t(colorIndex)];
    // Red goes in the low byte, the reverse of lookUpRGB: index 1 is 0x000000FF here and
    // 0x00FF0000 there.
    return COLORREF(c.r) | (COLORREF(c.g) << 8) | (COLORREF(c.b) << 16);
}
