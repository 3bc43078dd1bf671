/*
 * Keeps one colour in force at a time: setting an index switches the true colour off, and setting
 * a true colour returns the index to by-layer.
 */
#include "headless/recordingtraits.h"

namespace tqheadless {

void RecordingTraits::setColor(std::uint16_t color) {
    m_traits.colorIndex = color;
    m_traits.hasTrueColor = false;
}

void RecordingTraits::setTrueColor(const ZcCmColor& color) {
    if (color.isByColor()) {
        m_traits.hasTrueColor = true;
        // Red 255, green 128 and blue 0 pack to 0xFF8000.
        m_traits.trueColor =
            (std::uint32_t(color.red()) << 16) | (std::uint32_t(color.green()) << 8) | color.blue();
        m_traits.colorIndex = 256;
        return;
    }
    setColor(static_cast<std::uint16_t>(color.colorIndex()));
}

ZcCmColor RecordingTraits::trueColor() const {
    ZcCmColor c;
    if (m_traits.hasTrueColor)
        c.setRGB(m_traits.trueColor);
    else
        c.setColorIndex(static_cast<std::int16_t>(m_traits.colorIndex));
    return c;
}

}  // namespace tqheadless
