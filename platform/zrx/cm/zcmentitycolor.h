#pragma once
// The 256-colour palette of the host.
#include <cstdint>

#include "wincore/wintypes.h"

namespace ZcCm {
enum ColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8,
};
}  // namespace ZcCm

class ZcCmEntityColor {
public:
    // The palette's RGB of an index (packed 0x00RRGGBB); black for indexes outside 1-255.
    static std::uint32_t lookUpRGB(std::uint8_t colorIndex);
    // The palette index nearest to a colour (1-255).
    static std::uint8_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
};

// The palette's RGB of an index as a Windows COLORREF (0x00BBGGRR).
COLORREF zcedGetRGB(int colorIndex);
