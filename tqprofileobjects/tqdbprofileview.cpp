/*
 * Places a rectangular graph of stations and elevations in the drawing and converts points both
 * ways. transToAcad holds the forward mapping and transToStEl its inverse, so a change to one must
 * be matched in the other. The axes, the drawing bounds and the anchor points go through corner,
 * which uses transToAcad, and follow such a change by themselves. The view also keeps the ids of
 * the profiles it shows and, in two parallel arrays, the ends of the lines recorded while drawing.
 */
#include "tqprofileobjects/tqdbprofileview.h"

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileView, L"TqDbBaseView", 0, L"TQDBPROFILEVIEW",
                     {TqPf::kModuleName, L"Окно профиля", TqPf::kFillerTabs})

TqDbProfileView::TqDbProfileView() = default;

TqDbProfileView::~TqDbProfileView() = default;

ZcDbObjectId TqDbProfileView::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbProfileView::setAlignmentId(const ZcDbObjectId& id) {
    m_alignmentId = id;
}

TqDbAlignment* TqDbProfileView::alignment() const {
    assertReadEnabled();
    TqDbAlignment* alignment = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(alignment, m_alignmentId, ZcDb::kForRead);
    if (es != Zcad::eOk) {
        // Reported as the host reports a fatal error; callers skip the
        // alignment (an erased one is reachable from drawing).
        zcrx_abort(L"!%s@%d: %s", L"tqprofileobjects\\tqdbprofileview", __LINE__,
                   zcadErrorStatusText(es));
        return nullptr;
    }
    return alignment;
}

double TqDbProfileView::startStation() const {
    assertReadEnabled();
    return m_startStation;
}

double TqDbProfileView::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

double TqDbProfileView::startElevation() const {
    assertReadEnabled();
    return m_startElevation;
}

double TqDbProfileView::endElevation() const {
    assertReadEnabled();
    return m_endElevation;
}

void TqDbProfileView::setStationRange(double start, double end) {
    assertWriteEnabled();
    m_startStation = start;
    m_endStation = end;
}

void TqDbProfileView::setElevationRange(double start, double end) {
    assertWriteEnabled();
    m_startElevation = start;
    m_endElevation = end;
}

void TqDbProfileView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
}

void TqDbProfileView::setVerticalScale(double scale) {
    assertWriteEnabled();
    m_verticalScale = scale;
}

int TqDbProfileView::profileCount() const {
    assertReadEnabled();
    return m_profileIds.length();
}

// The index must lie between 0 and profileCount() - 1. profileRemove shifts the later ids down by
// one, so an index held across a removal may name another profile.
ZcDbObjectId TqDbProfileView::profileAt(int index) const {
    assertReadEnabled();
    return m_profileIds[index];
}

void TqDbProfileView::profileAppendId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileIds.append(id);
}

// The id leaves this list first, so true means only that it was listed: a profile that fails to
// open for write keeps its own list as it was. Since profileAppendId does not look for duplicates,
// an id listed twice needs two calls.
bool TqDbProfileView::profileRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_profileIds.find(id);
    if (at < 0) return false;
    m_profileIds.removeAt(at);
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForWrite) == Zcad::eOk) {
        profile->viewRemove(objectId());
        profile->close();
    }
    return true;
}

int TqDbProfileView::lineCount() const {
    return m_lineStarts.length();
}

ZcGePoint3d TqDbProfileView::lineStartPoint(int index) const {
    return m_lineStarts[index];
}

ZcGePoint3d TqDbProfileView::lineEndPoint(int index) const {
    return m_lineEnds[index];
}

// Both arrays grow together, so one index names the two ends of one line; the first line recorded
// has index 0 and so belongs to marker 1.
void TqDbProfileView::recordLine(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    m_lineStarts.append(start);
    m_lineEnds.append(end);
}

void TqDbProfileView::clearLines() {
    m_lineStarts.removeAll();
    m_lineEnds.removeAll();
}

TqSt::ViewType TqDbProfileView::type() {
    return TqSt::kViewProfile;
}

ZcDbObjectId TqDbProfileView::planEntityId() {
    return alignmentId();
}

// Matches transToAcad, which adds station differences to x unscaled.
double TqDbProfileView::scaleHorizontal() const {
    return 1.0;
}

double TqDbProfileView::scaleVertical() const {
    assertReadEnabled();
    return m_verticalScale;
}

double TqDbProfileView::scaleGround() const {
    return 1.0;
}

ZcGePoint3d TqDbProfileView::position() {
    assertReadEnabled();
    return m_position;
}

bool TqDbProfileView::useFaults() const {
    return false;
}

int TqDbProfileView::getFaultViews(ZcDbVoidPtrArray&) const {
    return 0;
}

bool TqDbProfileView::showTooltip() const {
    return true;
}

// Both differences are taken from the start of the range, so the start maps to m_position itself.
// With position (500, 200), start station 100, start elevation 50 and vertical scale 10, station
// 130 at elevation 52 gives x = 500 + 30 = 530 and y = 200 + 2 * 10 = 220. Nothing is clipped: a
// station outside the range maps beyond the graph's edge.
ZcGePoint3d TqDbProfileView::transToAcad(double station, double elevation, bool) {
    assertReadEnabled();
    return ZcGePoint3d(m_position.x + (station - m_startStation),
                       m_position.y + (elevation - m_startElevation) * m_verticalScale,
                       m_position.z);
}

ZcGePoint3d TqDbProfileView::transToAcad(const ZcGePoint2d& point, bool faults) {
    return transToAcad(point.x, point.y, faults);
}

ZcGePoint2d TqDbProfileView::transToStEl(const ZcGePoint3d& point, bool) {
    assertReadEnabled();
    // A scale of 0 would divide by zero below, so 1 stands in for it. transToAcad uses the 0 as it
    // is and puts elevations at m_position.y, so the round trip gives the elevation back only for
    // a non-zero scale.
    const double scale = m_verticalScale == 0.0 ? 1.0 : m_verticalScale;
    // Undoes transToAcad and drops z: with the numbers given there, (530, 220) gives 100 + 30 =
    // 130 and 50 + 20 / 10 = 52.
    return ZcGePoint2d(m_startStation + (point.x - m_position.x),
                       m_startElevation + (point.y - m_position.y) / scale);
}

ZcGePoint2d TqDbProfileView::transToView(const ZcGePoint3d& point) {
    return transToStEl(point, false);
}

ZcGeBoundBlock2d TqDbProfileView::bound() {
    assertReadEnabled();
    return ZcGeBoundBlock2d(ZcGePoint2d(m_startStation, m_startElevation),
                            ZcGePoint2d(m_endStation, m_endElevation));
}

// The drawing point of the graph's corner at fractions u across and v up.
ZcGePoint2d TqDbProfileView::corner(double u, double v) {
    // The fractions are taken in station and elevation before the mapping. With the default ranges
    // 0 to 100 and 0 to 10 and scale 10, corner(0.5, 1) is station 50 at elevation 10, which lies
    // 50 to the right of m_position and 100 above it.
    const ZcGePoint3d p =
        transToAcad(m_startStation + u * (m_endStation - m_startStation),
                    m_startElevation + v * (m_endElevation - m_startElevation), false);
    return ZcGePoint2d(p.x, p.y);
}

ZcGeBoundBlock2d TqDbProfileView::acadBound() {
    return ZcGeBoundBlock2d(corner(0, 0), corner(1, 1));
}

ZcGeBoundBlock2d TqDbProfileView::acadBoundFull() {
    return acadBound();
}

ZcGeLineSeg2d TqDbProfileView::acadLeftAxe() {
    return ZcGeLineSeg2d(corner(0, 0), corner(0, 1));
}

ZcGeLineSeg2d TqDbProfileView::acadRightAxe() {
    return ZcGeLineSeg2d(corner(1, 0), corner(1, 1));
}

ZcGeLineSeg2d TqDbProfileView::acadTopAxe() {
    return ZcGeLineSeg2d(corner(0, 1), corner(1, 1));
}

ZcGeLineSeg2d TqDbProfileView::acadBottomAxe() {
    return ZcGeLineSeg2d(corner(0, 0), corner(1, 0));
}

ZcGeLineSeg2d TqDbProfileView::acadDiagonal() {
    return ZcGeLineSeg2d(corner(0, 0), corner(1, 1));
}

ZcGePoint2d TqDbProfileView::acadLocationPoint(TqSt::AnchorLocationType anchor) {
    switch (anchor) {
        case TqSt::kAnchorDiagonalMiddle:
        case TqSt::kAnchorCenter:
            return corner(0.5, 0.5);
        case TqSt::kAnchorEnd:
            return corner(1, 0);
        case TqSt::kAnchorTopLeft:
            return corner(0, 1);
        case TqSt::kAnchorTopCenter:
            return corner(0.5, 1);
        case TqSt::kAnchorTopRight:
            return corner(1, 1);
        case TqSt::kAnchorMiddleLeft:
            return corner(0, 0.5);
        case TqSt::kAnchorMiddleRight:
            return corner(1, 0.5);
        case TqSt::kAnchorBottomCenter:
            return corner(0.5, 0);
        case TqSt::kAnchorBottomRight:
            return corner(1, 0);
        // An anchor without a case of its own falls back to the lower-left corner, which is
        // m_position without its z.
        default:
            return corner(0, 0);
    }
}

bool TqDbProfileView::showGeology() const {
    return false;
}

bool TqDbProfileView::overloadStyle() const {
    return false;
}

ZcDbObjectId TqDbProfileView::sectionStyleId() {
    return ZcDbObjectId();
}

// Geology uses the graph's own mapping, so x is a station and y an elevation.
ZcGePoint3d TqDbProfileView::transToAcadForGeology(double x, double y) {
    return transToAcad(x, y, false);
}

ZcGePoint3d TqDbProfileView::transToAcadForGeology(const ZcGePoint2d& point) {
    return transToAcad(point, false);
}

ZcGePoint2d TqDbProfileView::transToViewForGeology(const ZcGePoint3d& point) {
    return transToStEl(point, false);
}
