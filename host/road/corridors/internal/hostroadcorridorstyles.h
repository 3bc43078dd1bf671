#pragma once
// The styles the road's corridor draws with: a code style set of the
// road's codes, each code's point, link or shape style in a colour of its
// own, made once in the drawing's corridor styles and set afresh on every
// use.
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

inline constexpr const wchar_t* kRoadCodeSet = L"Коды дороги";

// The code style set, made on first use; null when the drawing has no
// corridor styles.
ZcDbObjectId roadCodeStyleSet(ZcDbDatabase* db);

}  // namespace dozuv::road
