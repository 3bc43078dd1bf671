#pragma once
// Shared pieces of the site-plan module's tests: the module loaded as the
// host loads it, with a working drawing.
#include <gtest/gtest.h>

#include "tqsiteplanobjects/tqcvobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace cvtest {

inline constexpr const wchar_t* kModuleFile = L"TqSitePlanObjects23.zrx";

struct LoadedSitePlan : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    ZcApDocument* openNewDrawing();
    void makeCurrent(ZcApDocument* document);
    ZcDbDatabase* db() const { return doc->database(); }
    TqCvObjectsApp* app() const { return tqcvGetApplication(); }
};

}  // namespace cvtest
