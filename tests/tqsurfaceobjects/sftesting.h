#pragma once
// Shared pieces of the surface module's tests: the module loaded as the host
// loads it, with one working drawing, and a grading mathematics stand-in
// that counts what the grading objects ask of it.
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqsftest {

// Counts the surfaces asked for by name and the calculations.
class CountingGrade : public TqMtGrade {
public:
    std::int32_t getSurfaceByName(const CString& name, TqGeSurface& surface) override;
    std::int32_t calculate() override;
    int surfaceRequests = 0;
    int calculations = 0;
    CString lastName;
};

struct LoadedSurface : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    ZcApDocument* openNewDrawing();
    ZcDbDatabase* db() const { return doc->database(); }
    TqSfObjectsApp* app() const { return tqsfGetApplication(); }
};

}  // namespace tqsftest
