/*
 * Keeps an ordered list of view ids; where a method opens those views, one that does not open is
 * passed over and does not fail the call. Line lists and station searches go from a view to its
 * sample line, and one search serves both ends of the station range. Links run both ways:
 * updateReferences enters the group in the sample group's list, and fixReferences writes the
 * group's id into its views. Erasing goes through the layer check, the base class, the sample
 * group and last the views. The fields are filed in one fixed order that reading and writing
 * share.
 */
#include "tqsectionobjects/tqdbsectionviewgroup.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscnames.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/collationkey.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewGroup, L"TqDbStyleEntity", 3071, L"TQDBSECTIONVIEWGROUP",
                     {TqSc::kStylesModuleWord, L"Группа окон сечения", TqSc::kFillerTab})

namespace {

// Returned by viewStation when it finds no station.
constexpr double kSvgNoValue = -1e20;

}  // namespace

TqDbSectionViewGroup::TqDbSectionViewGroup(ZcDbObject*) {
    TqDbStyleEntity::setName(L"Группа окон сечений");
}

// The copy lists the same view ids. The views are not duplicated, and the group id they hold is
// not changed.
TqDbSectionViewGroup::TqDbSectionViewGroup(const TqDbSectionViewGroup& other)
    : TqDbStyleEntity(other) {
    m_sampleGroupId = other.m_sampleGroupId;
    m_views = other.m_views;
    m_groupPlotStyle = other.m_groupPlotStyle;
}

TqDbSectionViewGroup& TqDbSectionViewGroup::operator=(const TqDbSectionViewGroup& other) {
    // The self check comes before assertWriteEnabled, so assigning a group to itself asks for no
    // write access.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbStyleEntity::operator=(other);
    m_sampleGroupId = other.m_sampleGroupId;
    m_views = other.m_views;
    m_groupPlotStyle = other.m_groupPlotStyle;
    return *this;
}

TqDbSectionViewGroup::~TqDbSectionViewGroup() = default;

// The caller owns the new group. It carries the sample group's id, but nothing here enters it in
// that group's list.
ZcRxObject* TqDbSectionViewGroup::clone() const {
    assertReadEnabled();
    return new TqDbSectionViewGroup(*this);
}

// ---- The views

int TqDbSectionViewGroup::viewCount() const {
    assertReadEnabled();
    return m_views.length();
}

bool TqDbSectionViewGroup::viewContains(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return !id.isNull() && m_views.contains(id);
}

void TqDbSectionViewGroup::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (!viewContains(id)) m_views.append(id);
}

ZcDbObjectId TqDbSectionViewGroup::viewAt(int index) const {
    assertReadEnabled();
    return m_views[index];
}

void TqDbSectionViewGroup::viewRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_views.length()) return;
    m_views.removeAt(index);
}

void TqDbSectionViewGroup::viewRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_views.remove(id);
}

void TqDbSectionViewGroup::viewRemoveAll() {
    assertWriteEnabled();
    // The views are neither erased nor told: they go on holding whatever group id they had.
    m_views.setLogicalLength(0);
}

void TqDbSectionViewGroup::viewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    // The sort works on this copy, so the stored order, which plotViews passes on, stays as it is.
    ids = m_views;
    if (!sorted) return;
    // The collation key turns the name into a string whose plain comparison follows the collation
    // order, so the > below puts names in ascending order. Returning false marks an id that has no
    // key.
    auto read = [](const ZcDbObjectId& id, std::string& key) {
        ZcDbObjectPointer<TqDbSectionView> view(id, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return false;
        key = wc::collationKey(view->name().GetString(), true);
        return true;
    };
    tqsc::exchangeSort<std::string>(
        ids, read,
        [](const std::string& inHand, const std::string& other) { return inHand > other; },
        tqsc::noneMoved, tqsc::keyHead);
}

void TqDbSectionViewGroup::lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    ids.setLogicalLength(0);
    // Two views of one sample line enter its id twice, and a view that does not open enters
    // nothing, so an index in ids need not match one in m_views.
    for (int i = 0; i < m_views.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionView> view(m_views[i], ZcDb::kForRead);
        if (view.openStatus() == Zcad::eOk) ids.append(view->sampleLineId());
    }
    if (!sorted) return;
    auto read = [](const ZcDbObjectId& id, double& station) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return false;
        station = line->station();
        return true;
    };
    tqsc::sortByNumber(ids, read);
}

// The macros are given the field alone. After a new sample group id is set, updateReferences is
// what enters this group in that sample group's list.
TQSC_FIELD_ACCESSORS(TqDbSectionViewGroup, ZcDbObjectId, const ZcDbObjectId&, sampleGroupId,
                     setSampleGroupId, m_sampleGroupId)
TQSC_FIELD_ACCESSORS(TqDbSectionViewGroup, ZcDbObjectId, const ZcDbObjectId&, groupPlotStyle,
                     setGroupPlotStyle, m_groupPlotStyle)

// ---- Links and layout

void TqDbSectionViewGroup::plotViews(const ZcGePoint2d& base, TqDbAlignment* alignment) {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbGroupPlotStyle> style(m_groupPlotStyle, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    // The views go to the style in stored order, not sorted by name or station.
    style->plotViews(m_views, base, alignment);
}

bool TqDbSectionViewGroup::updateReferences(TqDbSampleGroup* sampleGroup) {
    assertWriteEnabled();
    // A caller that has the sample group open already passes it, which spares a second open here.
    // It is used as given, without comparing it with m_sampleGroupId.
    if (sampleGroup) {
        sampleGroup->viewGroupAppend(objectId());
        return true;
    }
    ZcDbObjectPointer<TqDbSampleGroup> opened(m_sampleGroupId, ZcDb::kForWrite);
    if (opened.openStatus() != Zcad::eOk) return false;
    opened->viewGroupAppend(objectId());
    return true;
}

bool TqDbSectionViewGroup::fixReferences() {
    assertReadEnabled();
    bool changed = false;
    for (int i = 0; i < m_views.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionView> view(m_views[i], ZcDb::kForRead);
        // Views that already name this group are left alone, so a second run over correct links
        // returns false and opens nothing for write.
        if (view.openStatus() != Zcad::eOk || view->sectionViewGroupId() == objectId()) continue;
        // A view that cannot be raised from read to write is skipped and does not count as
        // changed.
        if (view->upgradeOpen() != Zcad::eOk) continue;
        view->setSectionViewGroupId(objectId());
        changed = true;
    }
    return changed;
}

double TqDbSectionViewGroup::viewStation(bool lowest) const {
    assertReadEnabled();
    // The search starts beyond the expected stations, on the far side. With stations 120, 80 and
    // 200 the lowest search goes 1e10, 120, 80 and stays at 80; the highest goes -1e10, 120 and
    // ends at 200.
    const double start = lowest ? 1e10 : -1e10;
    double running = start;
    for (int i = 0; i < m_views.length(); ++i) {
        ZcDbObjectId lineId;
        {
            // The inner block closes the view before its sample line is opened; just the line's id
            // is carried out.
            ZcDbObjectPointer<TqDbSectionView> view(m_views[i], ZcDb::kForRead);
            if (view.openStatus() != Zcad::eOk) continue;
            lineId = view->sampleLineId();
        }
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        const double station = line->station();
        if (lowest ? station <= running : station >= running) running = station;
    }
    // A value still equal to the start means that no line gave a station, for example because none
    // of the views opened.
    return m_views.isEmpty() || running == start ? kSvgNoValue : running;
}

double TqDbSectionViewGroup::startViewStation() const {
    return viewStation(true);
}

double TqDbSectionViewGroup::endViewStation() const {
    return viewStation(false);
}

bool TqDbSectionViewGroup::isChildObjectsOnLockedLayer() const {
    assertReadEnabled();
    // One locked view is enough to answer true, and subErase then refuses the whole group. An
    // empty list answers false.
    for (int i = 0; i < m_views.length(); ++i)
        if (tqdbIsEntityLayerLocked(m_views[i])) return true;
    return false;
}

// ---- Erase

Zcad::ErrorStatus TqDbSectionViewGroup::subErase(bool erasing) {
    // During undo nothing is passed on: the base class, the sample group and the views are not
    // called from here.
    if (isUndoing()) return Zcad::eOk;
    // The locks first: a refused erase keeps the group as it was.
    if (isChildObjectsOnLockedLayer()) return Zcad::eOnLockedLayer;
    // The base class goes before the links, so if it refuses, the sample group and the views have
    // not been touched.
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // When the sample group itself is erasing this group, its list is left alone. In other cases
    // the group takes itself out or puts itself back.
    if (!isParentForErase() || idParenForErase() != m_sampleGroupId) {
        TqDbSampleGroup* sampleGroup = nullptr;
        if (zcdbOpenObject(sampleGroup, m_sampleGroupId, ZcDb::kForWrite) == Zcad::eOk &&
            sampleGroup) {
            // Unerasing checks the list first so that the group is not entered twice; a group that
            // was missing is appended.
            if (erasing)
                sampleGroup->viewGroupRemove(objectId());
            else if (!sampleGroup->viewGroupContains(objectId()))
                sampleGroup->viewGroupAppend(objectId());
            sampleGroup->close();
        }
    }
    // Unerased, the views come back with the group: they are opened erased
    // ones included.
    TqScSwitchOff off(TqSc::kSwitchView);
    // The ids stay in m_views after an erase, since this loop removes none; unerasing walks the
    // list to find the views.
    for (int i = 0; i < m_views.length(); ++i) {
        TqDbStyleEntity* view = nullptr;
        if (zcdbOpenObject(view, m_views[i], ZcDb::kForWrite, !erasing) != Zcad::eOk || !view)
            continue;
        // The parent is set just around the erase call, so the view can tell that its group is
        // behind it, as this method does with its own sample group. It must be reset before the
        // view is closed.
        view->setParentForErase(this);
        view->erase(erasing);
        view->resetParentForErase();
        view->close();
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbSectionViewGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // This order is the file format: dwgInFields must read the sample group, the plot style and
    // the views in the same sequence.
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleGroupId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_groupPlotStyle));
    tqsc::writeHardIds(filer, m_views);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A version that passes the check but is not 1 leaves the three fields as they were.
    if (version != 1) return filer->filerStatus();
    tqsc::readHardId(filer, m_sampleGroupId);
    tqsc::readHardId(filer, m_groupPlotStyle);
    if ((es = tqsc::readHardIds(filer, m_views)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
