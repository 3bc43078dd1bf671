#pragma once
// The style module sets the host's equal-point tolerance to 1e-8 when it
// loads; the typed values are tested under that tolerance.
#include <gtest/gtest.h>

#include <ostream>

#include "wincore/cstring.h"
#include "zrx/ge/zcgecontext.h"

// Failure messages name the texts involved.
inline std::ostream& operator<<(std::ostream& os, const CString& text) {
    return os << text.ToUtf8();
}
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.ToUtf8() << '"'; }

namespace tqstylestest {

struct StyleTolerance : ::testing::Test {
    double saved = ZcGeContext::gTol.equalPoint();
    void SetUp() override { ZcGeContext::gTol.setEqualPoint(1e-8); }
    void TearDown() override { ZcGeContext::gTol.setEqualPoint(saved); }
};

}  // namespace tqstylestest
