/*
 * Implements a drawing entity that owns a list of heap-allocated regions and hands drawing,
 * extents and filing on to them one by one. Every way into the list goes through append, which
 * binds the region to this corridor, so copying and reading both end there. The destructor,
 * removeAt and removeAll free the regions, so pointers got from at or atNumber last only until
 * then. Erasing and unerasing also keep the project's corridor root in step, taking the entry out
 * by object id and putting it back under the corridor's number.
 */
#include "tqalignmentobjects/tqdbcorridor.h"

#include <memory>
#include <vector>

#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstconversions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kCorridorNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridor, L"TqDbStyleEntity", 0, L"TQDBCORRIDOR",
                     {TqAg::kModuleName, L"Коридор", TqAg::kFillerTabs})

TqDbCorridor::TqDbCorridor() {
    m_regions.setGrowLength(8);
}

// The base is built empty because the assignment copies its data too. The list is also empty at
// that point, so the removeAll inside the assignment frees nothing.
TqDbCorridor::TqDbCorridor(const TqDbCorridor& other) : TqDbStyleEntity() {
    m_regions.setGrowLength(8);
    *this = other;
}

// The self check is essential: removeAll would otherwise delete the very regions that the loop is
// about to copy. Each region is cloned, so the two corridors never share a pointer.
TqDbCorridor& TqDbCorridor::operator=(const TqDbCorridor& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    other.assertReadEnabled();
    TqDbStyleEntity::operator=(other);
    m_showTooltip = other.m_showTooltip;
    removeAll();
    for (int i = 0; i < other.m_regions.length(); ++i)
        append(new TqRsCorridorRegion(*other.m_regions[i]));
    return *this;
}

// Frees the regions directly instead of calling removeAll, which would also require the object to
// be open for write.
TqDbCorridor::~TqDbCorridor() {
    for (int i = 0; i < m_regions.length(); ++i) delete m_regions[i];
    m_regions.setLogicalLength(0);
}

ZcRxObject* TqDbCorridor::clone() const {
    return new TqDbCorridor(*this);
}

// The cast gives null for an object of another class, so such a source is refused before anything
// here changes.
Zcad::ErrorStatus TqDbCorridor::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbCorridor* corridor = TqDbCorridor::cast(other);
    if (!corridor) return kCorridorNotThatKindOfClass;
    *this = *corridor;
    return Zcad::eOk;
}

int TqDbCorridor::count() const {
    assertReadEnabled();
    return m_regions.length();
}

// Ownership passes to the corridor only when the region is not null. Numbers are not checked for
// duplicates; with two regions of the same number, atNumber finds the one appended first.
int TqDbCorridor::append(TqRsCorridorRegion* region) {
    assertWriteEnabled();
    if (!region) return -1;
    region->setOwnerDbObject(this);
    return m_regions.append(region);
}

TqRsCorridorRegion* TqDbCorridor::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_regions.length() ? m_regions[index] : nullptr;
}

TqRsCorridorRegion* TqDbCorridor::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_regions.length(); ++i)
        if (m_regions[i]->number() == number) return m_regions[i];
    return nullptr;
}

// Later regions move down one place: removing index 1 of four turns indexes 2 and 3 into 1 and 2,
// and their selection markers, being index plus one, change with them at the next draw.
void TqDbCorridor::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_regions.length()) return;
    delete m_regions[index];
    m_regions.removeAt(index);
}

void TqDbCorridor::removeAll() {
    assertWriteEnabled();
    for (int i = 0; i < m_regions.length(); ++i) delete m_regions[i];
    m_regions.setLogicalLength(0);
}

bool TqDbCorridor::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}

void TqDbCorridor::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}

bool TqDbCorridor::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    for (int i = 0; i < m_regions.length(); ++i) {
        // Set before the region draws, so that its graphics carry the marker; marker 3 therefore
        // stands for at(2).
        draw->subEntityTraits().setSelectionMarker(i + 1);
        m_regions[i]->draw(draw);
    }
    return true;
}

Zcad::ErrorStatus TqDbCorridor::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcDbExtents box;
    for (int i = 0; i < m_regions.length(); ++i) {
        ZcDbExtents one;
        // A region that cannot give a box is skipped and does not fail the whole corridor.
        if (m_regions[i]->getGeomExtents(one) == Zcad::eOk) box.addExt(one);
    }
    return extents.set(box.minPoint(), box.maxPoint());
}

// The base class goes first, and if it refuses, the root is left alone. A missing manager,
// database or root node still counts as success, because the erase itself has already been
// accepted.
Zcad::ErrorStatus TqDbCorridor::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // Undo brings the root back as it was with the rest of the drawing.
    if (isUndoing()) return Zcad::eOk;
    TqAgObjectManager* manager = tqagObjectManager();
    ZcDbDatabase* db = database();
    if (!manager || !db) return Zcad::eOk;
    // Whatever is missing on the way leaves the erase as it is.
    ZcDbObjectPointer<TqDbTreeNode> root(manager->root(TqAg::kObjectCorridor, projectGUID(), db),
                                         ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) return Zcad::eOk;
    if (erasing)
        root->remove(objectId());
    else
        root->setAtReference(tqstIntegerToString(number(), 0), objectId());
    return Zcad::eOk;
}

// The order of version, tooltip flag, count and regions is what dwgInFields expects, so a change
// here needs the same change there and a new version number.
Zcad::ErrorStatus TqDbCorridor::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_showTooltip);
    filer->writeInt32(m_regions.length());
    for (int i = 0; i < m_regions.length(); ++i)
        if ((es = m_regions[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridor::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries no fields after the number, so reading on would consume data belonging to
    // something else. The regions are dropped and the tooltip flag keeps its value.
    if (version == 0) {
        removeAll();
        return filer->filerStatus();
    }
    bool showTooltip = false;
    std::int32_t count = 0;
    if ((es = filer->readBool(&showTooltip)) != Zcad::eOk ||
        (es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk)
        return es;
    // Read aside: a region that does not read leaves the corridor as it was.
    std::vector<std::unique_ptr<TqRsCorridorRegion>> regions;
    for (std::int32_t i = 0; i < count; ++i) {
        // The unique pointers free every region read so far if a later one fails and the method
        // returns early.
        auto region = std::make_unique<TqRsCorridorRegion>(this);
        if ((es = region->dwgInFields(filer)) != Zcad::eOk) return es;
        regions.push_back(std::move(region));
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_showTooltip = showTooltip;
    removeAll();
    // release hands each region over to append, which becomes its only owner and keeps the filed
    // order.
    for (auto& region : regions) append(region.release());
    return Zcad::eOk;
}
