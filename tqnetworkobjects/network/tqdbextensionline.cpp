/*
 * Draws and files a leader that runs from a base point to a cross point and goes on as a shelf
 * carrying one text on each side. Drawing is the single source of the geometry: exploding records
 * what a drawn copy puts out, the shelf's end is looked up among the exploded pieces, and the
 * third grip is that end. A change to what is drawn therefore reaches all of these. The shelf
 * follows the current UCS axes, or, with automatic inclination off, directions that are fixed at
 * the first drawing, by a grip move or by filing. The DWG and DXF readers depend on the exact
 * order in which the writers put the fields.
 */
#include "tqnetworkobjects/tqdbextensionline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zeducs.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_CLASS(TqDbExtensionLine, L"TqDbEntity", 3071, L"TQDBEXTENSIONLINE",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationExtensionLine].text))

namespace {

// The last argument marks the triple as a displacement, so the UCS origin is not added and only
// the axes' rotation counts.
ZcGeVector3d ucsAxisInWcs(const ZcGeVector3d& axis) {
    ads_point from{axis.x, axis.y, axis.z}, to{0, 0, 0};
    zcdbUcs2Wcs(from, to, true);
    return ZcGeVector3d(to[0], to[1], to[2]);
}

// Here the last argument is false: the triple is a position, and the UCS origin counts as well as
// its axes.
ZcGePoint3d pointInUcs(const ZcGePoint3d& point) {
    ads_point from{point.x, point.y, point.z}, to{0, 0, 0};
    zcdbWcs2Ucs(from, to, false);
    return ZcGePoint3d(to[0], to[1], to[2]);
}

ZcGeVector3d vectorInUcs(const ZcGeVector3d& vector) {
    ads_point from{vector.x, vector.y, vector.z}, to{0, 0, 0};
    zcdbWcs2Ucs(from, to, true);
    return ZcGeVector3d(to[0], to[1], to[2]);
}

const wchar_t* styleNameOr(const wchar_t* name) {
    return name && *name ? name : L"Standard";
}

// The host text style of the name, at the height unless it is 0.
ZcGiTextStyle extensionTextStyle(const CString& name, double height) {
    // A name without a text style leaves the default style in place, still sized and loaded. The
    // size is set before loading, so that the style measures and draws at the height asked for.
    ZcGiTextStyle style;
    ZcDbObjectId id;
    if (tqdbGetTextStyleIdFromString(name, id) == Zcad::eOk) fromZcDbTextStyle(style, id);
    if (height != 0) style.setTextSize(height);
    style.loadStyleRec();
    return style;
}

double xExtent(const ZcGiTextStyle& style, const CString& text) {
    return style.extents(text, false, -1, false).x;
}

// A piece measured with each leading and trailing blank as wide as "x".
double pieceWidth(const ZcGiTextStyle& style, CString piece) {
    const int length = piece.GetLength();
    for (int i = 0; i < length && piece[i] == L' '; ++i) piece.SetAt(i, L'x');
    for (int i = length - 1; i >= 0 && piece[i] == L' '; --i) piece.SetAt(i, L'x');
    return xExtent(style, piece);
}

// These two characters are never written as letters: DrawTextW draws figures in their place and
// GetTextWidth counts them by height.
bool isMark(wchar_t c) {
    return c == L'$' || c == L'@';
}

// The DXF items of a record in order, each checked for its group code.
struct DxfReader {
    ZcDbDxfFiler* filer;
    Zcad::ErrorStatus status = Zcad::eOk;
    // The first failure sticks: every later call returns at once without touching the filer, and
    // the typed readers below give 0 or empty values. A caller can so read a whole row of fields
    // and check the status once, before using any of them.
    bool next(int code, ZcDbDxfFiler::Item& item) {
        if (status != Zcad::eOk) return false;
        if (Zcad::ErrorStatus es = filer->readItem(item); es != Zcad::eOk) {
            status = es;
            return false;
        }
        // Group codes repeat within a record, so only the order tells its fields apart. An
        // unexpected code ends the reading instead of shifting the values that follow.
        if (item.code != code) {
            status = Zcad::eBadDxfSequence;
            return false;
        }
        return true;
    }
    double real(int code) {
        ZcDbDxfFiler::Item item;
        return next(code, item) ? item.real : 0.0;
    }
    std::int64_t integer(int code) {
        ZcDbDxfFiler::Item item;
        return next(code, item) ? item.integer : 0;
    }
    CString text(int code) {
        ZcDbDxfFiler::Item item;
        return next(code, item) ? CString(item.text.c_str()) : CString();
    }
    ZcGePoint3d point(int code) {
        ZcDbDxfFiler::Item item;
        return next(code, item) ? ZcGePoint3d(item.point[0], item.point[1], item.point[2])
                                : ZcGePoint3d();
    }
};

}  // namespace

TqDbExtensionLine::TqDbExtensionLine() = default;

// The directions come from the UCS current at construction. A null or empty style name becomes
// "Standard", and a text height of 0 leaves the height to the style.
TqDbExtensionLine::TqDbExtensionLine(const ZcGePoint3d& basePoint, const ZcGePoint3d& crossPoint,
                                     const CString& firstText, const CString& secondText,
                                     bool vertical, const wchar_t* textStyle, bool autoInclination,
                                     double textHeight, double spaceHeight)
    : m_basePoint(basePoint),
      m_crossPoint(crossPoint),
      m_autoInclination(autoInclination),
      m_xDirection(ucsAxisInWcs(ZcGeVector3d::kXAxis)),
      m_yDirection(ucsAxisInWcs(ZcGeVector3d::kYAxis)),
      m_textStyle(styleNameOr(textStyle)),
      m_textHeight(textHeight),
      m_spaceHeight(spaceHeight),
      m_firstText(firstText),
      m_secondText(secondText),
      m_vertical(vertical) {}

// ---- Accessors

void TqDbExtensionLine::SetBasePoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    // The cross point moves by the same vector, so the leader keeps its shape: base (0, 0) and
    // cross (5, 5) with a new base (2, 0) give cross (7, 5). It must go first, while the old base
    // point is still known.
    m_crossPoint += point - m_basePoint;
    m_basePoint = point;
}

void TqDbExtensionLine::SetCrossPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_crossPoint = point;
}

ZcGePoint3d TqDbExtensionLine::GetBasePoint() const {
    assertReadEnabled();
    return m_basePoint;
}

ZcGePoint3d TqDbExtensionLine::GetCrossPoint() const {
    assertReadEnabled();
    return m_crossPoint;
}

void TqDbExtensionLine::SetFirstText(const wchar_t* text) {
    assertWriteEnabled();
    // Null counts as an empty text, which the drawing leaves out.
    m_firstText = text ? text : L"";
}

void TqDbExtensionLine::SetSecondText(const wchar_t* text) {
    assertWriteEnabled();
    m_secondText = text ? text : L"";
}

CString TqDbExtensionLine::GetFirstText() const {
    assertReadEnabled();
    return m_firstText;
}

CString TqDbExtensionLine::GetSecondText() const {
    assertReadEnabled();
    return m_secondText;
}

void TqDbExtensionLine::SetTextStyle(const wchar_t* name) {
    assertWriteEnabled();
    m_textStyle = styleNameOr(name);
}

CString TqDbExtensionLine::GetTextStyle() const {
    assertReadEnabled();
    return m_textStyle;
}

void TqDbExtensionLine::SetTextHeight(double height) {
    assertWriteEnabled();
    m_textHeight = height;
}

double TqDbExtensionLine::GetTextHeight() const {
    assertReadEnabled();
    // A stored height of 0 means the style's own height, so the style is looked up to answer with
    // the height that is really drawn.
    if (m_textHeight != 0) return m_textHeight;
    return extensionTextStyle(m_textStyle, 0).textSize();
}

void TqDbExtensionLine::SetSpaceHeight(double height) {
    assertWriteEnabled();
    m_spaceHeight = height;
}

double TqDbExtensionLine::GetSpaceHeight() const {
    assertReadEnabled();
    return m_spaceHeight;
}

void TqDbExtensionLine::SetAutoInclination(bool on) {
    assertWriteEnabled();
    // Turning it on twice changes nothing. Turning it off, even when it is off already, drops the
    // fixed directions, so the next drawing takes the UCS axes current then and holds on to them.
    if (on && m_autoInclination) return;
    m_autoInclination = on;
    if (!on) m_directionsValid = false;
}

bool TqDbExtensionLine::GetAutoInclination() const {
    assertReadEnabled();
    return m_autoInclination;
}

void TqDbExtensionLine::SetVertical(bool vertical) {
    assertWriteEnabled();
    m_vertical = vertical;
}

bool TqDbExtensionLine::GetVertical() const {
    assertReadEnabled();
    return m_vertical;
}

void TqDbExtensionLine::setTemplate(const CString& text) {
    m_template = text;
}

CString TqDbExtensionLine::getTemplate() const {
    return m_template;
}

// The state is kept beside the flag because the grip moves test it again to decide whether the
// guide is drawn. Any status other than the start of a drag switches the guide off.
void TqDbExtensionLine::subDragStatus(ZcDb::DragStat status) {
    m_dragState = static_cast<std::int32_t>(status);
    m_dragging = status == ZcDb::kDragStart;
}

Zcad::ErrorStatus TqDbExtensionLine::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {F65ADBF6-927C-47BE-A1E9-5A343A746715}
    *classId = CLSID{0xF65ADBF6, 0x927C, 0x47BE, {0xA1, 0xE9, 0x5A, 0x34, 0x3A, 0x74, 0x67, 0x15}};
    return Zcad::eOk;
}

// ---- Texts

double TqDbExtensionLine::GetTextWidth(const CString& text, double height, double gap,
                                       const ZcGiTextStyle& style, ZcGiWorldDraw*) const {
    // Adds up the pieces between marks; a mark counts as one height and one gap, and a piece
    // before a mark gets a gap too. With height 2, gap 0.5 and pieces 3 and 1.5 wide, "ab$c" gives
    // 3 + 0.5 + 2 + 0.5 + 1.5 = 7.5. An empty text is 0 wide. The drawing uses the larger of the
    // two texts' widths for the shelf.
    double width = 0;
    CString piece;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!isMark(text[i])) {
            piece += text[i];
            continue;
        }
        if (!piece.IsEmpty()) width += pieceWidth(style, piece) + gap;
        piece = L"";
        width += height + gap;
    }
    if (!piece.IsEmpty()) width += pieceWidth(style, piece);
    return width;
}

void TqDbExtensionLine::DrawTextW(const CString& text, double height, double gap,
                                  const ZcGeVector3d& direction, const ZcGeVector3d& normal,
                                  ZcGePoint3d position, const ZcGiTextStyle& style,
                                  ZcGiWorldDraw* draw) const {
    // A zero direction falls back to the X axis, so the steps along the text still have a length.
    // The vector p stands square to u and carries the marks off the baseline.
    const ZcGeVector3d u = direction.isZeroLength() ? ZcGeVector3d::kXAxis : direction.normal();
    const ZcGeVector3d p = u.perpVector();
    ZcGePoint3d zu(0, 0, 1);
    tqutTransToWcs(zu);
    CString piece;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (!isMark(c)) {
            piece += c;
            continue;
        }
        // The text gathered so far is put out before the mark, and the position moves past it by
        // the same width that GetTextWidth measures.
        if (!piece.IsEmpty()) {
            const double width = pieceWidth(style, piece);
            draw->geometry().text(position, normal, direction, piece, -1, true, style);
            position += u * (width + gap);
            piece = L"";
        }
        if (c == L'$') {
            // The position is the lower corner of the square around the circle, and m leads to its
            // centre. With u = (1, 0), p = (0, 1) and height 2 the centre is (1, 1), the radius 1,
            // and the stroke runs as the square's diagonal from (0, 0) to (2, 2).
            ZcGeVector3d m = (u + p) * (height / 2);
            // About a quarter turn. With the normal pointing down, an offset of (1, 1) becomes
            // about (1, -1), the side on which text with that normal stands.
            if (zu.z < 0) m.rotateBy(1.57, normal);
            position += u * gap;
            draw->geometry().circle(position + m, height / 2, normal);
            const ZcGePoint3d stroke[2] = {position, position + 2 * m};
            draw->geometry().polyline(2, stroke);
            position += u * (height + gap);
        } else {
            // A small raised ring: v lifts the centre by a third of the height above the middle of
            // the line. With height 6 along the X axis and the normal up, the centre is at about
            // (1.5, 5) and the radius is 1.2.
            ZcGeVector3d v = u * (height / 3);
            v.rotateBy(1.57, normal);
            ZcGeVector3d m = u * (height / 4) + p * (height / 2);
            if (zu.z <= 0) m.rotateBy(1.57, normal);
            draw->geometry().circle(position + m + v, height / 5, normal);
            position += u * (height / 2 + gap / 2);
        }
    }
    // What follows the last mark, or the whole text when it has no marks.
    if (!piece.IsEmpty())
        draw->geometry().text(position, normal, direction, piece, -1, true, style);
}

// ---- Drawing

bool TqDbExtensionLine::subWorldDraw(ZcGiWorldDraw* draw) {
    // 1. The text style and the character gap.
    const ZcGiTextStyle style = extensionTextStyle(m_textStyle, m_textHeight);
    const double th = style.textSize();
    // The gap is the space the font puts between two letters: if "aa" is 2.2 wide and "a" is 1.0,
    // the gap is 0.2.
    const double c = xExtent(style, L"aa") - 2 * xExtent(style, L"a");
    const double s = m_spaceHeight;
    // 2.
    const ZcGePoint3d b = pointInUcs(m_basePoint), p = pointInUcs(m_crossPoint);

    // Both branches below settle the same values: d is the shelf's axis and e its sign along it, t
    // the reading direction, the offsets lead to the two baselines, and anchorAtCross tells
    // whether the texts start at the cross point or at the shelf's far end.
    double e = 1;
    ZcGeVector3d d, t, firstOffset, secondOffset;
    bool anchorAtCross = true;
    if (m_autoInclination) {
        // 3. Along the UCS axes.
        m_xDirection = ucsAxisInWcs(ZcGeVector3d::kXAxis);
        m_yDirection = ucsAxisInWcs(ZcGeVector3d::kYAxis);
        if (!m_vertical) {
            // The shelf leads away from the base point: base x 10 and cross x 4 give -1, a shelf
            // to the left. The texts still read to the right, so they then start at the shelf's
            // far end.
            e = b.x > p.x ? -1 : 1;
            d = m_xDirection;
            firstOffset = ucsAxisInWcs(ZcGeVector3d(0, s, 0));
            // The text height is added because a text stands on its baseline: with height 3 and
            // space 1 the first baseline lies 1 above the shelf and the second 4 below, leaving
            // the same space of 1 on both sides.
            secondOffset = ucsAxisInWcs(ZcGeVector3d(0, -th - s, 0));
        } else {
            e = b.y > p.y ? -1 : 1;
            d = m_yDirection;
            firstOffset = ucsAxisInWcs(ZcGeVector3d(-s, 0, 0));
            secondOffset = ucsAxisInWcs(ZcGeVector3d(s + th, 0, 0));
        }
        t = d;
        anchorAtCross = e > 0;
    } else {
        // 4. Along the line's own direction.
        if (!m_directionsValid) {
            // Done once only: later drawings keep these directions even when the UCS has changed,
            // unlike the automatic branch, which reads the axes each time.
            m_xDirection = ucsAxisInWcs(ZcGeVector3d::kXAxis);
            m_yDirection = ucsAxisInWcs(ZcGeVector3d::kYAxis);
            m_directionsValid = true;
        }
        // The index k picks the coordinate along the shelf and kk the one across it, so one set of
        // formulas serves both orientations.
        const int k = m_vertical ? 1 : 0, kk = m_vertical ? 0 : 1;
        d = m_vertical ? m_yDirection : m_xDirection;
        const ZcGeVector3d o = m_vertical ? m_xDirection : m_yDirection;
        const ZcGeVector3d reference = m_vertical ? ZcGeVector3d::kXAxis : ZcGeVector3d::kYAxis;
        const ZcGeVector3d w =
            ucsAxisInWcs(m_vertical ? ZcGeVector3d::kXAxis : ZcGeVector3d::kYAxis);
        // The across axis is first flipped to its positive side, so that a measures only the
        // shelf's tilt from the world axis and not a half turn. Its sign then tells to which side
        // the shelf leans.
        ZcGeVector3d oo = o[kk] < 0 ? -o : o;
        double a = oo.angleTo(reference);
        if ((!m_vertical && oo.x > 0) || (m_vertical && oo.y < 0)) a = -a;
        ZcGeVector3d r = m_crossPoint - m_basePoint;
        // Turns the leader back by the shelf's tilt, so that its coordinate k shows on which side
        // of the base point the cross point lies along the shelf. For a shelf tilted by 30° the
        // leader turns 30° clockwise.
        r.rotateBy(a, -ZcGeVector3d::kZAxis);
        // The shelf is reversed when it would run back towards the base point. A leader square to
        // the shelf has no side and keeps the sign 1.
        e = (r[k] > 0 && d[k] < 0) || (r[k] < 0 && d[k] > 0) ? -1 : 1;
        if (m_firstText.IsEmpty() && m_secondText.IsEmpty()) {
            t = ZcGeVector3d();
        } else {
            t = e * d;
            // Seen in the UCS, the texts must read in the positive direction. If the shelf runs
            // the other way, the reading direction is reversed and the texts start at the far end,
            // so they do not stand upside down.
            if (vectorInUcs(t)[k] > 0) {
                anchorAtCross = true;
            } else {
                t = -t;
                anchorAtCross = false;
            }
        }
        // The across axis is flipped when it opposes the UCS axis, which keeps the first text on
        // the same side of the shelf however the shelf was turned.
        const ZcGeVector3d n = (o[kk] > 0 && w[kk] < 0) || (o[kk] < 0 && w[kk] > 0) ? -o : o;
        if (!m_vertical) {
            firstOffset = n * s;
            secondOffset = n * (-th - s);
        } else {
            firstOffset = n * (-s);
            secondOffset = n * (s + th);
        }
    }

    // 5. The guide along which a dragged line moves.
    if (m_dragging) {
        const ZcGeVector3d q = m_vertical ? m_xDirection : m_yDirection;
        const ZcGeVector3d leader = m_crossPoint - m_basePoint;
        const double phi = leader.isZeroLength() ? 0.0 : q.angleTo(leader);
        // The cosine projects the leader onto q, and the guide reaches 40 units to either side of
        // that point: a projection of 100 gives a guide from 60 to 140. A leader of no length has
        // no angle, hence the 0 above.
        const double from = std::cos(phi) * leader.length() - 40;
        const ZcGePoint3d guide[2] = {m_basePoint + from * q, m_basePoint + (from + 80) * q};
        draw->geometry().polyline(2, guide);
    }

    // 6. The shelf.
    const ZcGeVector3d normal = ucsAxisInWcs(ZcGeVector3d::kZAxis);
    // With both texts empty t can be zero, and a zero vector cannot be normalized.
    if (!t.isZeroLength()) t.normalize();
    double f = 0, g = 0;
    if (!m_firstText.IsEmpty()) {
        firstOffset += t * c;
        f = GetTextWidth(m_firstText, th, c, style, draw);
    }
    if (!m_secondText.IsEmpty()) {
        secondOffset += t * c;
        g = GetTextWidth(m_secondText, th, c, style, draw);
    }
    // One gap before the text and one after it: with gap 0.2 and widths 8 and 5 the shelf is 8.4
    // long. Without texts only the two gaps remain.
    const double length = 2 * c + std::max(f, g);
    const ZcGePoint3d end = m_crossPoint + e * length * d;
    // 7.
    const ZcGePoint3d line[3] = {m_basePoint, m_crossPoint, end};
    // Must stay a single polyline of three points: getSecondPoint recognizes the shelf by that
    // count, while the guide and the mark's stroke have two.
    draw->geometry().polyline(3, line);
    // 8.
    const ZcGePoint3d anchor = anchorAtCross ? m_crossPoint : end;
    if (!m_firstText.IsEmpty())
        DrawTextW(m_firstText, th, c, t, normal, anchor + firstOffset, style, draw);
    if (!m_secondText.IsEmpty())
        DrawTextW(m_secondText, th, c, t, normal, anchor + secondOffset, style, draw);
    return true;
}

// Finds the shelf's far end by exploding the line, since the end depends on the measured texts and
// is not stored. When it is not found, the answer is 0 and the point stays untouched.
int TqDbExtensionLine::getSecondPoint(ZcGePoint3d& point) const {
    ZcDbVoidPtrArray pieces;
    explode(pieces);
    int found = 0;
    for (int i = 0; i < pieces.length(); ++i) {
        // The exploded pieces belong to this method. The loop runs on after the shelf is found so
        // that each piece gets deleted.
        std::unique_ptr<ZcDbEntity> piece(static_cast<ZcDbEntity*>(pieces[i]));
        const auto* polyline = ZcDbPolyline::cast(piece.get());
        if (!found && polyline && polyline->numVerts() == 3) {
            polyline->getPointAt(2, point);
            found = 1;
        }
    }
    return found;
}

// ---- Host operations

Zcad::ErrorStatus TqDbExtensionLine::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                      ZcDbIntArray&) const {
    // The order fixes the indices that subMoveGripPointsAt handles. The shelf's end is offered
    // only with automatic inclination off, because otherwise the UCS sets the direction and
    // dragging the end would have no effect.
    assertReadEnabled();
    gripPoints.append(m_basePoint);
    gripPoints.append(m_crossPoint);
    if (!m_autoInclination) {
        ZcGePoint3d end;
        getSecondPoint(end);
        gripPoints.append(end);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbExtensionLine::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                         const ZcGeVector3d& offset) {
    assertWriteEnabled();
    for (int i = 0; i < indices.length(); ++i) {
        switch (indices[i]) {
            case 0:
                // The first grip carries the whole line; the second, below, moves the cross point
                // alone and so reshapes the leader.
                m_basePoint += offset;
                m_crossPoint += offset;
                break;
            case 1:
                m_crossPoint += offset;
                m_dragging = m_dragState == ZcDb::kDragStart;
                break;
            case 2: {
                ZcGePoint3d end;
                getSecondPoint(end);
                // Only the direction to the dragged end is taken; the length still follows from
                // the texts. From cross (0, 0), an end at (5, 0) moved by (-5, 5) gives the
                // direction (0, 1). An end dropped on the cross point has no direction, so the old
                // one stays.
                const ZcGeVector3d along = end + offset - m_crossPoint;
                if (!along.isZeroLength()) m_xDirection = along.normal();
                m_yDirection = m_xDirection;
                m_yDirection.rotateBy(1.5707963267948, ZcGeVector3d::kZAxis);
                // The direction the user chose stays, also on a line not
                // drawn yet, whose first drawing would otherwise put the
                // UCS axes in its place.
                m_directionsValid = true;
                m_dragging = m_dragState == ZcDb::kDragStart;
                break;
            }
            default:
                break;
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbExtensionLine::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                       const ZcGePoint3d&, const ZcGePoint3d&,
                                                       const ZcGeMatrix3d&,
                                                       ZcGePoint3dArray& snapPoints,
                                                       ZcDbIntArray&) const {
    assertReadEnabled();
    if (mode == ZcDb::kOsModeEnd) snapPoints.append(m_basePoint);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbExtensionLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_basePoint.transformBy(xform);
    m_crossPoint.transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbExtensionLine::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // A copy draws, so that fixing the shelf direction leaves this line as
    // it is.
    std::unique_ptr<ZcRxObject> made(clone());
    // The recorder gathers the drawing as entities, which are handed on to the caller below; the
    // caller then has to delete them or add them to a database.
    if (auto* copy = TqDbExtensionLine::cast(made.get())) copy->worldDraw(&recorder);
    ZcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    ZcDbObjectId styleId;
    tqdbGetTextStyleIdFromString(m_textStyle, styleId);
    for (int i = 0; i < recorded.length(); ++i) {
        // The style is set by its id here, so that the loose texts keep the line's text style.
        if (auto* text = ZcDbText::cast(static_cast<ZcDbEntity*>(recorded[i])))
            text->setTextStyle(styleId);
        entities.append(recorded[i]);
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbExtensionLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    TqDbEntity::dwgOutFields(filer);
    filer->writeInt16(kCurrentVersionNumber);
    // The reader looks for this string in a record of version 2 only, so writing it and the
    // version number belong together.
    filer->writeString(m_template);
    filer->writePoint3d(m_basePoint);
    filer->writePoint3d(m_crossPoint);
    filer->writeBool(m_autoInclination);
    // The directions are filed only when the line holds its own. The flag has to come before them,
    // because the reader needs it to know whether they follow.
    if (!m_autoInclination) {
        filer->writeVector3d(m_xDirection);
        filer->writeVector3d(m_yDirection);
    }
    filer->writeBool(m_vertical);
    filer->writeString(m_textStyle);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_spaceHeight);
    filer->writeString(m_firstText);
    filer->writeString(m_secondText);
    filer->writeInt16(static_cast<std::int16_t>(m_dragState));
    filer->writeBool(m_dragging);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbExtensionLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    TqDbEntity::dwgInFields(filer);
    std::int16_t version = 0;
    filer->readInt16(&version);
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    if (version <= 0) return filer->filerStatus();
    // Read aside: a damaged record leaves the line as it was.
    TqDbExtensionLine read;
    // A record with automatic inclination carries no directions, so the line's present ones are
    // passed through instead of being replaced by defaults.
    read.m_directionsValid = m_directionsValid;
    read.m_xDirection = m_xDirection;
    read.m_yDirection = m_yDirection;
    std::wstring text;
    if (version == 2) {
        filer->readString(text);
        read.m_template = text.c_str();
    }
    filer->readPoint3d(&read.m_basePoint);
    filer->readPoint3d(&read.m_crossPoint);
    filer->readBool(&read.m_autoInclination);
    if (!read.m_autoInclination) {
        filer->readVector3d(&read.m_xDirection);
        filer->readVector3d(&read.m_yDirection);
        // Marked as fixed, or the next drawing would put the current UCS axes in place of the
        // filed directions.
        read.m_directionsValid = true;
    }
    filer->readBool(&read.m_vertical);
    filer->readString(text);
    read.m_textStyle = text.c_str();
    filer->readDouble(&read.m_textHeight);
    filer->readDouble(&read.m_spaceHeight);
    filer->readString(text);
    read.m_firstText = text.c_str();
    filer->readString(text);
    read.m_secondText = text.c_str();
    std::int16_t dragState = 1;
    filer->readInt16(&dragState);
    read.m_dragState = dragState;
    filer->readBool(&read.m_dragging);
    // One check covers all the reads above. Only after it are the values copied over, so a field
    // added to the record needs its line both in the reading and in the copying.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_template = read.m_template;
    m_basePoint = read.m_basePoint;
    m_crossPoint = read.m_crossPoint;
    m_autoInclination = read.m_autoInclination;
    m_xDirection = read.m_xDirection;
    m_yDirection = read.m_yDirection;
    m_directionsValid = read.m_directionsValid;
    m_vertical = read.m_vertical;
    m_textStyle = read.m_textStyle;
    m_textHeight = read.m_textHeight;
    m_spaceHeight = read.m_spaceHeight;
    m_firstText = read.m_firstText;
    m_secondText = read.m_secondText;
    m_dragState = read.m_dragState;
    m_dragging = read.m_dragging;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbExtensionLine::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    TqDbEntity::dxfOutFields(filer);
    filer->writeInt16(70, kCurrentVersionNumber);
    filer->writePoint3d(10, m_basePoint);
    filer->writePoint3d(10, m_crossPoint);
    filer->writeBool(290, m_autoInclination);
    if (!m_autoInclination) {
        // Directions travel as points measured from the origin, and the reader turns them back
        // into vectors. They share group code 10 with the base and cross points, so their place in
        // the sequence is all that identifies them.
        filer->writePoint3d(10, ZcGePoint3d::kOrigin + m_xDirection);
        filer->writePoint3d(10, ZcGePoint3d::kOrigin + m_yDirection);
    }
    filer->writeBool(290, m_vertical);
    filer->writeString(1, static_cast<const wchar_t*>(m_textStyle));
    filer->writeDouble(40, m_textHeight);
    filer->writeDouble(40, m_spaceHeight);
    filer->writeString(1, static_cast<const wchar_t*>(m_firstText));
    filer->writeString(1, static_cast<const wchar_t*>(m_secondText));
    filer->writeInt16(70, static_cast<std::int16_t>(m_dragState));
    filer->writeBool(290, m_dragging);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbExtensionLine::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer); es != Zcad::eOk) return es;
    DxfReader in{filer};
    const std::int64_t version = in.integer(70);
    // Checked before the version is compared, since a failed read gives 0, which would pass as an
    // old version.
    if (in.status != Zcad::eOk) return in.status;
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    TqDbExtensionLine read;
    read.m_template = m_template;
    read.m_directionsValid = m_directionsValid;
    read.m_xDirection = m_xDirection;
    read.m_yDirection = m_yDirection;
    read.m_basePoint = in.point(10);
    read.m_crossPoint = in.point(10);
    read.m_autoInclination = in.integer(290) != 0;
    // Mirrors the writer: reading the two directions when they were not written would take the
    // next field for a point and fail on its group code.
    if (!read.m_autoInclination) {
        read.m_xDirection = in.point(10).asVector();
        read.m_yDirection = in.point(10).asVector();
        read.m_directionsValid = true;
    }
    read.m_vertical = in.integer(290) != 0;
    read.m_textStyle = in.text(1);
    read.m_textHeight = in.real(40);
    read.m_spaceHeight = in.real(40);
    read.m_firstText = in.text(1);
    read.m_secondText = in.text(1);
    read.m_dragState = static_cast<std::int32_t>(in.integer(70));
    read.m_dragging = in.integer(290) != 0;
    // The sticky status shows whether any field above failed; up to here the line's own fields are
    // untouched, apart from what the base class has read.
    if (in.status != Zcad::eOk) return in.status;
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_basePoint = read.m_basePoint;
    m_crossPoint = read.m_crossPoint;
    m_autoInclination = read.m_autoInclination;
    m_xDirection = read.m_xDirection;
    m_yDirection = read.m_yDirection;
    m_directionsValid = read.m_directionsValid;
    m_vertical = read.m_vertical;
    m_textStyle = read.m_textStyle;
    m_textHeight = read.m_textHeight;
    m_spaceHeight = read.m_spaceHeight;
    m_firstText = read.m_firstText;
    m_secondText = read.m_secondText;
    m_dragState = read.m_dragState;
    m_dragging = read.m_dragging;
    return Zcad::eOk;
}
