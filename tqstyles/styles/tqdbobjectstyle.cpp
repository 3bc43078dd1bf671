/*
 * Owns four lists of heap-allocated style components: assignment clones them, filing writes them
 * as counted lists behind a version number, and the accessors lend out plain pointers by index.
 * Assignment, reading and destruction free the components through the same template helpers, so a
 * component belongs to exactly one list. The arrow and cross functions are static, use none of
 * these lists, and draw line segments cut to an optional box.
 */
#include "tqstyles/tqdbobjectstyle.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqmathematics/tqmtmathematics.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Deletes the components of a list and releases its storage.
template <class T>
void deleteStyleComponents(ZcArray<T*>& list) {
    for (T* component : list) delete component;
    list.removeAll();
    list.setPhysicalLength(0);
}

// Reads `count` components one by one; stops at the first record or filer
// failure, which it answers (the list then holds what was read so far).
template <class T>
Zcad::ErrorStatus readStyleComponents(ZcDbDwgFiler* filer, ZcDbObject* owner, ZcArray<T*>& list) {
    // A count of zero or less reads nothing and leaves the list empty.
    std::int32_t count = 0;
    Zcad::ErrorStatus es = filer->readInt32(&count);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The component gets the style being read as its owner before its fields are read.
        T* component = new T(owner);
        es = component->dwgInFields(filer);
        // A component may answer eOk although the filer has failed; asking the filer as well ends
        // the loop at the end of the data even when the count is far too large.
        if (es == Zcad::eOk) es = filer->filerStatus();
        if (es != Zcad::eOk) {
            // This component is not in the list yet, so the caller's cleanup of the list would not
            // reach it.
            delete component;
            return es;
        }
        list.append(component);
    }
    return filer->filerStatus();
}

// Mirrors readStyleComponents: the count, then each component's own record. Write errors are not
// answered here; they show in the filer status the caller returns.
template <class T>
void writeStyleComponents(ZcDbDwgFiler* filer, const ZcArray<T*>& list) {
    filer->writeInt32(list.length());
    for (const T* component : list) component->dwgOutFields(filer);
}

// Appends clones to whatever the target holds, so the caller empties the target first. Each clone
// is given the new owner, because the source component belongs to another style.
template <class T>
void copyStyleComponents(ZcArray<T*>& target, const ZcArray<T*>& source, ZcDbObject* owner) {
    for (const T* component : source) {
        if (!component) continue;
        T* copy = new T(*component);
        copy->setOwnerDbObject(owner);
        target.append(copy);
    }
}

// Leaves value untouched unless the variable is read as a real, so the caller's starting value
// serves as the fallback.
bool readSysVarReal(const wchar_t* name, double& value) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return false;
    if (rb.restype == RTREAL) {
        value = rb.resval.rreal;
        return true;
    }
    return false;
}

// Draws the segment a-b, clipped to the box when one is given.
void drawClippedSegment(ZcGiWorldDraw* draw, ZcGePoint3d a, ZcGePoint3d b,
                        const ZcGeBoundBlock2d* clip) {
    // The end points are taken by value, so clipping one stroke cannot move the corners the caller
    // uses again for the next.
    if (clip && !TqMtMathematics::tqmtClipLine(*clip, a, b)) return;
    const ZcGePoint3d points[2] = {a, b};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// Centres each arrow on its division point by putting the tip half an arrow length beyond it. On a
// curve of length 100 with count 4, length 5 percent and half width 1 percent, the points are 20
// apart; the first tip lies at 22.5 and its base at 17.5, 2 wide in all.
void drawCurveArrows(ZcGiWorldDraw* draw, const ZcDbCurve& curve, const ZcGeBoundBlock2d* clip,
                     int count, double lengthPercent, double halfWidthPercent) {
    if (!draw) return;
    double endParam = 0.0, length = 0.0;
    curve.getEndParam(endParam);
    curve.getDistAtParam(endParam, length);
    // A curve without length has no direction to show.
    if (length == 0.0) return;
    const double step = length / (count + 1);
    const double arrowLength = length * lengthPercent / 100.0;
    const double halfWidth = length * halfWidthPercent / 100.0;
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        const double distance = i * step + arrowLength / 2.0;
        ZcGePoint3d tip;
        // A long arrow can put its tip past the end of the curve, and that arrow is left out: at
        // length 100, count 4 and 50 percent the last tip would be at 80 + 25 = 105.
        if (curve.getPointAtDist(distance, tip) != Zcad::eOk) continue;
        ZcGeVector3d direction;
        curve.getFirstDeriv(tip, direction);
        direction.normalize(ZcGeContext::gTol);
        // The base is measured back along the tangent at the tip, not along the curve, so an arrow
        // on a bend keeps its straight shape.
        const ZcGePoint3d base = tip - arrowLength * direction;
        ZcGeVector3d side = direction;
        // Turning about the Z axis spreads the arrow in the XY plane.
        side.rotateBy(std::numbers::pi / 2.0, ZcGeVector3d::kZAxis);
        side.normalize();
        const ZcGePoint3d left = base + halfWidth * side;
        const ZcGePoint3d right = base - halfWidth * side;
        drawClippedSegment(draw, left, tip, clip);
        drawClippedSegment(draw, right, tip, clip);
        drawClippedSegment(draw, left, right, clip);
    }
}

}  // namespace

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbObjectStyle, L"TqDbStyleObject")

TqDbObjectStyle::TqDbObjectStyle()
    : m_arrDisplayStyles2d(0, 8),
      m_arrDisplayStyles3d(0, 8),
      m_arrDisplayHatchStyles2d(0, 8),
      m_arrDisplayHatchStyles3d(0, 8) {}

// Starts from empty lists, which the assignment can then clear and fill.
TqDbObjectStyle::TqDbObjectStyle(const TqDbObjectStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbObjectStyle& TqDbObjectStyle::operator=(const TqDbObjectStyle& other) {
    // Without this test a self-assignment would delete the components it is about to clone.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    deleteDisplayStyles();
    copyStyleComponents(m_arrDisplayStyles2d, other.m_arrDisplayStyles2d, this);
    copyStyleComponents(m_arrDisplayStyles3d, other.m_arrDisplayStyles3d, this);
    deleteDisplayHatchStyles();
    copyStyleComponents(m_arrDisplayHatchStyles2d, other.m_arrDisplayHatchStyles2d, this);
    copyStyleComponents(m_arrDisplayHatchStyles3d, other.m_arrDisplayHatchStyles3d, this);
    return *this;
}

TqDbObjectStyle::~TqDbObjectStyle() {
    deleteDisplayStyles();
    deleteDisplayHatchStyles();
}

void TqDbObjectStyle::deleteDisplayStyles() {
    deleteStyleComponents(m_arrDisplayStyles2d);
    deleteStyleComponents(m_arrDisplayStyles3d);
}

void TqDbObjectStyle::deleteDisplayHatchStyles() {
    deleteStyleComponents(m_arrDisplayHatchStyles2d);
    deleteStyleComponents(m_arrDisplayHatchStyles3d);
}

int TqDbObjectStyle::displayStyle2dCount() const {
    assertReadEnabled();
    return m_arrDisplayStyles2d.length();
}
int TqDbObjectStyle::displayStyle3dCount() const {
    assertReadEnabled();
    return m_arrDisplayStyles3d.length();
}
int TqDbObjectStyle::displayHatchStyle2dCount() const {
    assertReadEnabled();
    return m_arrDisplayHatchStyles2d.length();
}
int TqDbObjectStyle::displayHatchStyle3dCount() const {
    assertReadEnabled();
    return m_arrDisplayHatchStyles3d.length();
}
// The style keeps ownership. The pointer is dead once the list is deleted, assigned over or
// replaced by dwgInFields, so it should not be kept across those calls.
TqRsDisplayStyle* TqDbObjectStyle::displayStyle2dAt(int index) const {
    assertReadEnabled();
    return m_arrDisplayStyles2d.at(index);
}
TqRsDisplayStyle* TqDbObjectStyle::displayStyle3dAt(int index) const {
    assertReadEnabled();
    return m_arrDisplayStyles3d.at(index);
}
TqRsDisplayHatchStyle* TqDbObjectStyle::displayHatchStyle2dAt(int index) const {
    assertReadEnabled();
    return m_arrDisplayHatchStyles2d.at(index);
}
TqRsDisplayHatchStyle* TqDbObjectStyle::displayHatchStyle3dAt(int index) const {
    assertReadEnabled();
    return m_arrDisplayHatchStyles3d.at(index);
}

bool TqDbObjectStyle::isView2D(ZcGiWorldDraw* draw) const {
    assertReadEnabled();
    return tqutIsPlanView(draw);
}

void TqDbObjectStyle::worldDrawArrow(ZcGiWorldDraw* draw, ZcDbLine& line, ZcGeBoundBlock2d* clip,
                                     int count, double lengthPercent, double halfWidthPercent) {
    drawCurveArrows(draw, line, clip, count, lengthPercent, halfWidthPercent);
}

void TqDbObjectStyle::worldDrawArrow(ZcGiWorldDraw* draw, ZcDbPolyline& polyline,
                                     ZcGeBoundBlock2d* clip, int count, double lengthPercent,
                                     double halfWidthPercent) {
    drawCurveArrows(draw, polyline, clip, count, lengthPercent, halfWidthPercent);
}

void TqDbObjectStyle::worldDrawCross(ZcGiWorldDraw* draw, const ZcGePoint3d& point,
                                     ZcGeBoundBlock2d* clip, double size) {
    if (!draw) return;
    // If PDSIZE cannot be read it stays 0 and counts as the default point size below.
    double pdsize = 0.0, viewSize = 0.0;
    readSysVarReal(L"PDSIZE", pdsize);
    readSysVarReal(L"VIEWSIZE", viewSize);
    double half = 0.0;
    // A positive size is half a stroke, a negative one the whole stroke as a fraction of the view
    // height: size -0.1 at height 200 gives a half of 10. PDSIZE 0 and PDSIZE -5 both come to
    // 0.025 of the height, so 5 there.
    if (size > 0.0)
        half = size;
    else if (size < 0.0)
        half = std::fabs(size * 0.5) * viewSize;
    else if (pdsize > 0.0)
        half = pdsize;
    else if (pdsize == 0.0)
        half = 0.025 * viewSize;
    else
        half = std::fabs(pdsize / 200.0) * viewSize;
    // The half length is measured along the stroke: the vector is turned to 45 degrees for the
    // first stroke and by a further 90 for the second.
    ZcGeVector2d u(half, 0.0);
    u.rotateBy(std::numbers::pi / 4.0);
    for (int stroke = 0; stroke < 2; ++stroke) {
        // The clip box is flat, so clipped strokes are drawn at z = 0; unclipped ones keep the
        // point's height.
        const double z = clip ? 0.0 : point.z;
        const ZcGePoint3d a(point.x + u.x, point.y + u.y, z);
        const ZcGePoint3d b(point.x - u.x, point.y - u.y, z);
        drawClippedSegment(draw, a, b, clip);
        u.rotateBy(std::numbers::pi / 2.0);
    }
}

Zcad::ErrorStatus TqDbObjectStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The order of the four lists is the file format: dwgInFields reads them in the same order,
    // with nothing in the record to tell them apart.
    writeStyleComponents(filer, m_arrDisplayStyles2d);
    writeStyleComponents(filer, m_arrDisplayStyles3d);
    writeStyleComponents(filer, m_arrDisplayHatchStyles2d);
    writeStyleComponents(filer, m_arrDisplayHatchStyles3d);
    return filer->filerStatus();
}

// The lists are read into new arrays and replace the style's only when the
// whole record was read: a damaged record leaves the previous components.
Zcad::ErrorStatus TqDbObjectStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries no lists, and the present components stay.
    if (version == 0) return filer->filerStatus();

    ZcArray<TqRsDisplayStyle*> styles2d(0, 8), styles3d(0, 8);
    ZcArray<TqRsDisplayHatchStyle*> hatches2d(0, 8), hatches3d(0, 8);
    es = readStyleComponents(filer, this, styles2d);
    if (es == Zcad::eOk) es = readStyleComponents(filer, this, styles3d);
    // Version 1 records end after the two display lists, so reading hatch lists there would take
    // data that belongs to whatever follows.
    if (es == Zcad::eOk && version >= 2) es = readStyleComponents(filer, this, hatches2d);
    if (es == Zcad::eOk && version >= 2) es = readStyleComponents(filer, this, hatches3d);
    if (es != Zcad::eOk) {
        // Any of the lists may hold components read before the failure, and nothing else owns them
        // yet.
        deleteStyleComponents(styles2d);
        deleteStyleComponents(styles3d);
        deleteStyleComponents(hatches2d);
        deleteStyleComponents(hatches3d);
        return es;
    }
    deleteDisplayStyles();
    // Only pointers are copied: ownership passes to the style, and the local arrays go away
    // without deleting the components.
    m_arrDisplayStyles2d = styles2d;
    m_arrDisplayStyles3d = styles3d;
    // For a version 1 record the style keeps the hatch components it had.
    if (version >= 2) {
        deleteDisplayHatchStyles();
        m_arrDisplayHatchStyles2d = hatches2d;
        m_arrDisplayHatchStyles3d = hatches3d;
    }
    return filer->filerStatus();
}
