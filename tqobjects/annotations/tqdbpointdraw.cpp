// The survey point's drawing: the marker symbol, the description block and
// the leader with its arrowhead.
#include <cmath>

#include "tqmathematics/tqmtmathematics.h"
#include "tqobjects/tqdbpoint.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The arrowhead's half opening: 7 degrees.
constexpr double kSurveyPointArrowTurn = 0.12217304763960307;
// A leader of 5 drawing units or less is left out, however small the marker is.
constexpr double kSurveyPointShortestLeader = 5.0;

void surveyPointLine(ZcGiWorldDraw* wd, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const ZcGePoint3d points[2] = {a, b};
    wd->geometry().polyline(2, points);
}

// The drawing's text style of that name at the height; the plain font when
// the drawing has no such style.
ZcGiTextStyle surveyPointTextStyle(ZcDbDatabase* db, const ZCHAR* name, double height) {
    // This fallback already carries the height, width factor 1 and no slant, so each early return
    // below hands back a usable style.
    ZcGiTextStyle style(L"txt", L"", height, 1.0, 0.0);
    style.setStyleName(name);
    if (!db) return style;
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return style;
    ZcDbObjectId id;
    const bool found = table->getAt(name, id) == Zcad::eOk;
    // The table is closed on both outcomes, before the record is opened; the id alone is enough to
    // reach the record.
    table->close();
    if (!found) return style;
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return style;
    const ZCHAR* file = nullptr;
    // A style record with no font file name keeps the plain font but still gives its width factor
    // and slant.
    if (record->fileName(file) == Zcad::eOk && file && *file) style.setFileName(file);
    style.setXScale(record->xScale());
    style.setObliquingAngle(record->obliquingAngle());
    return style;
}

}  // namespace

// With option bit 0 set the stored size is in drawing units. Otherwise it is a percentage of the
// view height: size 5 in a view 200 units high gives 200 * 5 / 100 = 10. If VIEWSIZE cannot be
// read the view counts as 0, and so does the marker size.
double TqDbPoint::effectiveMarkerSize() const {
    if (m_markerOptions & 1u) return m_markerSize;
    resbuf rb{};
    double view = 0.0;
    if (zcedGetVar(L"VIEWSIZE", &rb) == RTNORM) view = rb.resval.rreal;
    return view * m_markerSize / 100.0;
}

bool TqDbPoint::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // Hide and shade report the drawing as done without drawing anything. The regen types not
    // listed in the next test return false, which in the host's convention asks for
    // viewport-dependent drawing instead.
    if (regen == kZcGiHideOrShadeCommand) return true;
    if (regen != kZcGiStandardDisplay && regen != kZcGiRenderCommand && regen != kZcGiForExplode &&
        regen != kZcGiSaveWorldDrawForProxy)
        return false;
    drawMarker(wd);
    drawDescription(wd);
    return true;
}

// The low 16 bits of the style choose one base symbol, and bits 16 to 18 may add a circle, a
// square and a fill around it. All sizes derive from S, the effective size, and all directions
// from the X axis turned about the normal.
void TqDbPoint::drawMarker(ZcGiWorldDraw* wd) const {
    const double S = effectiveMarkerSize();
    // Option bit 2 makes the symbol follow the text rotation; without it the symbol stays
    // unrotated.
    const double A = (m_markerOptions & 4u) ? m_textRotation : 0.0;
    const ZcGePoint3d& P = m_marker;
    auto turned = [&](double angle) {
        ZcGeVector3d v = ZcGeVector3d::kXAxis;
        return v.rotateBy(A + angle, m_normal);
    };
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    // The symbol draws under selection marker 0 and the description under 1, so a pick can tell
    // the two apart.
    traits.setSelectionMarker(0);
    traits.setColor(colorIndex());
    const std::uint32_t code = m_markerStyle & 0xFFFFu;
    auto uprightCross = [&]() {
        const ZcGeVector3d v = turned(M_PI / 2) * (S / 2), h = turned(0.0) * (S / 2);
        surveyPointLine(wd, P - v, P + v);
        surveyPointLine(wd, P - h, P + h);
    };
    switch (code) {
        case 0:
            // A line of zero length stands for the dot.
            surveyPointLine(wd, P, P);
            break;
        case 1:
            // No base symbol, but the break still leads to the frame bits below, so a circle or
            // square can appear alone.
            break;
        case 2:
            uprightCross();
            break;
        case 4: {
            // Each diagonal is the sum or difference of two half-size vectors, so the arms end at
            // the corners of a square of side S. With S = 2 and no rotation they run from (-1, -1)
            // to (1, 1) and from (-1, 1) to (1, -1).
            const ZcGeVector3d d1 = (turned(0.0) + turned(M_PI / 2)) * (S / 2);
            const ZcGeVector3d d2 = (turned(0.0) - turned(M_PI / 2)) * (S / 2);
            surveyPointLine(wd, P - d1, P + d1);
            surveyPointLine(wd, P - d2, P + d2);
            break;
        }
        case 8:
            surveyPointLine(wd, P, P + turned(M_PI / 2) * (S / 4));
            break;
        case 16:
            uprightCross();
            wd->geometry().circle(P, S / 2, m_normal);
            // This symbol has its own circle of radius S/2, so it returns before the frame bits
            // are looked at, as an unlisted code does.
            return;
        default:
            return;
    }
    if ((m_markerStyle & 0xFFFF0000u) == 0) return;
    if (m_markerStyle & (1u << 17)) {
        // The half side is S/4: S = 4 gives a square from -1 to 1 in both directions. The fifth
        // point repeats the first to close the polyline.
        const ZcGeVector3d u = turned(0.0) * (S / 4), v = turned(M_PI / 2) * (S / 4);
        const ZcGePoint3d square[5] = {P - u - v, P + u - v, P + u + v, P - u + v, P - u - v};
        wd->geometry().polyline(5, square);
    }
    if (m_markerStyle & (1u << 16)) {
        // Bit 18 only matters together with bit 16, because the circle is the only part it fills.
        // The radius S/4 makes the circle touch the sides of the square when both are drawn.
        const bool filled = (m_markerStyle & (1u << 18)) != 0;
        if (filled) traits.setFillType(kZcGiFillAlways);
        wd->geometry().circle(P, S / 4, m_normal);
        // The traits outlive this call, so the fill is switched off again before the description
        // is drawn.
        if (filled) traits.setFillType(kZcGiFillNever);
    }
}

void TqDbPoint::drawDescription(ZcGiWorldDraw* wd) const {
    const double h = m_height;
    // The position in this array is also the bit number in m_descFlags and the index into the
    // colours: number, elevation, description, name. An empty description shows as a single dot.
    const CString lines[4] = {
        tqutStringFormat(L"%u", static_cast<unsigned>(m_number)), elevationText(),
        m_descText.empty() ? CString(L".") : CString(m_descText.view()), CString(m_name.view())};
    const ZcCmColor colours[4] = {m_numberColor, m_elevationColor, m_textColor, m_nameColor};
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (m_descFlags & (1u << i)) ++n;

    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setSelectionMarker(1);
    // A point that is not in a database yet takes its text style from the current one.
    ZcDbDatabase* db = database() ? database() : tqdbGetDb();
    const ZcGiTextStyle style = surveyPointTextStyle(db, m_style.c_str(), h);

    auto turned = [&](const ZcGeVector3d& v) {
        ZcGeVector3d t = v;
        return t.rotateBy(m_textRotation, m_normal);
    };
    const ZcGeVector3d direction = turned(ZcGeVector3d::kXAxis);
    const ZcGeVector3d step = turned(ZcGeVector3d(0, 1.2 * h, 0));
    ZcGeVector3d offset;
    if (n == 1) offset = turned(ZcGeVector3d(m_markerSize, 0, 0));
    // The first baseline rises with the line count so that the block stays centred. With h = 10
    // and no rotation, two lines start at 2 and four lines at 14, stepping down by 12; the centre
    // computed below is at 2 in both cases.
    if (n >= 2) offset = turned(ZcGeVector3d(m_markerSize, (n - 2) * 0.6 * h + 0.2 * h, 0));
    const ZcGePoint3d start = m_descPosition + offset;

    double w = 0.0;
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        traits.setTrueColor(colours[i]);
        if (!(m_descFlags & (1u << i))) continue;
        ++k;
        // k counts the lines drawn, not the flags passed, so a hidden line leaves no gap in the
        // block.
        const ZcGePoint3d base = start - step * (k - 1);
        wd->geometry().text(base, m_normal, direction, lines[i], -1, true, style);
        // The widest line drawn sets the width of the box that stops the leader.
        w = std::max(w, style.extents(lines[i], true, -1, false).x);
    }

    // The leader runs to the box around the text block, not into it.
    ZcGePoint3d end = m_descPosition;
    // With no lines shown there is no box, and the leader runs straight to the description
    // position.
    bool leader = true;
    if (n > 0) {
        const ZcGeVector3d u = direction.isZeroLength() ? direction : direction.normal();
        const ZcGeVector3d across = step.isZeroLength() ? step : step.normal();
        const ZcGePoint3d centre = start + u * (0.5 * w) + step * (1.0 - n / 2.0);
        // The box leaves a margin of one text height on each side. With w = 40, h = 10 and two
        // lines, the half sizes are (40 + 20) / 2 = 30 and (24 + 20) / 2 = 22.
        const double halfWidth = (w + 2 * h) / 2, halfHeight = (n * 1.2 * h + 2 * h) / 2;
        ZcGeMatrix3d toPlane;
        toPlane.setToWorldToPlane(
            ZcGePlane(ZcGePoint3d::kOrigin + m_normal * m_marker.z, m_normal));
        auto flat = [&toPlane](const ZcGePoint3d& p) {
            ZcGePoint3d q = p;
            q.transformBy(toPlane);
            return ZcGePoint2d(q.x, q.y);
        };
        ZcArray<ZcGePoint2d> box;
        box.append(flat(centre - u * halfWidth - across * halfHeight));
        box.append(flat(centre + u * halfWidth - across * halfHeight));
        box.append(flat(centre + u * halfWidth + across * halfHeight));
        box.append(flat(centre - u * halfWidth + across * halfHeight));
        ZcArray<ZcGePoint2d> segment;
        // The segment runs from the marker to the box centre, so the last point of the first piece
        // is taken as the place where the leader meets the box.
        segment.append(flat(m_marker));
        segment.append(flat(centre));
        ZcArray<void*> pieces;
        const bool clipped = TqMtMathematics::tqmtClipPlines(box, segment, pieces, false);
        // From here a leader needs a clipped piece with at least two points; without one, none is
        // drawn.
        leader = false;
        if (clipped && pieces.length() > 0) {
            auto* first = static_cast<ZcGePolyline2d*>(pieces[0]);
            if (first && first->numFitPoints() >= 2) {
                const ZcGePoint2d last = first->fitPointAt(first->numFitPoints() - 1);
                ZcGePoint3d back(last.x, last.y, 0.0);
                ZcGePoint3d markerInPlane = m_marker;
                markerInPlane.transformBy(toPlane);
                // Clipping works in two dimensions, so the end point gets the marker's height in
                // the plane before it goes back to world coordinates.
                back.z = markerInPlane.z;
                back.transformBy(toPlane.inverse());
                end = back;
                leader = true;
            }
        }
        // The pieces belong to this method and come as void pointers, so each is cast to its real
        // type to be deleted properly. The end point has been copied out by now.
        for (void* p : pieces) delete static_cast<ZcGePolyline2d*>(p);
    }
    // Bit 16 of the description flags switches the leader on, apart from the four line bits.
    if (!leader || !(m_descFlags & (1u << 16))) return;
    const ZcGeVector3d along = end - m_marker;
    const double length = along.length();
    // Size 10 needs a leader longer than 13, while size 3 gives 3.9 and the limit of 5 decides.
    // The test also keeps the length above zero for the division below.
    if (length <= 1.3 * m_markerSize || length <= kSurveyPointShortestLeader) return;
    // The text loop left its last line colour in the traits, so the point's own colour is set
    // again.
    traits.setColor(colorIndex());
    surveyPointLine(wd, m_marker, end);
    const ZcGeVector3d unit = along / length;
    // The tip lies on the marker, with both barbs 0.8 sizes back and the notch 0.6. For size 10
    // the barbs are 8 long and end about 0.97 to either side of the leader, and the notch is 6
    // from the tip.
    ZcGeVector3d side1 = unit * (0.8 * m_markerSize), side2 = side1;
    side1.rotateBy(kSurveyPointArrowTurn, m_normal);
    side2.rotateBy(-kSurveyPointArrowTurn, m_normal);
    const ZcGePoint3d arrow[5] = {m_marker, m_marker + side1,
                                  m_marker + unit * (0.6 * m_markerSize), m_marker + side2,
                                  m_marker};
    // The fill is the arrowhead's only: what is drawn after it in the same
    // context is not filled.
    const ZcGiFillType fill = traits.fillType();
    traits.setFillType(kZcGiFillAlways);
    wd->geometry().polygon(5, arrow);
    traits.setFillType(fill);
}
