#include "internal/svgnumber.h"

#include <charconv>

namespace tqheadless {

std::string svgNumber(double v) {
    // The longest "%.12g" text: a sign, twelve digits, a point and a
    // three-digit exponent ("-1.23456789012e-308").
    char buf[32];
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
    return std::string(buf, written.ptr);
}

}  // namespace tqheadless
