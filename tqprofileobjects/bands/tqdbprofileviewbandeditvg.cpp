/*
 * Draws the grades of a profile as strokes in a strip below the view and answers the host when one
 * of them is picked. Drawing opens the view and the profile by their ids, gives each stroke or
 * text a fresh positive marker and records its kind under that marker. The sub-entity methods turn
 * a marker into a path and back, with the marker itself as the path's index. The marker table
 * lives in memory only, so gsMarkerData knows nothing until the strip has been drawn; of the
 * members here, just the two ids are filed.
 */
#include "tqprofileobjects/tqdbprofileviewbandeditvg.h"

#include <cmath>
#include <limits>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluetypes.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandEditVG, L"TqDbStyleEntity", 0, L"TQDBPROFILEVIEWBANDEDITVG",
                     {TqPf::kModuleName, L"Object of TqDbProfileViewBandEditVG",
                      TqPf::kFillerTabsBlank})

namespace {

// Strokes shorter than this on the drawing cannot be picked.
constexpr double kPvbeMinStroke = 0.001;
constexpr double kPvbeTextHeight = 0.5;
constexpr double kPvbeTextInset = 0.5;
constexpr std::uint16_t kPvbeStrokeColour = 1;
constexpr std::uint16_t kPvbeTextColour = 7;

void pvbeLine(ZcGiWorldDraw* draw, double x0, double y0, double x1, double y1) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(x0, y0, 0.0), ZcGePoint3d(x1, y1, 0.0)};
    draw->geometry().polyline(2, points);
}

// A grade as the drawing formats grades.
CString pvbeGradeText(double grade) {
    // The pointer takes over the value object; when none is made the text is empty.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(TqSt::kValueGrade, L"Уклон"));
    return value ? value->valueString(grade) : CString();
}

}  // namespace

TqDbProfileViewBandEditVG::TqDbProfileViewBandEditVG() = default;

TqDbProfileViewBandEditVG::~TqDbProfileViewBandEditVG() = default;

// The ids are not checked here; one that does not open makes subWorldDraw return false.
void TqDbProfileViewBandEditVG::setData(const ZcDbObjectId& view, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    m_view = view;
    m_profile = profile;
}

ZcDbObjectId TqDbProfileViewBandEditVG::viewId() const {
    assertReadEnabled();
    return m_view;
}

ZcDbObjectId TqDbProfileViewBandEditVG::profileId() const {
    assertReadEnabled();
    return m_profile;
}

bool TqDbProfileViewBandEditVG::gsMarkerData(std::int32_t marker, GsMarkerData& data) const {
    assertReadEnabled();
    const auto found = m_markers.find(marker);
    // For an unknown marker the caller's data is left untouched.
    if (found == m_markers.end()) return false;
    data = found->second;
    return true;
}

Zcad::ErrorStatus TqDbProfileViewBandEditVG::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes first so that dwgInFields can tell what follows; the two ids must keep the
    // order in which they are read. As hard pointers they keep the view and the profile from being
    // purged.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_view);
    filer->writeHardPointerId(m_profile);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandEditVG::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 1) {
        // Both ids are read into locals and taken over only when the filer reports no error, so a
        // failed read cannot leave a new view beside an old profile.
        ZcDbHardPointerId view, profile;
        filer->readHardPointerId(&view);
        filer->readHardPointerId(&profile);
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        m_view = view;
        m_profile = profile;
    }
    return filer->filerStatus();
}

// The height is ignored. A tangent 40 units wide on the drawing gives the text a wrapping width of
// 20.
void TqDbProfileViewBandEditVG::correctTextSize(ZcDbMText* text, double, double width) {
    text->setWidth(width * 0.5);
}

bool TqDbProfileViewBandEditVG::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(m_view, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    ZcDbObjectPointer<TqDbProfile> profile(m_profile, ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk) return false;

    ZcDbMText text;
    // The database defaults come before the style and height set below, so that they cannot
    // override these.
    if (view->database()) text.setDatabaseDefaults(view->database());
    ZcDbObjectId standard;
    tqdbGetTextStyleIdFromString(L"Standard", standard);
    text.setTextStyle(standard);
    text.setTextHeight(kPvbeTextHeight);
    text.setDirection(ZcGeVector3d::kXAxis);

    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // With the grid's bottom at y = 100 the strip runs from yLow = 90 to yTop = 100, and level
    // grades lie at yMid = 95.
    const ZcGePoint2d p = view->acadLocationPoint(TqSt::kAnchorBottomLeft);
    const ZcGePoint2d q = view->acadLocationPoint(TqSt::kAnchorBottomRight);
    const double yLow = p.y - kStripHeight, yTop = q.y;
    // The frame gets the smallest 32-bit number as its marker. It is negative, so
    // subGetSubentPathsAtGsMarker rejects it and a pick on the frame names no grade.
    traits.setSelectionMarker(std::numeric_limits<std::int32_t>::min());
    pvbeLine(draw, p.x, yLow, p.x, yTop);
    pvbeLine(draw, p.x, yTop, q.x, yTop);
    pvbeLine(draw, q.x, yTop, q.x, yLow);
    pvbeLine(draw, q.x, yLow, p.x, yLow);

    // Numbering starts again at 1 on each drawing and overwrites the entries of the same number.
    // Strokes and texts share the count: a first inner PVI with a rising grade in and a falling
    // grade out gives stroke 1, text 2 and stroke 3.
    std::int32_t marker = 0;
    auto mark = [&](std::int32_t kind) {
        ++marker;
        traits.setSelectionMarker(marker);
        m_markers[marker] = GsMarkerData{kind, marker};
    };
    const double yMid = yLow + (yTop - yLow) * 0.5;
    // The first and the last PVI are left out, since each has a tangent on one side only. With
    // four PVIs the loop visits 1 and 2; with fewer than three only the frame is drawn.
    for (int i = 1; i + 1 < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        if (!pvi) continue;
        for (const bool before : {true, false}) {
            const ZcGeLineSeg2d tangent =
                before ? pvi->tangentBefore(false) : pvi->tangentAfter(false);
            const double grade = before ? pvi->gradeIn(0) : pvi->gradeOut(0);
            const double s1 = tangent.startPoint().x, s2 = tangent.endPoint().x;
            // Only x is used, so the elevation passed is simply zero.
            const double x1 = view->transToAcad(s1, 0.0, false).x;
            const double x2 = view->transToAcad(s2, 0.0, false).x;
            // Negating the comparison also drops a length that is not a number. Both ends must lie
            // at stations the view accepts; a tangent that is partly outside is left out, not
            // clipped.
            if (!(std::fabs(x2 - x1) > kPvbeMinStroke) || !view->isStationValid(s1) ||
                !view->isStationValid(s2))
                continue;
            traits.setColor(kPvbeStrokeColour);
            mark(GsMarkerData::kGradeStroke);
            // The stroke shows the sign of the grade, not its steepness: rising runs from bottom
            // to top, falling from top to bottom, and zero is a level line at mid-height.
            if (grade > 0.0)
                pvbeLine(draw, x1, yLow, x2, yTop);
            else if (grade < 0.0)
                pvbeLine(draw, x1, yTop, x2, yLow);
            else
                pvbeLine(draw, x1, yMid, x2, yMid);
            // Markers are taken only when something is drawn, so leaving here makes no gap in the
            // numbering.
            if (!before || !(grade > 0.0)) continue;
            traits.setColor(kPvbeTextColour);
            // The text has a marker of its own, so a pick can be told from one on the stroke by
            // the kind in the table.
            mark(GsMarkerData::kGradeText);
            text.setLocation(ZcGePoint3d(x1 + kPvbeTextInset, yTop - kPvbeTextInset, 0.0));
            text.setAttachment(ZcDbMText::kTopLeft);
            // The tangent's own grade, where a fixed placeholder once stood.
            text.setContents(pvbeGradeText(grade).GetString());
            correctTextSize(&text, kPvbeTextHeight, x2 - x1);
            tqstDrawMText(draw, &text);
        }
    }
    return true;
}

// Reports success and erases nothing; the strip and its ids stay as they are.
Zcad::ErrorStatus TqDbProfileViewBandEditVG::subDeleteSubentPaths(const ZcDbFullSubentPathArray&) {
    assertReadEnabled();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileViewBandEditVG::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType, ZcGsMarker gsMark, const ZcGePoint3d&, const ZcGeMatrix3d&, int& numPaths,
    ZcDbFullSubentPath*& subentPaths, int, ZcDbObjectId*) const {
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    if (gsMark <= 0) return Zcad::eInvalidInput;
    // The array is handed over to the caller, which frees it with delete[].
    subentPaths = new ZcDbFullSubentPath[1];
    // The marker becomes the index of the sub-entity id; subGetGsMarkersAtSubentPath relies on
    // this to get it back.
    subentPaths[0] = ZcDbFullSubentPath(
        objectId(), ZcDbSubentId(zcrxFindZcRxClass(L"TqDbProfileViewBandEditVG"), gsMark));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileViewBandEditVG::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    assertReadEnabled();
    gsMarkers.append(subPath.subentId().index());
    return Zcad::eOk;
}

// The strokes offer no grips of their own.
Zcad::ErrorStatus TqDbProfileViewBandEditVG::subGetGripPointsAtSubentPath(
    const ZcDbFullSubentPath&, ZcDbGripDataPtrArray&, double, int, const ZcGeVector3d&, int) const {
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

// Accepts the move and changes nothing, as the strokes follow from the profile at each drawing.
Zcad::ErrorStatus TqDbProfileViewBandEditVG::subMoveGripPointsAtSubentPaths(
    const ZcDbFullSubentPathArray&, const ZcDbVoidPtrArray&, const ZcGeVector3d&, int) {
    assertWriteEnabled();
    return Zcad::eOk;
}
