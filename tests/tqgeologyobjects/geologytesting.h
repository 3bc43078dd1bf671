#pragma once
// What the geology module's tests share: the module loaded as the host loads
// it, with a new drawing current and working.
#include <gtest/gtest.h>

#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace gotest {

struct LoadedGeology : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const { return doc->database(); }
    TqGoObjectsApp* app() const { return tqgoGetApplication(); }

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

// A geological sample line as a drawing of an older layout (versions 1 to
// 3) kept it, with its section data in the line.
struct OldSampleLine {
    std::uint32_t version = 3;
    ZcDbObjectId siteId;
    ZcArray<ZcGePoint2d> vertices;
    ZcDbObjectIdArray views;
    std::int32_t sampleObjectType = 0;
    ZcDbObjectId sampleObjectId, sectionId, alignmentProfileId;
    CString surfaceName;
    bool isNeedRecalculateSection = false;
    ZcDbObjectIdArray boreholeIds;
};
// A new line that read the old layout; null when reading failed.
TqDbGeologySampleLine* readOldSampleLine(const OldSampleLine& old);

// A section-data band style of the given height in the drawing, with the
// elevation layout or (distances) the distance layout.
ZcDbObjectId addBandStyle(ZcDbDatabase* db, double height, bool distances = false);
// A band of that style at the gap, owned by the caller until appended.
TqRsGeologySectionViewBand* newBand(const ZcDbObjectId& style, double gap);

}  // namespace gotest
