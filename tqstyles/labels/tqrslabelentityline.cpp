/*
 * Places, draws and files a straight line of a label. The start always comes from an anchor,
 * resolved by anchoredPoint; the end comes either from a second anchor in the same way or from a
 * length and an angle measured against the start anchor's direction. The middle point, direction,
 * host line and drawing are all derived from these two ends, and an anchor that cannot be resolved
 * travels through them as an undefined point, which stops the drawing. Rotation, dragging and
 * graph reversal enter while the ends are computed. Ownership and filing walk one ordered table of
 * properties.
 */
#include "tqstyles/tqrslabelentityline.h"

#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Has to equal the number of entries listed in propertyAt, since the loops over the table
// dereference every entry up to it.
constexpr int kLabelLinePropertyCount = 14;
// Stored as unsigned and cast back to a signed 32-bit integer where it is used, which restores -1.
constexpr std::uint32_t kLabelLineLineweightByLayer = static_cast<std::uint32_t>(-1);

// A zero vector is returned unchanged, as it has no direction to normalise; offsets and lengths
// multiplied by it then add nothing.
ZcGeVector2d labelLineNormalised(const ZcGeVector2d& v) {
    return v.isZeroLength() ? v : v.normal();
}

TqRsLabelEntity* makeLabelEntityLine() {
    return new TqRsLabelEntityLine();
}

// The line enters the layout's table of kinds when the module is loaded.
[[maybe_unused]] const bool g_labelLineKindEntered =
    (TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLine, &makeLabelEntityLine), true);

}  // namespace

// Both ends hang on the labelled object at first, so a new line depends on no other component. The
// owner is passed on last, because the base cannot reach the properties while it is being
// constructed.
TqRsLabelEntityLine::TqRsLabelEntityLine(ZcDbObject* owner)
    : TqRsLabelEntity(nullptr),
      m_startPointAnchorEntity(CString(TqSt::kLabelAnchorObject)),
      m_endPointAnchorEntity(CString(TqSt::kLabelAnchorObject)),
      m_color(tqedStringToColor(L"BYLAYER")),
      m_lineweight(kLabelLineLineweightByLayer) {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    if (ZcDbDatabase* db = services ? services->workingDatabase() : nullptr)
        m_linetype = db->byBlockLinetype();
    setOwnerDbObject(owner);
}

// The members first get their default values and then take those of the other line through the
// assignment, which keeps the list of copied properties in one place.
TqRsLabelEntityLine::TqRsLabelEntityLine(const TqRsLabelEntityLine& other)
    : TqRsLabelEntity(other) {
    *this = other;
}

// A property left out here would silently fall back to its default in copies and clones. The owner
// is set at the end for the base and all properties together.
TqRsLabelEntityLine& TqRsLabelEntityLine::operator=(const TqRsLabelEntityLine& other) {
    if (this == &other) return *this;
    TqRsLabelEntity::operator=(other);
    m_startPointAnchorEntity = other.m_startPointAnchorEntity;
    m_startPointAnchorPoint = other.m_startPointAnchorPoint;
    m_useEndPointAnchor = other.m_useEndPointAnchor;
    m_endPointAnchorEntity = other.m_endPointAnchorEntity;
    m_endPointAnchorPoint = other.m_endPointAnchorPoint;
    m_length = other.m_length;
    m_angle = other.m_angle;
    m_startPointXOffset = other.m_startPointXOffset;
    m_startPointYOffset = other.m_startPointYOffset;
    m_endPointXOffset = other.m_endPointXOffset;
    m_endPointYOffset = other.m_endPointYOffset;
    m_color = other.m_color;
    m_linetype = other.m_linetype;
    m_lineweight = other.m_lineweight;
    setOwnerDbObject(other.ownerDbObject());
    return *this;
}

TqRsLabelEntityLine::~TqRsLabelEntityLine() = default;

TqRsLabelEntity* TqRsLabelEntityLine::clone() const {
    return new TqRsLabelEntityLine(*this);
}

// The index is also the position in the drawing file, as both filing methods walk this table.
// Reordering entries would mix up the values of saved drawings.
TqStProperty* TqRsLabelEntityLine::propertyAt(int index) {
    TqStProperty* const all[kLabelLinePropertyCount] = {&m_startPointAnchorEntity,
                                                        &m_startPointAnchorPoint,
                                                        &m_useEndPointAnchor,
                                                        &m_endPointAnchorEntity,
                                                        &m_endPointAnchorPoint,
                                                        &m_length,
                                                        &m_angle,
                                                        &m_startPointXOffset,
                                                        &m_startPointYOffset,
                                                        &m_endPointXOffset,
                                                        &m_endPointYOffset,
                                                        &m_color,
                                                        &m_linetype,
                                                        &m_lineweight};
    return index >= 0 && index < kLabelLinePropertyCount ? all[index] : nullptr;
}

void TqRsLabelEntityLine::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelEntity::setOwnerDbObject(owner);
    for (int i = 0; i < kLabelLinePropertyCount; ++i) propertyAt(i)->setOwnerDbObject(owner);
}

// The accessors give the stored property itself. For an anchor's name this is the bare value;
// setStartPointAnchorEntity and setEndPointAnchorEntity are the way that goes through setAnchor.
#define TQST_LABEL_LINE_ACCESSOR(Kind, name, member) \
    Kind& TqRsLabelEntityLine::name() {              \
        assertReadEnabled();                         \
        return member;                               \
    }
TQST_LABEL_LINE_ACCESSOR(TqStPropertyString, startPointAnchorEntity, m_startPointAnchorEntity)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyEnum, startPointAnchorPoint, m_startPointAnchorPoint)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyBoolean, useEndPointAnchor, m_useEndPointAnchor)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyString, endPointAnchorEntity, m_endPointAnchorEntity)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyEnum, endPointAnchorPoint, m_endPointAnchorPoint)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, length, m_length)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, angle, m_angle)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, startPointXOffset, m_startPointXOffset)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, startPointYOffset, m_startPointYOffset)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, endPointXOffset, m_endPointXOffset)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyDouble, endPointYOffset, m_endPointYOffset)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyColor, color, m_color)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyLinetype, linetype, m_linetype)
TQST_LABEL_LINE_ACCESSOR(TqStPropertyEnum, lineweight, m_lineweight)
#undef TQST_LABEL_LINE_ACCESSOR

// ---- Anchors

int TqRsLabelEntityLine::setStartPointAnchorEntity(const CString& name) {
    // The name is handed over together with its point code, because a code has a meaning only for
    // the anchor it was chosen on.
    return setAnchor(m_startPointAnchorEntity, m_startPointAnchorPoint, name);
}

int TqRsLabelEntityLine::setEndPointAnchorEntity(const CString& name) {
    return setAnchor(m_endPointAnchorEntity, m_endPointAnchorPoint, name);
}

// Looks at direct anchors only; checkAnchor also follows the chain. The end's name counts even
// while useEndPointAnchor is off, so a stored but idle anchor is still reported.
int TqRsLabelEntityLine::isAnchor(const CString& name) const {
    assertReadEnabled();
    return m_startPointAnchorEntity.value() == name || m_endPointAnchorEntity.value() == name ? 1
                                                                                              : 0;
}

// The two ends are tested separately, not as alternatives, since both may hang on the same
// component and both must then return to the labelled object.
void TqRsLabelEntityLine::removeAnchor(const CString& name) {
    assertWriteEnabled();
    if (m_startPointAnchorEntity.value() == name)
        resetAnchorToObject(m_startPointAnchorEntity, m_startPointAnchorPoint);
    if (m_endPointAnchorEntity.value() == name)
        resetAnchorToObject(m_endPointAnchorEntity, m_endPointAnchorPoint);
}

// Gives 0 when the line depends on the name, directly or through either anchor's own anchors. A
// component of that name could not hang on this line without closing a cycle. The idle end anchor
// is followed too, so switching it on later brings in no unchecked dependency.
int TqRsLabelEntityLine::checkAnchor(const CString& name) const {
    assertReadEnabled();
    if (m_startPointAnchorEntity.value() == name || m_endPointAnchorEntity.value() == name)
        return 0;
    if (checkAnchorThrough(m_startPointAnchorEntity.value(), name) == 0) return 0;
    return checkAnchorThrough(m_endPointAnchorEntity.value(), name);
}

// ---- Geometry

bool TqRsLabelEntityLine::rotationApplies() const {
    // A label that was dragged but is not composed ignores the rotation; an undragged one, or a
    // dragged and composed one, follows it, provided that a rotation is set at all.
    return labelRotation() != TqStFeatureData::kNoRotation && (!isDragged() || isComposed());
}

// Gives the anchor's point moved by the offsets, which are measured along the anchor's direction
// and across it. For a point (100, 50), direction (2, 0), scale 2, offsets 3 and 4 and no rotation
// or dragging, the direction becomes (1, 0), and the result is (106, 58).
ZcGePoint2d TqRsLabelEntityLine::anchoredPoint(const CString& anchorName, unsigned int anchorPoint,
                                               double xOffset, double yOffset) const {
    ZcGePoint2d p;
    ZcGeVector2d d;
    if (!resolveAnchor(anchorName, anchorPoint, p, d)) return undefinedPoint();
    // The drag moves the point only for a composed label, and it is added unscaled and unturned.
    if (isDragged() && isComposed()) p += draggedOffset();
    // Normalised before the offsets are applied, as otherwise the length of the anchor's direction
    // would stretch them.
    d = labelLineNormalised(d);
    if (rotationApplies()) d.rotateBy(labelRotation());
    const double s = scaleFactor();
    // A reversed graph mirrors only the offset along the direction: the example above would give
    // (94, 58). The direction itself stays as it is, so the offset across it keeps its side.
    if (xOffset != 0.0) p += (isReversedGraph() ? -d : d) * (s * xOffset);
    if (yOffset != 0.0) p += d.perpVector() * (s * yOffset);
    return p;
}

ZcGePoint2d TqRsLabelEntityLine::acadStartPointLocation() const {
    assertReadEnabled();
    return anchoredPoint(m_startPointAnchorEntity.value(), m_startPointAnchorPoint.value(),
                         m_startPointXOffset.value(), m_startPointYOffset.value());
}

ZcGePoint2d TqRsLabelEntityLine::acadEndPointLocation() const {
    assertReadEnabled();
    // With its own anchor the end ignores length and angle; without one it ignores the end
    // offsets.
    if (m_useEndPointAnchor.value())
        return anchoredPoint(m_endPointAnchorEntity.value(), m_endPointAnchorPoint.value(),
                             m_endPointXOffset.value(), m_endPointYOffset.value());
    // The start's anchor alone gives the direction: on the labelled object
    // its reference direction (no location is placed for it).
    const CString anchor = m_startPointAnchorEntity.value();
    const unsigned int point = m_startPointAnchorPoint.value();
    ZcGeVector2d d(0.0, 0.0);
    if (anchor == TqSt::kLabelAnchorObject) {
        // Without a layout the direction stays zero, and the length then adds nothing to the
        // start.
        if (const TqRsLabelLayout* layout = ownerLayout()) d = layout->referenceDirection(point);
    } else {
        d = anchorDirection(anchor, point);
    }
    d = labelLineNormalised(d);
    if (rotationApplies()) d.rotateBy(labelRotation());
    // The line's own angle comes on top of the label's rotation. From a start at (5, 5) with
    // direction (1, 0), a quarter turn, length 10 and scale 2, the end is (5, 25); on a reversed
    // graph it is (5, -15).
    d.rotateBy(m_angle.value());
    if (isReversedGraph()) d = -d;
    // The start already contains its offsets and any drag, so the end follows them without adding
    // them again.
    const ZcGePoint2d start = acadStartPointLocation();
    // Tested before the sum, because an undefined point that has been moved might no longer be
    // recognised as one.
    if (isUndefined(start)) return undefinedPoint();
    return start + d * (scaleFactor() * m_length.value());
}

ZcGePoint2d TqRsLabelEntityLine::acadMiddlePointLocation() const {
    const ZcGePoint2d start = acadStartPointLocation();
    const ZcGePoint2d end = acadEndPointLocation();
    // Either end may fail alone, as the two can hang on different anchors.
    if (isUndefined(start) || isUndefined(end)) return undefinedPoint();
    return ZcGePoint2d((start.x + end.x) / 2, (start.y + end.y) / 2);
}

ZcGePoint2d TqRsLabelEntityLine::acadPointLocation(unsigned char code) const {
    switch (code) {
        case kAnchorStart:
            return acadStartPointLocation();
        case kAnchorMiddle:
            return acadMiddlePointLocation();
        case kAnchorEnd:
            return acadEndPointLocation();
        default:
            return undefinedPoint();
    }
}

ZcGeVector2d TqRsLabelEntityLine::acadDirection() const {
    ZcGeVector2d d = acadEndPointLocation() - acadStartPointLocation();
    // Coinciding ends give no direction, so the X axis stands in and whatever hangs on the line
    // gets a usable vector.
    if (d.isZeroLength()) d = ZcGeVector2d(1.0, 0.0);
    if (rotationApplies()) d.rotateBy(labelRotation());
    return d;
}

ZcDbEntity* TqRsLabelEntityLine::acadEntity() const {
    const ZcGePoint2d start = acadStartPointLocation();
    const ZcGePoint2d end = acadEndPointLocation();
    // Checked before the line is allocated, so a null result leaves nothing to release.
    if (isUndefined(start) || isUndefined(end)) return nullptr;
    auto* line = new ZcDbLine(ZcGePoint3d(start.x, start.y, 0.0), ZcGePoint3d(end.x, end.y, 0.0));
    line->setColor(m_color.value(), true);
    if (!m_linetype.value().isNull()) line->setLinetype(m_linetype.value());
    line->setLineWeight(
        static_cast<ZcDb::LineWeight>(static_cast<std::int32_t>(m_lineweight.value())));
    return line;
}

// ---- Drawing

void TqRsLabelEntityLine::drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) {
    ZcDbObjectId layer;
    // A false result means that nothing is to be drawn. The layer id it fills in is not needed
    // further here.
    if (!prepareTraits(draw, drawn, m_color.value(), m_linetype.value(),
                       static_cast<std::int32_t>(m_lineweight.value()), layer))
        return;
    const ZcGePoint2d start = acadStartPointLocation();
    const ZcGePoint2d end = acadEndPointLocation();
    if (isUndefined(start) || isUndefined(end)) return;
    const ZcGePoint3d points[2] = {ZcGePoint3d(start.x, start.y, 0.0),
                                   ZcGePoint3d(end.x, end.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// ---- Filing

Zcad::ErrorStatus TqRsLabelEntityLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // propertyAt is not const because reading and ownership need to change the properties; here
    // they are only written out.
    auto* self = const_cast<TqRsLabelEntityLine*>(this);
    for (int i = 0; i < kLabelLinePropertyCount; ++i) self->propertyAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

// Mirrors dwgOutFields step by step: base fields, this class's version, then the properties. A
// failure in either of the first two returns before any property is touched.
Zcad::ErrorStatus TqRsLabelEntityLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Matches version 1 alone, so a later layout needs a branch of its own here, and this one must
    // go on reading the fourteen properties in their present order.
    if (version == 1)
        for (int i = 0; i < kLabelLinePropertyCount; ++i) propertyAt(i)->dwgInFields(filer);
    return filer->filerStatus();
}
