#pragma once
// Plain values of the host's graphics system: colours, device rectangles and
// the kernel descriptor.
#include <cstdint>
#include <set>
#include <string>

struct ZcGsColor {
    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    std::uint8_t m_filler = 0;
};

// A rectangle of device pixels: x from the left, y from the top.
struct ZcGsDCRect {
    ZcGsDCRect() = default;
    ZcGsDCRect(long minX, long maxX, long minY, long maxY)
        : m_min_x(minX), m_max_x(maxX), m_min_y(minY), m_max_y(maxY) {}
    long m_min_x = 0;
    long m_max_x = 0;
    long m_min_y = 0;
    long m_max_y = 0;
};

// What a graphics kernel must be able to do.
class ZcGsKernelDescriptor {
public:
    static const std::wstring k2DDrawing;
    static const std::wstring k3DDrawing;
    static const std::wstring k3DRendering;

    void addRequirement(const std::wstring& capability) { m_needs.insert(capability); }
    bool hasRequirement(const std::wstring& capability) const {
        return m_needs.count(capability) != 0;
    }
    bool satisfies(const ZcGsKernelDescriptor& needs) const;
    bool empty() const { return m_needs.empty(); }

private:
    std::set<std::wstring> m_needs;
};
