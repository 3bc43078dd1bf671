#pragma once
// A number of a picture as the C library's "%.12g" writes it, byte for
// byte (the pictures written before it stay the same), without the
// formatted-output machinery, which cost a picture of many vertices more
// than everything else it does.
#include <string>

namespace tqheadless {

std::string svgNumber(double v);

}  // namespace tqheadless
