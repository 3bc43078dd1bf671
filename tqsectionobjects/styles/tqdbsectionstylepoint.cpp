/*
 * Keeps the two display components of a single section point and has the drawing's cross sections
 * updated on request. The style has no data of its own beyond the lists of its base, so assignment
 * hands over to the base and filing adds just a version number. The constructor fills the plan
 * list and the list for other views from one table, and the getters choose between them by the
 * view being drawn.
 */
#include "tqsectionobjects/tqdbsectionstylepoint.h"

#include "../internal/tqscstyleentries.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionStylePoint, L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLEPOINT",
                     {TqSc::kModuleName, L"Стиль точек сечения", TqSc::kFillerTabsBlank})

namespace {

// The getters use the literal positions 0 and 1, so the marker must stay first and the line down
// second.
constexpr tqsc::StyleEntryRow kPointStyleEntries[TqDbSectionStylePoint::kComponentCount] = {
    {L"Точка сечения", true, L"6"},
    {L"Линия к низу окна", false, L"6"},
};

}  // namespace

TqDbSectionStylePoint::TqDbSectionStylePoint() {
    for (const tqsc::StyleEntryRow& row : kPointStyleEntries)
        tqsc::appendStyleEntry(this, row, m_arrDisplayStyles2d, &m_arrDisplayStyles3d);
}

TqDbSectionStylePoint::TqDbSectionStylePoint(const TqDbSectionStylePoint& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionStylePoint& TqDbSectionStylePoint::operator=(const TqDbSectionStylePoint& other) {
    assertWriteEnabled();
    // Nothing else is copied because the class declares no fields; one added later has to be
    // assigned here to reach clones and copyFrom.
    if (this != &other) TqDbObjectStyle::operator=(other);
    return *this;
}

TqDbSectionStylePoint::~TqDbSectionStylePoint() = default;

ZcRxObject* TqDbSectionStylePoint::clone() const {
    assertReadEnabled();
    return new TqDbSectionStylePoint(*this);
}

Zcad::ErrorStatus TqDbSectionStylePoint::copyFrom(const ZcRxObject* other) {
    const TqDbSectionStylePoint* style = TqDbSectionStylePoint::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

TqRsDisplayStyle* TqDbSectionStylePoint::displayPoint(ZcGiWorldDraw* draw) const {
    return tqsc::styleEntryAt(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d, 0);
}

TqRsDisplayStyle* TqDbSectionStylePoint::displayLineDown(ZcGiWorldDraw* draw) const {
    return tqsc::styleEntryAt(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d, 1);
}

void TqDbSectionStylePoint::referenceUpdate() const {
    assertReadEnabled();
    if (referenceCount() <= 0) return;
    // The manager may be null, in which case no update is made. The request names an object kind
    // and a database, not this style, so it is not narrowed to the sections that use it.
    if (TqAgObjectManager* manager = tqagObjectManager())
        manager->updateObjects(TqAg::kObjectCrossSection, database());
}

Zcad::ErrorStatus TqDbSectionStylePoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionStylePoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Nothing follows the version, but it still has to be read: it takes the number dwgOutFields
    // wrote off the filer and lets a newer format be refused.
    return filer->filerStatus();
}
