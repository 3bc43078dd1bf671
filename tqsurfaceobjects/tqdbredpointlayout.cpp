// The design point's text layout (calcData) and the rules by which its
// setters keep the stored text offsets consistent with it.
#include <cmath>

#include "tqobjects/tqobfunctions.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/format.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge.h"

namespace {

// Both gaps are fractions of the text height: at height 13 the mark gap is 10 and the line gap 6.
// The worked numbers further down use these values.
constexpr double kRedPointMarkGap = 0.7692307692307692;
constexpr double kRedPointLineGap = 0.4615384615384615;

// The point's text style at the height; the drawing's standard style when
// the named one cannot be had.
ZcGiTextStyle redPointTextStyle(const CString& name, double height) {
    ZcGiTextStyle style;
    ZcDbObjectId id;
    // Both finding the style and converting it must succeed, otherwise the standard style is
    // tried.
    if (tqdbGetTextStyleIdFromString(name, id) != Zcad::eOk ||
        fromZcDbTextStyle(style, id) != Zcad::eOk) {
        // A fresh style drops whatever a failed conversion may have left behind.
        style = ZcGiTextStyle();
        if (tqdbGetTextStyleIdFromString(L"Standard", id) == Zcad::eOk)
            fromZcDbTextStyle(style, id);
    }
    style.loadStyleRec();
    // The point's own height replaces the one from the style record, so it is set after the style
    // has been filled.
    style.setTextSize(height);
    return style;
}

CString redPointNumberText(const wchar_t* pattern, int decimals, double value) {
    const std::wstring format = wc::format(pattern, static_cast<unsigned>(decimals));
    return CString(wc::format(format.c_str(), value).c_str());
}

ZcGeVector3d redPointMirrorX(const ZcGeVector3d& v) {
    return ZcGeVector3d(-v.x, v.y, v.z);
}

ZcGeVector3d redPointTurned(const ZcGeVector3d& v, double angle) {
    // rotateBy changes its vector in place, so a copy is turned.
    ZcGeVector3d t = v;
    return t.rotateBy(angle, ZcGeVector3d::kZAxis);
}

}  // namespace

// The text frame is rebuilt from a normal and one angle, which is all that needs filing. Z cross X
// keeps it right-handed.
void TqDbRedPoint::ownFrame(ZcGeVector3d& xAxis, ZcGeVector3d& yAxis, ZcGeVector3d& zAxis) const {
    zAxis = m_normal;
    xAxis = m_normal.perpVector();
    xAxis.rotateBy(m_textAxisAngle, zAxis);
    yAxis = zAxis.crossProduct(xAxis);
    // A zero normal would give a zero Y axis, which cannot be normalized.
    if (!yAxis.isZeroLength()) yAxis.normalize();
}

// The default layout gives the places the board location prescribes, unrotated and without looking
// at the stored offsets. The drawing layout starts from the stored offsets, or from the column
// rules, then mirrors, rotates and brings them into the world. The setters compare the two to tell
// whether a text was moved by hand.
void TqDbRedPoint::calcData(tagDataForDraw& d, int mode) const {
    assertReadEnabled();
    const double h = m_textHeight;
    d.textStyle = redPointTextStyle(m_textStyleName, h);

    const int n = tqobGetPrecision(zcdbHostApplicationServices()->workingDatabase());
    d.redText = redPointNumberText(L"%%.%uf", n, m_redElevation);
    d.blackText = redPointNumberText(L"%%.%uf", n, m_blackElevation);
    d.workText = redPointNumberText(L"%%+.%uf", n, m_redElevation - m_blackElevation);
    // The dot gives an empty description a width, so it can still be placed and gripped.
    d.descriptionText = m_description.IsEmpty() ? CString(L".") : m_description;

    d.redTextExtents = d.textStyle.extents(d.redText, false, -1, true);
    d.blackTextExtents = d.textStyle.extents(d.blackText, false, -1, true);
    d.workTextExtents = d.textStyle.extents(d.workText, false, -1, true);
    d.descriptionTextExtents = d.textStyle.extents(d.descriptionText, false, -1, true);
    const double wR = d.redTextExtents.x, wB = d.blackTextExtents.x, wW = d.workTextExtents.x,
                 wD = d.descriptionTextExtents.x;

    // The board spans just the visible red and black texts. Widths 10 and 12 give 12 with both
    // shown, 10 with red alone and 0 with neither.
    const bool red = m_visibilityMask & kShowRed, black = m_visibilityMask & kShowBlack;
    if (red)
        d.boardWidth = black ? std::max(wR, wB) : wR;
    else
        d.boardWidth = black ? wB : 0.0;
    const double f = h * kRedPointMarkGap, g = h * kRedPointLineGap;
    d.markGap = f;
    d.lineGap = g;

    // The text frame; mode 1 keeps the world's.
    ZcGePoint3d origin = ZcGePoint3d::kOrigin;
    ZcGeVector3d X = ZcGeVector3d::kXAxis, Y = ZcGeVector3d::kYAxis, Z = ZcGeVector3d::kZAxis;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    d.worldToFrame = ZcGeMatrix3d::kIdentity;
    d.frameToWorld = ZcGeMatrix3d::kIdentity;
    if (mode == kDrawingLayout) {
        if (m_textOrientByAxisX)
            ucs.getCoordSystem(origin, X, Y, Z);
        else
            ownFrame(X, Y, Z);
        ZcGeMatrix3d frame;
        // The frame has its origin at the marker, but the offsets passed through it are vectors,
        // so only its axes matter to them.
        frame.setCoordSystem(m_position, X, Y, Z);
        d.worldToFrame = frame.inverse();
        d.frameToWorld = frame;
    }

    // The layout flips when the board lies behind the marker.
    ZcGeVector3d leader = m_textPosition - m_position;
    leader.transformBy(ucs.inverse());
    double a = 0.0;
    // With the text right on the marker the leader has no angle, and zero keeps the layout
    // unflipped.
    if (!leader.isZeroLength()) a = leader.angleOnPlane(ZcGePlane(origin, X, Y));
    d.flipped = m_textTurn && std::cos(a) < 0.0 ? 1 : 0;

    ZcGeMatrix3d R;
    R.setToRotation(m_textDirAngle, m_textOrientByAxisX ? ZcGeVector3d::kZAxis : Z);

    const ZcGeVector3d tp = m_textPosition.asVector();
    if (mode == kDefaultLayout) {
        ZcGeVector3d r, b, w, s;
        bool placed = true;
        switch (m_boardLocation) {
            case kBoardAround:
                // Red stands above the line and black below it, both starting right of the text
                // position. Work and description end left of it: at height 13 a work text 30 wide
                // starts at -40 and ends at -10. Their default offsets therefore change with their
                // widths, which storeElevation and setDescription have to allow for.
                r = {f, g, 0}, b = {f, -g - h, 0}, w = {-f - wW, g, 0}, s = {-f - wD, -g - h, 0};
                break;
            case kBoardBelowTexts:
                // Both lines lie above the text position: at height 13 red is at 25 and black at
                // 6.
                r = {f, h + 2 * g, 0}, b = {f, g, 0}, w = {-f - wW, h + 2 * g, 0},
                s = {-f - wD, g, 0};
                break;
            case kBoardAboveTexts:
                // Both lines lie below the text position: at height 13 red is at -19 and black at
                // -38.
                r = {f, -(h + g), 0}, b = {f, -2 * (h + g), 0}, w = {-f - wW, -(h + g), 0},
                s = {-f - wD, -2 * (h + g), 0};
                break;
            default:
                // Only filed data holds another location: the points stay unset.
                placed = false;
                break;
        }
        if (placed) {
            d.redTextPoint = ZcGePoint3d::kOrigin + tp + r;
            d.blackTextPoint = ZcGePoint3d::kOrigin + tp + b;
            d.workTextPoint = ZcGePoint3d::kOrigin + tp + w;
            d.descriptionTextPoint = ZcGePoint3d::kOrigin + tp + s;
        }
        d.textDirection = ZcGeVector3d::kXAxis;
        d.boardDirection = d.flipped ? -ZcGeVector3d::kXAxis : ZcGeVector3d::kXAxis;
        d.frameNormal = Z;
        return;
    }

    // The text angle is applied in the text frame before the step to world axes; the other order
    // would turn the offset about the wrong axes.
    auto place = [&](const ZcGeVector3d& local) {
        ZcGeVector3d v = local;
        v.transformBy(R);
        v.transformBy(d.frameToWorld);
        return m_textPosition + v;
    };
    if (m_columnIndicator) {
        ZcGeVector3d r, b, w, s;
        bool placed = true;
        switch (m_boardLocation) {
            // From top to bottom the column reads work, red, black, description: 25, 6, -19 and
            // -38 at height 13.
            case kBoardAround:
                r = {f, g, 0}, b = {f, -g - h, 0}, w = {f, 2 * g + h, 0},
                s = {f, -2 * g - 2 * h, 0};
                break;
            // The lines go down from the text position as red, black, work, description: -19, -38,
            // -57 and -76 at height 13.
            case kBoardBelowTexts:
                r = {f, -(h + g), 0}, b = {f, -2 * (h + g), 0}, w = {f, -3 * (h + g), 0},
                s = {f, -4 * (h + g), 0};
                break;
            // Black is lowest here, followed upwards by red, work and description: 6, 25, 44 and
            // 63 at height 13.
            case kBoardAboveTexts:
                r = {f, 2 * g + h, 0}, b = {f, g, 0}, w = {f, 2 * (h + g) + g, 0},
                s = {f, 3 * (h + g) + g, 0};
                break;
            default:
                placed = false;
                break;
        }
        if (!placed) {
            // An unknown location puts the texts on the marker, so the points are still defined.
            d.redTextPoint = d.blackTextPoint = d.workTextPoint = d.descriptionTextPoint =
                m_position;
        } else {
            // Flipped, the texts are aligned by their right ends at one mark gap left of the text
            // position.
            if (d.flipped) {
                r.x = -f - wR, b.x = -f - wB, w.x = -f - wW, s.x = -f - wD;
            }
            d.redTextPoint = place(r);
            d.blackTextPoint = place(b);
            d.workTextPoint = place(w);
            d.descriptionTextPoint = place(s);
        }
    } else {
        // Stored offsets describe the unflipped layout. A text 30 wide at offset 10 covers 10 to
        // 40, and flipped it starts at -40 and covers -40 to -10, its exact mirror image.
        auto local = [&](const ZcGeVector3d& offset, double width) {
            return d.flipped ? ZcGeVector3d(-offset.x - width, offset.y, 0.0) : offset;
        };
        d.redTextPoint = place(local(m_redTextOffset, wR));
        d.blackTextPoint = place(local(m_blackTextOffset, wB));
        d.workTextPoint = place(local(m_workTextOffset, wW));
        d.descriptionTextPoint = place(local(m_descriptionTextOffset, wD));
    }
    auto direction = [&](const ZcGeVector3d& v) {
        ZcGeVector3d t = v;
        t.transformBy(R);
        t.transformBy(d.frameToWorld);
        return t;
    };
    d.textDirection = direction(ZcGeVector3d::kXAxis);
    // The board direction reverses when flipped, but the text direction does not, so the texts
    // still read forwards.
    d.boardDirection = direction(d.flipped ? -ZcGeVector3d::kXAxis : ZcGeVector3d::kXAxis);
    d.frameNormal = Z;
}

// The default layout does not depend on the stored offsets, so this works whatever they hold. It
// does depend on the present text widths, so elevations, description, height and style should be
// set first.
void TqDbRedPoint::resetOffsets() {
    tagDataForDraw d;
    calcData(d, kDefaultLayout);
    m_redTextOffset = d.redTextPoint - m_textPosition;
    m_blackTextOffset = d.blackTextPoint - m_textPosition;
    m_workTextOffset = d.workTextPoint - m_textPosition;
    m_descriptionTextOffset = d.descriptionTextPoint - m_textPosition;
}

// Three layouts are compared: the defaults and the drawn state before the change, and the drawn
// state after it. The first two must be taken before the elevation is stored, because the default
// place of the work text moves with its width.
void TqDbRedPoint::storeElevation(ElevationText which, double value) {
    tagDataForDraw D, B, A;
    calcData(D, kDefaultLayout);
    calcData(B, kDrawingLayout);
    const bool redAtDefault = m_redTextOffset.isEqualTo(D.redTextPoint - m_textPosition);
    const bool blackAtDefault = m_blackTextOffset.isEqualTo(D.blackTextPoint - m_textPosition);
    const bool workAtDefault = m_workTextOffset.isEqualTo(D.workTextPoint - m_textPosition);

    const double trimmed = tqutTrimDouble(value, tqsfGetRedPointTrimPrecison());
    switch (which) {
        case ElevationText::kRed:
            m_redElevation = trimmed;
            break;
        case ElevationText::kBlack:
            m_blackElevation = trimmed;
            break;
        case ElevationText::kWork:
            // The work elevation is stored through the red one: work 1.5 over black 100 sets red
            // to 101.5.
            m_redElevation = trimmed + m_blackElevation;
            break;
    }
    calcData(A, kDrawingLayout);

    const ZcGeVector3d X = ZcGeVector3d::kXAxis;
    // A text moved by hand keeps its drawn starting point in a flipped layout.
    auto keepStart = [&](const ZcGePoint3d& drawn, double newWidth) {
        return redPointMirrorX(redPointTurned(drawn - m_textPosition, -m_textDirAngle) +
                               newWidth * X);
    };
    // Old width minus new: a work text growing from 30 to 33 shifts by -3, so at its default place
    // it starts at -43 and still ends at -10.
    const double workShift = B.workTextExtents.x - A.workTextExtents.x;
    switch (which) {
        case ElevationText::kRed:
            if (B.flipped && !redAtDefault)
                m_redTextOffset = keepStart(B.redTextPoint, A.redTextExtents.x);
            // Changing red or black also changes the work text, so its offset is corrected along
            // with the text being set.
            if (B.flipped || workAtDefault) m_workTextOffset += X * workShift;
            break;
        case ElevationText::kBlack:
            if (B.flipped && !blackAtDefault)
                m_blackTextOffset = keepStart(B.blackTextPoint, A.blackTextExtents.x);
            if (B.flipped || workAtDefault) m_workTextOffset += X * workShift;
            break;
        case ElevationText::kWork:
            if (B.flipped) {
                m_workTextOffset += X * workShift;
                // This assignment replaces the shift just made, so the shift lasts only for a text
                // at its default place.
                if (!workAtDefault)
                    m_workTextOffset = keepStart(B.workTextPoint, A.workTextExtents.x);
            } else if (workAtDefault) {
                m_workTextOffset += X * workShift;
            }
            // Setting the work elevation changed the red one, so the red text's width may differ
            // too.
            if (B.flipped && !redAtDefault)
                m_redTextOffset = keepStart(B.redTextPoint, A.redTextExtents.x);
            break;
    }
}

Zcad::ErrorStatus TqDbRedPoint::setDescription(const wchar_t* text) {
    assertWriteEnabled();
    tagDataForDraw D, B, A;
    calcData(D, kDefaultLayout);
    calcData(B, kDrawingLayout);
    const bool atDefault =
        m_descriptionTextOffset.isEqualTo(D.descriptionTextPoint - m_textPosition);
    // A null text counts as an empty description.
    m_description = text ? text : L"";
    calcData(A, kDrawingLayout);
    // At the default place the shift keeps the text's right end still. Flipped, it keeps the drawn
    // start instead: offset 5 with width 20 starts at -25, and after growing to 24 the offset 1
    // starts at -25 too.
    if (B.flipped || atDefault)
        m_descriptionTextOffset +=
            ZcGeVector3d::kXAxis * (B.descriptionTextExtents.x - A.descriptionTextExtents.x);
    return Zcad::eOk;
}
