/*
 * Puts a loaded geology module and a fresh drawing under each test and builds the objects that
 * tests start from. SetUp leaves the new drawing both current and working, and TearDown undoes
 * this from the working database back to the module. readOldSampleLine writes the rows of an older
 * layout to a filer in memory and hands them to the entity's own reader, so no stored drawing is
 * needed. Band styles go into the database and are passed on by id.
 */
#include "geologytesting.h"

#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"

namespace gotest {

void LoadedGeology::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqGeologyObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

// The earlier working database goes back first, because closing the documents takes the drawing's
// database with them.
void LoadedGeology::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

TqDbGeologySampleLine* readOldSampleLine(const OldSampleLine& old) {
    auto* line = new TqDbGeologySampleLine();
    ZcDbDwgFiler filer;
    // The base part comes from the line itself; the rows after it follow the old layout.
    line->TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(old.version);
    filer.writeHardPointerId(ZcDbHardPointerId(old.siteId));
    filer.writeUInt32(static_cast<std::uint32_t>(old.vertices.length()));
    // The polyline is filed from two vertices on; with none or one, the count stands alone.
    if (old.vertices.length() > 1) {
        ZcDbPolyline polyline;
        for (int i = 0; i < old.vertices.length(); ++i)
            polyline.addVertexAt(i, old.vertices[i], 0.0, -1.0, -1.0);
        polyline.dwgOutFields(&filer);
    }
    // Each sample point: version, type, borehole, plan point, a value.
    filer.writeInt32(old.boreholeIds.length());
    for (const ZcDbObjectId& id : old.boreholeIds) {
        filer.writeUInt32(1);
        filer.writeUInt8(0);
        filer.writeHardPointerId(ZcDbHardPointerId(id));
        filer.writePoint2d(ZcGePoint2d(1, 2));
        filer.writeDouble(0.5);
    }
    filer.writeHardPointerId(ZcDbHardPointerId(old.sectionId));
    filer.writeInt32(old.views.length());
    for (const ZcDbObjectId& id : old.views) filer.writeHardPointerId(ZcDbHardPointerId(id));
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeInt32(old.sampleObjectType);
    filer.writeHardPointerId(ZcDbHardPointerId(old.sampleObjectId));
    filer.writeHardPointerId(ZcDbHardPointerId(old.alignmentProfileId));
    TqRsAlignmentPlan().dwgOutFields(&filer);
    // Version 2 added the surface name and version 3 the recalculation flag, so version 1 ends
    // with the plan.
    if (old.version >= 2) filer.writeString(static_cast<const wchar_t*>(old.surfaceName));
    if (old.version >= 3) filer.writeBool(old.isNeedRecalculateSection);
    filer.rewind();
    if (line->dwgInFields(&filer) != Zcad::eOk) {
        delete line;
        return nullptr;
    }
    return line;
}

ZcDbObjectId addBandStyle(ZcDbDatabase* db, double height, bool distances) {
    auto* style = new TqDbGeologySectionViewBandStyleSection();
    style->setHeight(height);
    if (distances)
        style->createDefaultDistance();
    else
        style->createDefault();
    return tqtest::addObject(db, style);
}

TqRsGeologySectionViewBand* newBand(const ZcDbObjectId& style, double gap) {
    auto* made = new TqRsGeologySectionViewBand();
    made->setStyle(style);
    made->setGap(gap);
    return made;
}

}  // namespace gotest
