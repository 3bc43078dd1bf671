#pragma once
// Checks and clean-up shared by the built-in entity tests.
#include <gtest/gtest.h>

#include "zrx/db/zdbcurve.h"

namespace entitytest {

inline void expectPoint(const ZcGePoint3d& a, const ZcGePoint3d& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The curve's length: the distance at its end parameter.
inline double lengthOf(const ZcDbCurve& c) {
    double e = 0, d = 0;
    c.getEndParam(e);
    c.getDistAtParam(e, d);
    return d;
}

// Deletes the entities an offset or explode made.
template <class T>
void deleteAll(ZcDbVoidPtrArray& items) {
    for (void* p : items) delete static_cast<T*>(p);
    items.removeAll();
}

}  // namespace entitytest
