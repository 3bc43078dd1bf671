// The profile's answers to the host's entity protocol (sub-entities and
// their markers, highlighting, extents, plain models of its line and
// labels), its per-view style and label set, and the bulk edits of its
// PVIs that command modules call.
#include <algorithm>
#include <iterator>
#include <memory>

#include "../internal/tqpfopen.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
// before the minus sign is applied. It is negative like the markers that pick sub-entities, so
// subGetSubentPathsAtGsMarker has to exclude it by name.
constexpr ZcGsMarker kProfileAreaMarker = -2147483647 - 1;

// Data4 is a byte array, which == would compare by address, so it goes through std::equal while
// the three leading fields compare directly.
bool pfhSameGuid(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::equal(std::begin(a.Data4), std::end(a.Data4), std::begin(b.Data4));
}

// Between the ends, the ends found within the host's tolerance.
bool pfhStationInView(double station, double start, double end) {
    // The tolerant tests come first so that a station a rounding error outside an end still
    // counts. With ends 100 and 200, a station that overshoots 200 by less than the tolerance is
    // kept, though the strict test alone would drop it.
    return isEqual(station, start, ZcGeContext::gTol) || isEqual(station, end, ZcGeContext::gTol) ||
           (start < station && station < end);
}

}  // namespace

bool TqDbProfile::isDrawingOnlyObject() const {
    return false;
}

bool TqDbProfile::isPlanar() const {
    assertReadEnabled();
    return true;
}

// COM clients recognise the type by this id, so the value has to stay the same from build to
// build.
Zcad::ErrorStatus TqDbProfile::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {6B1F3C2E-8D4A-4E57-9A36-1C5D7E80F2B4}
    *classId = CLSID{0x6B1F3C2E, 0x8D4A, 0x4E57, {0x9A, 0x36, 0x1C, 0x5D, 0x7E, 0x80, 0xF2, 0xB4}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    return TqDbStyleEntity::subGetEcs(ecs);
}

ZcDbEntity* TqDbProfile::subSubentPtr(const ZcDbFullSubentPath&) const {
    assertReadEnabled();
    return nullptr;
}

bool TqDbProfile::isInActiveProject() const {
    // A profile outside any project belongs to every session and passes at once. One in a project
    // passes only when a project is active, its GUID equals the profile's own and the profile is
    // not marked as erased from it.
    if (!hasProject()) return true;
    int active = 0;
    GUID guid{};
    tqutGetProjectData(active, guid);
    return active != 0 && pfhSameGuid(guid, projectGUID()) && !isErasedFromProject();
}

// ---- Sub-entities

Zcad::ErrorStatus TqDbProfile::subGetSubentPathsAtGsMarker(ZcDb::SubentType, ZcGsMarker marker,
                                                           const ZcGePoint3d&, const ZcGeMatrix3d&,
                                                           int& numPaths,
                                                           ZcDbFullSubentPath*& subentPaths, int,
                                                           ZcDbObjectId*) const {
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // Only negative markers name a sub-entity here. Zero, positive markers and the area marker are
    // refused, with the outputs already set to an empty result.
    if (marker >= 0 || marker == kProfileAreaMarker) return Zcad::eInvalidInput;
    // The array is allocated here and not kept, so releasing it with delete[] falls to the caller.
    subentPaths = new ZcDbFullSubentPath[1];
    subentPaths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbProfile::desc(), marker));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                           ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    // The inverse of subGetSubentPathsAtGsMarker, which stored the marker as the sub-entity index.
    // The marker is appended, so whatever the array already holds stays.
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subDeleteSubentPaths(const ZcDbFullSubentPathArray&) {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subGetGripPointsAtSubentPath(const ZcDbFullSubentPath&,
                                                            ZcDbGripDataPtrArray&, double, int,
                                                            const ZcGeVector3d&, int) const {
    assertReadEnabled();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                              const ZcDbVoidPtrArray&,
                                                              const ZcGeVector3d&, int) {
    assertWriteEnabled();
    // Each path's marker goes to gsMarkerAppend in the order picked; the offset is not applied to
    // any PVI in this method.
    for (int i = 0; i < paths.length(); ++i)
        gsMarkerAppend(static_cast<int>(paths[i].subentId().index()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfile::subHighlight(const ZcDbFullSubentPath& path,
                                            bool highlightAll) const {
    assertReadEnabled();
    if (m_viewIds.isEmpty()) return TqDbStyleEntity::subHighlight(path, highlightAll);
    // Once the profile has views, the path passed in is replaced by one with marker 1, so
    // whichever part was picked, the same sub-entity is highlighted. Without views the caller's
    // path goes through unchanged.
    const ZcDbFullSubentPath first(objectId(), ZcDbSubentId(TqDbProfile::desc(), 1));
    return TqDbStyleEntity::subHighlight(first, highlightAll);
}

Zcad::ErrorStatus TqDbProfile::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                     ZcDbEntity*& entity) const {
    assertReadEnabled();
    return TqDbStyleEntity::subGetTransformedCopy(xform, entity);
}

Zcad::ErrorStatus TqDbProfile::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (!isInActiveProject()) return Zcad::eNotImplementedYet;
    // Only profiles of the PVI kind report extents; the other kinds give the same status as a
    // profile outside the active project.
    if (m_profileType != TqPf::kProfilePVI) return Zcad::eNotImplementedYet;
    // One PVI or none makes no line, so the call succeeds and leaves the caller's extents as they
    // were.
    if (m_pvis.length() <= 1) return Zcad::eOk;
    for (int i = 0; i < m_viewIds.length(); ++i) {
        TqDbProfileView* view = viewAt(i, ZcDb::kForRead);
        if (!view) continue;
        // The extents come from the corners of each view that opens, not from the line itself, so
        // moving a PVI inside the view does not change them. Z is set to 0 for both corners.
        const ZcGeLineSeg2d diagonal = view->acadDiagonal();
        extents.addPoint(ZcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
        extents.addPoint(ZcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
        view->close();
    }
    return Zcad::eOk;
}

// ---- Plain models

bool TqDbProfile::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The style is taken before any view is opened, so a missing style can return false with
    // nothing left to close. It stays open through all views and is closed once at the end.
    TqDbProfileStyle* profileStyle = style();
    if (!profileStyle) return false;
    for (int v = 0; v < m_viewIds.length(); ++v) {
        // A view that does not open has no drawing to take the line into.
        TqDbProfileView* view = viewAt(v, ZcDb::kForRead);
        if (!view) continue;
        const double s0 = view->startStation(), s1 = view->endStation();
        const double e0 = view->startElevation(), e1 = view->endElevation();
        ZcGePoint3dArray kept;
        for (int i = 0; i < m_pvis.length(); ++i) {
            ZcGePoint2dArray points;
            m_pvis[i]->getPolyline(profileStyle, points);
            for (const ZcGePoint2d& p : points) {
                // Points outside the view are dropped, not moved to its edge: with stations 100 to
                // 200, points at 90, 120, 150 and 210 leave 120 and 150. Stations are compared
                // with tolerance, elevations exactly.
                if (!pfhStationInView(p.x, s0, s1) || p.y < e0 || p.y > e1) continue;
                kept.append(view->transToAcad(p, false));
            }
        }
        if (!kept.isEmpty()) {
            // One polyline gathers the kept points of all PVIs in this view. It is not added to a
            // drawing, so it belongs to whoever receives the array.
            auto* polyline = new ZcDbPolyline();
            for (int k = 0; k < kept.length(); ++k)
                polyline->addVertexAt(static_cast<unsigned>(k), ZcGePoint2d(kept[k].x, kept[k].y));
            entities.append(polyline);
        }
        view->close();
    }
    profileStyle->close();
    return true;
}

bool TqDbProfile::model3d(ZcDbVoidPtrArray& entities) const {
    return model2d(entities);
}

bool TqDbProfile::modelLabels(ZcDbVoidPtrArray& entities, int hide) {
    assertReadEnabled();
    const bool project = hasProject();
    // Stations in the alignment's stationing, in a project or not (as drawn).
    const bool cached = project || !tqpfCheckedId<TqDbAlignment>(alignmentId()).isNull();
    // Opened once around all views and generators. Whatever is added between here and
    // closeAlignmentProfile must not return early, or the alignment profile would stay open.
    if (cached) TqMtProfile::openAlignmentProfile(this);
    for (int v = 0; v < m_viewIds.length(); ++v) {
        TqDbProfileView* view = viewAt(v, ZcDb::kForRead);
        for (int g = 0; g < m_labelSet.count(); ++g) {
            TqRsProfileGenerator* generator = m_labelSet.at(g);
            // A fresh recorder for each generator takes the place of the screen: the labels are
            // drawn into it and then handed over as entities.
            TqGiWorldDraw recorder;
            generator->generateLabels(&recorder, this, view);
            recorder.entityArray(entities);
            if (hide) generator->setVisibility(false);
        }
        if (view) view->close();
    }
    if (cached) TqMtProfile::closeAlignmentProfile();
    return true;
}

// ---- Per view

TqDbProfileStyle* TqDbProfile::overrideStyle(int viewIndex) const {
    assertReadEnabled();
    // An index outside the override list is no error, and falls back to the profile's own style
    // just like a view whose override is switched off. overrideStyleId uses the same test, and the
    // two must stay alike or the style and its id would disagree.
    if (viewIndex >= 0 && viewIndex < m_overrides.length() &&
        m_overrides[viewIndex]->overrideStyle())
        return m_overrides[viewIndex]->style();
    return style();
}

ZcDbObjectId TqDbProfile::overrideStyleId(int viewIndex) const {
    assertReadEnabled();
    if (viewIndex >= 0 && viewIndex < m_overrides.length() &&
        m_overrides[viewIndex]->overrideStyle())
        return m_overrides[viewIndex]->styleId();
    return styleId();
}

TqDbProfileLabelSet& TqDbProfile::overrideLabelSet(int viewIndex) {
    assertReadEnabled();
    // The result is a reference, so edits through it are lasting. For a view without its own label
    // set they land in the profile's set, which all other views without an override share.
    if (viewIndex >= 0 && viewIndex < m_overrides.length() &&
        m_overrides[viewIndex]->overrideLabelSet())
        return m_overrides[viewIndex]->labelSet();
    return m_labelSet;
}

void TqDbProfile::viewUpdateAll() const {
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i) {
        ads_name name;
        // A view the host cannot name (erased, not in a drawing) has nothing
        // on screen to regenerate.
        if (zcdbGetZdsName(name, m_viewIds[i]) != RTNORM) continue;
        zcdbEntUpd(name);
    }
}

void TqDbProfile::viewGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    // The assignment replaces what the array held; it does not append to it.
    ids = m_viewIds;
}

void TqDbProfile::updateParamAtStation() {
    assertWriteEnabled();
    if (TqDbAlignment* a = alignment()) a->close();
}

void TqDbProfile::updateStationAtParam() {
    assertWriteEnabled();
    if (TqDbAlignment* a = alignment()) a->close();
}

// ---- Bulk edits

template <class Change>
bool TqDbProfile::bulkEdit(Change&& change) {
    TqDbProfile saved;
    // The PVIs are put aside in a temporary profile before the change runs, since the change edits
    // them in place and calculate() judges the result only afterwards.
    saved.loadPVIs(this);
    change();
    if (calculate()) return true;
    // The old PVIs come back, and the second calculate() brings the derived values back in line
    // with them. Its result is ignored because the edit has failed either way.
    loadPVIs(&saved);
    calculate();
    return false;
}

bool TqDbProfile::changeElevation(double value, bool relative, double from, double to) {
    assertWriteEnabled();
    // A relative shift of zero changes nothing and skips the recalculation. An absolute value of
    // zero is a real elevation and goes on.
    if (relative && isEqual(value, 0.0, ZcGeContext::gTol)) return true;
    return bulkEdit([&] {
        for (TqRsProfilePVI* pvi : m_pvis) {
            const double s = pvi->station();
            // Both ends belong to the range. With a relative value of 2.5 from 100 to 300, a PVI
            // at station 300 and elevation 10 goes to 12.5, while one at 300.1 stays.
            if (s < from || s > to) continue;
            pvi->setElevation(relative ? pvi->elevation() + value : value, false);
        }
    });
}

bool TqDbProfile::changeGradeIn(double grade, double from, double to) {
    assertWriteEnabled();
    return bulkEdit([&] {
        for (TqRsProfilePVI* pvi : m_pvis) {
            const double s = pvi->station();
            if (s >= from && s <= to) pvi->setGradeIn(grade, false);
        }
    });
}

bool TqDbProfile::changeGradeOut(double grade, double from, double to) {
    assertWriteEnabled();
    return bulkEdit([&] {
        // The PVIs are taken from last to first, opposite to changeGradeIn. Keep the direction,
        // since a setter that touches a neighbouring PVI would give another result in the other
        // order.
        for (int i = m_pvis.length() - 1; i >= 0; --i) {
            const double s = m_pvis[i]->station();
            if (s >= from && s <= to) m_pvis[i]->setGradeOut(grade, false);
        }
    });
}

bool TqDbProfile::updateCoordinatePlan() {
    assertWriteEnabled();
    TqDbAlignment* a = alignment();
    if (!a) return false;
    ZcGePoint2dArray points;
    for (TqRsProfilePVI* pvi : m_pvis) {
        const ZcGePoint2d p = a->pointLocation(pvi->station(), 0.0);
        // Both coordinates at -1e20 mean the alignment has no point for this station. One such PVI
        // ends the call before any plan coordinate is written.
        if (p.x == -1e20 && p.y == -1e20) {
            a->close();
            return false;
        }
        points.append(p);
    }
    a->close();
    // Written only after every PVI has found its point, so the plan coordinates change together or
    // not at all.
    for (int i = 0; i < m_pvis.length(); ++i) m_pvis[i]->setCoordinatePlan(points[i]);
    return true;
}

namespace {

// The PVIs take the stations in list order, then the profile calculates by
// its kind.
bool pfhRestation(TqDbProfile& profile, const ZcGeDoubleArray& stations) {
    for (int i = 0; i < profile.pviCount(); ++i) {
        TqRsProfilePVI* pvi = profile.pviAt(i);
        // Only the station changes; the elevation is read back from the PVI. The stations array
        // must hold at least one entry for each PVI.
        pvi->setPosition(ZcGePoint2d(stations[i], pvi->elevation()), false);
    }
    switch (profile.profileType()) {
        case TqPf::kProfilePVI: {
            const bool ok = profile.calculateSimple();
            if (ok) profile.setRecalcualted(true);
            return ok;
        }
        case TqPf::kProfileSuperimposed:
            return profile.calculateSuperimposed(nullptr);
        case TqPf::kProfileOffset:
            return profile.calculateOffset(nullptr);
        default:
            return true;
    }
}

}  // namespace

bool TqDbProfile::updateStationByCoordinate() {
    assertWriteEnabled();
    TqDbAlignment* a = alignment();
    if (!a) return false;
    ZcGeDoubleArray stations;
    for (TqRsProfilePVI* pvi : m_pvis) {
        const ZcGePoint2d plan = pvi->coordinatePlan();
        // A PVI without a plan position carries -1e20 in x and is not looked up. It shares the
        // failure value with a point that gets no station, so one test covers both.
        const double s = plan.x == -1e20 ? -1e20 : a->stationOffset(plan).x;
        if (s == -1e20) {
            a->close();
            return false;
        }
        stations.append(s);
    }
    a->close();
    {
        // The new stations are tried on a clone first. If its calculation fails, the clone is
        // discarded and this profile has not been touched; only after a success does the same work
        // run on the profile itself.
        std::unique_ptr<TqDbProfile> trial(static_cast<TqDbProfile*>(clone()));
        if (!pfhRestation(*trial, stations)) return false;
    }
    return pfhRestation(*this, stations);
}
