// A section view's transforms between (offset, elevation) and the drawing,
// its window, edges and anchors, and its ranges taken from the data.
#include <cmath>
#include <cstdint>

#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"

#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Converts between a section view's own coordinates, offset across the line and elevation, and
// points in the drawing, and derives the window's box, edges and anchors from that. The edges and
// anchors pass through transToAcad, so position, scales and datum are applied in one place. The
// window's ranges can also be taken from the sample line, its cross sections and bounds supplied
// by other modules. The constant below marks a missing value throughout and is compared exactly,
// so it must be assigned and never computed.
constexpr double kViewNoValue = -1e20;

ZcGePoint2d viewFlat(const ZcGePoint3d& point) {
    return ZcGePoint2d(point.x, point.y);
}

ZcGePoint2d viewMiddle(const ZcGeLineSeg2d& segment) {
    return segment.startPoint() + (segment.endPoint() - segment.startPoint()) * 0.5;
}

// Widens a range by a lower and an upper elevation; an empty range takes
// them as they are.
void viewWiden(double& datum, double& maximum, double lower, double upper) {
    // One missing end makes the whole range count as empty, and both ends are replaced.
    if (datum == kViewNoValue || maximum == kViewNoValue) {
        datum = lower;
        maximum = upper;
        return;
    }
    // If one argument is not a number, fmin and fmax return the other, so such an elevation cannot
    // spoil a range already begun.
    datum = std::fmin(datum, lower);
    maximum = std::fmax(maximum, upper);
}

}  // namespace

bool TqDbSectionView::scalesUsable() const {
    return m_scaleHorizontal != 0.0 && m_scaleVertical != 0.0;
}

// The view's position is where offset 0 meets the datum. With position (100, 50), scales 1 and 2
// and datum 10, offset 5 and elevation 15 give (105, 60). The unnamed flag has no effect: points
// outside the window are converted like the rest.
ZcGePoint3d TqDbSectionView::transToAcad(double offset, double elevation, bool) {
    assertReadEnabled();
    return ZcGePoint3d(offset * m_scaleHorizontal + m_position.x,
                       (elevation - m_datumElevation) * m_scaleVertical + m_position.y, 0.0);
}

ZcGePoint3d TqDbSectionView::transToAcad(const ZcGePoint2d& point, bool clip) {
    return transToAcad(point.x, point.y, clip);
}

ZcGePoint2d TqDbSectionView::transToOfEl(const ZcGePoint3d& point) {
    assertReadEnabled();
    // A scale of 0 has no way back: the no-value point rather than a
    // division by zero.
    if (!scalesUsable()) return ZcGePoint2d(kViewNoValue, kViewNoValue);
    // Exact inverse of transToAcad: with position (100, 50), scales 1 and 2 and datum 10, the
    // point (105, 60) gives back offset 5 and elevation 15.
    return ZcGePoint2d((point.x - m_position.x) / m_scaleHorizontal,
                       (point.y - m_position.y) / m_scaleVertical + m_datumElevation);
}

ZcGePoint2d TqDbSectionView::transToView(const ZcGePoint3d& point) {
    return transToOfEl(point);
}

// Heights are measured from the geology top at this offset, and the result is lowered by
// m_groundOffset in drawing units. With position y 50, datum 10, vertical scale 2, top 14 and
// ground offset 3, the top lies at y 58 and elevation 12 lands at 51. Where there is no top the
// answer is the origin, not the no-value point.
ZcGePoint3d TqDbSectionView::transToAcadForGeology(double offset, double elevation) {
    assertReadEnabled();
    const double top = geologyTopProfileElevationAt(offset);
    if (top == kViewNoValue) return ZcGePoint3d::kOrigin;
    const double topY = transToAcad(offset, top, false).y;
    if (topY == kViewNoValue) return ZcGePoint3d::kOrigin;
    return ZcGePoint3d(offset * m_scaleHorizontal + m_position.x,
                       (elevation - top) * m_scaleVertical + topY - m_groundOffset, 0.0);
}

ZcGePoint3d TqDbSectionView::transToAcadForGeology(const ZcGePoint2d& point) {
    return transToAcadForGeology(point.x, point.y);
}

ZcGePoint2d TqDbSectionView::transToViewForGeology(const ZcGePoint3d& point) {
    assertReadEnabled();
    if (!scalesUsable()) return ZcGePoint2d(kViewNoValue, kViewNoValue);
    // The offset has to be found first, since the top elevation depends on it.
    const double offset = (point.x - m_position.x) / m_scaleHorizontal;
    const double top = geologyTopProfileElevationAt(offset);
    if (top == kViewNoValue) return ZcGePoint2d(kViewNoValue, kViewNoValue);
    const double topY = transToAcad(offset, top, false).y;
    if (topY == kViewNoValue) return ZcGePoint2d(kViewNoValue, kViewNoValue);
    // Undoes transToAcadForGeology: y 51 with ground offset 3, top at y 58, scale 2 and top
    // elevation 14 gives (3 + 51 - 58) / 2 + 14 = 12.
    return ZcGePoint2d(offset, (m_groundOffset + point.y - topY) / m_scaleVertical + top);
}

// In offset and elevation, not drawing units; the grip moves test converted points against it.
ZcGeBoundBlock2d TqDbSectionView::bound() {
    assertReadEnabled();
    return ZcGeBoundBlock2d(ZcGePoint2d(m_leftOffset, m_datumElevation),
                            ZcGePoint2d(m_rightOffset, m_maximumElevation));
}

ZcGeBoundBlock2d TqDbSectionView::acadBound() {
    return ZcGeBoundBlock2d(viewFlat(transToAcad(leftOffset(), datumElevation(), false)),
                            viewFlat(transToAcad(rightOffset(), maximumElevation(), false)));
}

// Stretches the window's box down to the last bottom band and up to the last top band; a side
// without bands keeps the window's edge. Only y changes, so the width stays that of the window.
ZcGeBoundBlock2d TqDbSectionView::acadBoundFull() {
    ZcGePoint2d lower = acadBound().minPoint(), upper = acadBound().maxPoint();
    if (const TqRsSectionViewBand* band = bandSet().bandBottomLast()) lower.y = band->bottom();
    if (const TqRsSectionViewBand* band = bandSet().bandTopLast()) upper.y = band->top();
    return ZcGeBoundBlock2d(lower, upper);
}

// Side edges run from datum to maximum, top and bottom edges from left to right; acadLocationPoint
// relies on these directions when it picks start or end points.
ZcGeLineSeg2d TqDbSectionView::acadLeftAxe() {
    return ZcGeLineSeg2d(viewFlat(transToAcad(leftOffset(), datumElevation(), false)),
                         viewFlat(transToAcad(leftOffset(), maximumElevation(), false)));
}

ZcGeLineSeg2d TqDbSectionView::acadRightAxe() {
    return ZcGeLineSeg2d(viewFlat(transToAcad(rightOffset(), datumElevation(), false)),
                         viewFlat(transToAcad(rightOffset(), maximumElevation(), false)));
}

ZcGeLineSeg2d TqDbSectionView::acadTopAxe() {
    return ZcGeLineSeg2d(viewFlat(transToAcad(leftOffset(), maximumElevation(), false)),
                         viewFlat(transToAcad(rightOffset(), maximumElevation(), false)));
}

ZcGeLineSeg2d TqDbSectionView::acadBottomAxe() {
    return ZcGeLineSeg2d(viewFlat(transToAcad(leftOffset(), datumElevation(), false)),
                         viewFlat(transToAcad(rightOffset(), datumElevation(), false)));
}

ZcGeLineSeg2d TqDbSectionView::acadDiagonal() {
    return ZcGeLineSeg2d(viewFlat(transToAcad(leftOffset(), datumElevation(), false)),
                         viewFlat(transToAcad(rightOffset(), maximumElevation(), false)));
}

ZcGePoint2d TqDbSectionView::acadLocationPoint(TqSt::AnchorLocationType anchor) {
    switch (anchor) {
        case TqSt::kAnchorStart:
        case TqSt::kAnchorBottomLeft:
            return acadBottomAxe().startPoint();
        case TqSt::kAnchorDiagonalMiddle:
        case TqSt::kAnchorCenter:
            return viewMiddle(acadDiagonal());
        case TqSt::kAnchorEnd:
        case TqSt::kAnchorTopRight:
            return acadTopAxe().endPoint();
        case TqSt::kAnchorTopLeft:
            return acadTopAxe().startPoint();
        case TqSt::kAnchorTopCenter:
            return viewMiddle(acadTopAxe());
        case TqSt::kAnchorMiddleLeft:
            return viewMiddle(acadLeftAxe());
        case TqSt::kAnchorMiddleRight:
            return viewMiddle(acadRightAxe());
        case TqSt::kAnchorBottomCenter:
            return viewMiddle(acadBottomAxe());
        case TqSt::kAnchorBottomRight:
            return acadBottomAxe().endPoint();
    }
    // Reached only by a value outside the cases above.
    return ZcGePoint2d(0.0, 0.0);
}

// Copies the line's offsets whatever m_offsetDynamic says, so the choice lies with the caller. If
// the line cannot be opened, the present offsets stay.
void TqDbSectionView::updateOffsetDynamic() {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return;
    m_leftOffset = line->leftOffset();
    m_rightOffset = line->rightOffset();
}

// Rounds the range outwards to multiples of 5, leaving 5 to 10 units of room at each end; an empty
// range becomes 0 to 20.
void TqDbSectionView::elevationRangeInSteps(double& datum, double& maximum) {
    if (datum == kViewNoValue || maximum == kViewNoValue) {
        datum = 0.0;
        maximum = 20.0;
        return;
    }
    // The cast drops the fraction towards zero, which rounds negative values up, hence the
    // different corrections by sign below.
    const auto steps = [](double value) { return static_cast<std::int32_t>(value / 5.0); };
    const std::int32_t low = steps(datum), high = steps(maximum);
    // A datum of 12 gives step 2 and becomes 5; a datum of -3 gives step 0 and becomes -10.
    datum = 5.0 * (datum >= 0.0 ? low - 1 : low - 2);
    // A maximum of 23 gives step 4 and becomes 30; one of -12 gives step -2 and becomes -5.
    maximum = 5.0 * (maximum >= 0.0 ? high + 2 : high + 1);
}

void TqDbSectionView::updateElevationDynamic() {
    assertReadEnabled();
    ZcDbObjectId redSection, geology;
    ZcDbObjectIdArray sections;
    {
        // This scope closes the line before its sections are opened; only ids are carried out of
        // it.
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return;
        redSection = line->redSectionId();
        geology = line->geologyExtendedDataId();
        for (int i = 0; i < line->sectionCount(); ++i) sections.append(line->sectionAt(i));
    }
    double datum = kViewNoValue, maximum = kViewNoValue;
    // Every point of the line's cross sections, shown or not; then the
    // outside modules' bounds.
    for (int i = 0; i < sections.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSection> section(sections[i], ZcDb::kForRead);
        if (section.openStatus() != Zcad::eOk) continue;
        for (int k = 0; k < section->pointCount(); ++k) {
            const double elevation = section->pointAt(k)->elevation();
            viewWiden(datum, maximum, elevation, elevation);
        }
    }
    const TqScObjectsApp* app = tqscGetApplication();
    if (app && app->redSectionBoundFunc) {
        // This callback takes the upper corner before the lower one, the reverse of the geology
        // callback below.
        ZcGePoint2d upper(0.0, 0.0), lower(0.0, 0.0);
        if (app->redSectionBoundFunc(redSection, upper, lower))
            viewWiden(datum, maximum, lower.y, upper.y);
    }
    if (app && app->sectionViewGetGeologySectionBorderFunc) {
        ZcGePoint2d lower(0.0, 0.0), upper(0.0, 0.0);
        if (app->sectionViewGetGeologySectionBorderFunc(geology, lower, upper))
            viewWiden(datum, maximum, lower.y, upper.y);
    }
    // With no points and no outside bounds both values are still missing here, which yields the
    // default window of 0 to 20.
    elevationRangeInSteps(datum, maximum);
    m_datumElevation = datum;
    m_maximumElevation = maximum;
}
