/*
 * Places, draws and files a label's leader. The geometry starts from two locations that the
 * feature data supplies: leaderPoints fetches them, and calculateShelf combines them with the
 * layout's reference direction and a fixed or text-derived length into the two ends of the shelf.
 * The point, direction and host-line queries go through shelf, while drawEntity calls
 * calculateShelf with the points it already holds. One backwards test decides both the side on
 * which the shelf runs and, through a query registered at load time, whether the texts swap ends.
 * Ownership and filing walk one ordered table of the properties.
 */
#include "tqstyles/tqrslabelentityleader.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Must match the list in propertyAt: a count larger than the list would leave null entries, which
// the loops over the table dereference without a check.
constexpr int kLabelLeaderPropertyCount = 11;
// Held unsigned because the property stores an unsigned value; drawEntity and acadEntity cast it
// back to a signed 32-bit integer, which gives -1 again.
constexpr std::uint32_t kLabelLeaderLineweightByLayer = static_cast<std::uint32_t>(-1);

// The leader points backwards when it runs against the reference direction
// (their angle exceeds a right angle).
bool labelLeaderBackwards(const ZcGeVector2d& reference, const ZcGeVector2d& leader) {
    // The sign of the dot product is enough, so neither vector needs unit length. With reference
    // (1, 0), a leader (-10, 5) gives -10 and is backwards; a leader (0, 5) gives 0 and still
    // counts as forwards, as does one without length.
    return reference.x * leader.x + reference.y * leader.y < 0.0;
}

TqRsLabelEntity* makeLabelEntityLeader() {
    return new TqRsLabelEntityLeader();
}

// Accepts any component or null: the cast yields null for whatever is not a leader, and the answer
// is then false.
bool labelLeaderFlipsText(const TqRsLabelEntity* anchor) {
    const auto* leader = dynamic_cast<const TqRsLabelEntityLeader*>(anchor);
    return leader && leader->needFlipText() != 0;
}

// The leader enters the layout's table of kinds, and tells texts anchored
// to it when to swap ends, when the module is loaded.
[[maybe_unused]] const bool g_labelLeaderKindEntered =
    (TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLeader, &makeLabelEntityLeader),
     TqRsLabelEntityText::setFlipTextQuery(&labelLeaderFlipsText), true);

}  // namespace

// The base starts with a null owner, and the real one is set at the end of the body, when the
// properties exist and can receive it too. Without a working database the linetype keeps its
// default value, which acadEntity allows for by testing for null.
TqRsLabelEntityLeader::TqRsLabelEntityLeader(ZcDbObject* owner)
    : TqRsLabelEntity(nullptr),
      m_color(tqedStringToColor(L"BYLAYER")),
      m_lineweight(kLabelLeaderLineweightByLayer) {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    if (ZcDbDatabase* db = services ? services->workingDatabase() : nullptr)
        m_linetype = db->byBlockLinetype();
    setOwnerDbObject(owner);
}

TqRsLabelEntityLeader::TqRsLabelEntityLeader(const TqRsLabelEntityLeader& other)
    : TqRsLabelEntity(other) {
    *this = other;
}

// Each property has to be listed here, as the copy constructor and clone rely on this operator as
// well. The status of the last drawing is not carried over, since it tells of the other object's
// drawing. The owner is set after the copying, so that the base and all properties end up with the
// same one.
TqRsLabelEntityLeader& TqRsLabelEntityLeader::operator=(const TqRsLabelEntityLeader& other) {
    if (this == &other) return *this;
    TqRsLabelEntity::operator=(other);
    m_insertionPointAnchorPoint = other.m_insertionPointAnchorPoint;
    m_draggedPointAnchorPoint = other.m_draggedPointAnchorPoint;
    m_arrowType = other.m_arrowType;
    m_arrowSize = other.m_arrowSize;
    m_flipReferenceText = other.m_flipReferenceText;
    m_useTextWidth = other.m_useTextWidth;
    m_lengthShelf = other.m_lengthShelf;
    m_angle = other.m_angle;
    m_color = other.m_color;
    m_linetype = other.m_linetype;
    m_lineweight = other.m_lineweight;
    setOwnerDbObject(other.ownerDbObject());
    return *this;
}

TqRsLabelEntityLeader::~TqRsLabelEntityLeader() = default;

TqRsLabelEntity* TqRsLabelEntityLeader::clone() const {
    return new TqRsLabelEntityLeader(*this);
}

// The order of this table is the order in which the properties stand in the drawing file. Moving
// an entry would make existing drawings load values into the wrong properties; a new one needs a
// new version and a branch for it in dwgInFields.
TqStProperty* TqRsLabelEntityLeader::propertyAt(int index) {
    TqStProperty* const all[kLabelLeaderPropertyCount] = {&m_insertionPointAnchorPoint,
                                                          &m_draggedPointAnchorPoint,
                                                          &m_arrowType,
                                                          &m_arrowSize,
                                                          &m_flipReferenceText,
                                                          &m_useTextWidth,
                                                          &m_lengthShelf,
                                                          &m_angle,
                                                          &m_color,
                                                          &m_linetype,
                                                          &m_lineweight};
    return index >= 0 && index < kLabelLeaderPropertyCount ? all[index] : nullptr;
}

void TqRsLabelEntityLeader::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelEntity::setOwnerDbObject(owner);
    for (int i = 0; i < kLabelLeaderPropertyCount; ++i) propertyAt(i)->setOwnerDbObject(owner);
}

// Each accessor checks for read access only and hands out the property itself, so a caller changes
// a value through the returned reference.
#define TQST_LABEL_LEADER_ACCESSOR(Kind, name, member) \
    Kind& TqRsLabelEntityLeader::name() {              \
        assertReadEnabled();                           \
        return member;                                 \
    }
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyEnum, insertionPointAnchorPoint, m_insertionPointAnchorPoint)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyEnum, draggedPointAnchorPoint, m_draggedPointAnchorPoint)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyEnum, arrowType, m_arrowType)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyDouble, arrowSize, m_arrowSize)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyBoolean, flipReferenceText, m_flipReferenceText)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyBoolean, useTextWidth, m_useTextWidth)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyDouble, lengthShelf, m_lengthShelf)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyDouble, angle, m_angle)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyColor, color, m_color)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyLinetype, linetype, m_linetype)
TQST_LABEL_LEADER_ACCESSOR(TqStPropertyEnum, lineweight, m_lineweight)
#undef TQST_LABEL_LEADER_ACCESSOR

// ---- Anchors

int TqRsLabelEntityLeader::isAnchor(const CString&) const {
    assertReadEnabled();
    return 0;
}

void TqRsLabelEntityLeader::removeAnchor(const CString&) {
    assertWriteEnabled();
}

// The answer 1 means that the component does not depend on the name; calculateShelf reads 0 from a
// text's checkAnchor as hanging on this leader.
int TqRsLabelEntityLeader::checkAnchor(const CString&) const {
    assertReadEnabled();
    return 1;
}

// ---- Geometry

bool TqRsLabelEntityLeader::leaderPoints(ZcGePoint2d& insertion, ZcGePoint2d& dragged) const {
    const TqStFeatureData* data = featureData();
    if (!data) return false;
    // The second location is asked for only when the first was found, so the output points are
    // usable only after a true result.
    return data->getLocation(m_insertionPointAnchorPoint.value(), insertion, this) &&
           data->getLocation(m_draggedPointAnchorPoint.value(), dragged, this);
}

// Without a layout the X axis serves, so the shelf can still be placed.
ZcGeVector2d TqRsLabelEntityLeader::referenceDirection() const {
    const TqRsLabelLayout* layout = ownerLayout();
    return layout ? layout->referenceDirection(0) : ZcGeVector2d(1.0, 0.0);
}

void TqRsLabelEntityLeader::calculateShelf(const ZcGePoint2d& insertion, const ZcGePoint2d& dragged,
                                           const ZcGeVector2d& reference, ZcGePoint2d& start,
                                           ZcGePoint2d& end) const {
    assertReadEnabled();
    // Both ends start at the dragged point, and only one of them is moved below. A length of 0, as
    // when no text hangs on the leader, therefore leaves a shelf of no extent.
    start = end = dragged;
    double length = 0.0;
    if (m_useTextWidth.value()) {
        // The widest text that hangs on the leader, directly or through
        // other components, at its own size.
        if (const TqRsLabelLayout* layout = ownerLayout()) {
            const CString own = name();
            for (int i = 0; i < layout->count(); ++i) {
                TqRsLabelEntityText* text = layout->at(i)->asText();
                // Skips components that are not texts, and texts that do not reach this leader
                // through their anchors.
                if (!text || text->checkAnchor(own) != 0) continue;
                const double width = text->acadTextWidth();
                if (width > length) length = width;
            }
        }
    } else {
        // Only the fixed length is multiplied by the scale factor here; a text width is used as
        // the text reports it.
        length = scaleFactor() * m_lengthShelf.value();
    }
    // The length multiplies the reference as given, so the shelf has exactly that length only for
    // a unit vector. The angle turns the shelf but plays no part in the backwards test, which uses
    // the unturned reference.
    ZcGeVector2d along = reference;
    along.rotateBy(m_angle.value());
    // With insertion (0, 0), reference (1, 0), angle 0 and length 20, a dragged point (10, 5)
    // gives a shelf from (10, 5) to (30, 5), and (-10, 5) gives one from (-30, 5) to (-10, 5). The
    // start-to-end direction is thus the same on both sides, but the dragged point is the start in
    // one case and the end in the other.
    if (labelLeaderBackwards(reference, dragged - insertion))
        start = dragged - along * length;
    else
        end = dragged + along * length;
}

bool TqRsLabelEntityLeader::shelf(ZcGePoint2d& start, ZcGePoint2d& end) const {
    ZcGePoint2d a, b;
    if (!leaderPoints(a, b)) {
        start = end = undefinedPoint();
        return false;
    }
    calculateShelf(a, b, referenceDirection(), start, end);
    return true;
}

ZcGePoint2d TqRsLabelEntityLeader::acadStartPointLocation() const {
    ZcGePoint2d start, end;
    // The result can be ignored, because shelf sets both points to undefined when it fails.
    shelf(start, end);
    return start;
}

ZcGePoint2d TqRsLabelEntityLeader::acadEndPointLocation() const {
    ZcGePoint2d start, end;
    shelf(start, end);
    return end;
}

ZcGePoint2d TqRsLabelEntityLeader::acadMiddlePointLocation() const {
    ZcGePoint2d start, end;
    // Tested here because the mean of two undefined points need not be recognised as undefined.
    if (!shelf(start, end)) return undefinedPoint();
    return ZcGePoint2d((start.x + end.x) / 2, (start.y + end.y) / 2);
}

ZcGePoint2d TqRsLabelEntityLeader::acadPointLocation(unsigned char code) const {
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

ZcGeVector2d TqRsLabelEntityLeader::acadDirection() const {
    ZcGePoint2d start, end;
    shelf(start, end);
    const ZcGeVector2d d = end - start;
    return d.isZeroLength() ? ZcGeVector2d(1.0, 0.0) : d;
}

// Uses the same test as calculateShelf, so texts swap ends just when the shelf runs to the other
// side: a text hung at the start, next to the dragged point, would otherwise land at the far end.
// A missing location gives 0, as does the switched-off property.
int TqRsLabelEntityLeader::needFlipText() const {
    assertReadEnabled();
    if (!m_flipReferenceText.value()) return 0;
    ZcGePoint2d a, b;
    if (!leaderPoints(a, b)) return 0;
    return labelLeaderBackwards(referenceDirection(), b - a) ? 1 : 0;
}

ZcDbEntity* TqRsLabelEntityLeader::acadEntity() const {
    ZcGePoint2d start, end;
    if (!shelf(start, end)) return nullptr;
    auto* line = new ZcDbLine(ZcGePoint3d(start.x, start.y, 0.0), ZcGePoint3d(end.x, end.y, 0.0));
    line->setColor(m_color.value(), true);
    // A null linetype is not passed on, so the new line keeps the one it was constructed with.
    if (!m_linetype.value().isNull()) line->setLinetype(m_linetype.value());
    line->setLineWeight(
        static_cast<ZcDb::LineWeight>(static_cast<std::int32_t>(m_lineweight.value())));
    return line;
}

// ---- Drawing

void TqRsLabelEntityLeader::drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) {
    if (!draw || !drawn) return;
    if (!visibility().value()) return;
    // During plotting the leader appears only if its own plot property is set; without a context
    // this test is skipped.
    if (draw->context() && draw->context()->isPlotGeneration() && !isPlotGeneration().value())
        return;
    const double s = scaleFactor();
    // The layout's own layer, with no substitution for layer "0"; the
    // traits keep the layer they have.
    const TqRsLabelLayout* layout = ownerLayout();
    ZcDbObjectId layerId = layout ? layout->layer().value() : ZcDbObjectId();
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
    // Recorded before the fallback opens a second record, so the status keeps telling about the
    // layout's layer. Without a layout the id is null and the fallback is taken too.
    m_lastLayerStatus = layer.openStatus();
    if (m_lastLayerStatus != Zcad::eOk) {
        // A layer that cannot be read (erased or purged): the drawn
        // entity's layer stands in, and the status tells why.
        layerId = drawn->layerId();
        layer.open(layerId, ZcDb::kForRead);
        if (layer.openStatus() != Zcad::eOk) return;
    }
    if (layer->isOff() || layer->isFrozen()) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Colour, linetype and lineweight are resolved against the open layer record, so it may be
    // closed only after the last of the three.
    traits.setTrueColor(tqstConvertLogicalToRealColor(m_color.value(), layer.object(), drawn));
    traits.setLineType(tqstConvertLogicalToRealLinetype(m_linetype.value(), layer.object(), drawn));
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(tqstConvertLogicalToRealLineweight(
        static_cast<std::int32_t>(m_lineweight.value()), layer.object(), drawn)));
    layer.close();

    ZcGePoint2d a, b;
    if (!leaderPoints(a, b)) return;
    const ZcGeVector2d v = b - a;
    ZcGePoint3d tail;
    // The arrow's angle runs from the arrow point towards the dragged point: a difference of (-10,
    // 5) gives about 2.68 radians. The size goes in unscaled with the scale factor beside it, so
    // multiplying it here as well would scale it twice.
    tqstDrawArrow(draw, static_cast<int>(m_arrowType.value()), ZcGePoint3d(a.x, a.y, 0.0),
                  m_arrowSize.value(), std::atan2(v.y, v.x), tail, false, s);
    const ZcGePoint3d leader[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, leader, nullptr, -1);
    ZcGePoint2d start, end;
    calculateShelf(a, b, referenceDirection(), start, end);
    const ZcGePoint3d shelfPoints[2] = {ZcGePoint3d(start.x, start.y, 0.0),
                                        ZcGePoint3d(end.x, end.y, 0.0)};
    draw->geometry().polyline(2, shelfPoints, nullptr, -1);
    // No mark is drawn at the arrow point beyond the arrowhead itself: a
    // stroke across the reference direction there would only confuse.
}

// ---- Filing

Zcad::ErrorStatus TqRsLabelEntityLeader::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    auto* self = const_cast<TqRsLabelEntityLeader*>(this);
    for (int i = 0; i < kLabelLeaderPropertyCount; ++i) self->propertyAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelEntityLeader::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The comparison is exact, so a raised version number without a branch of its own would leave
    // the properties unread and at their former values.
    if (version == 1)
        for (int i = 0; i < kLabelLeaderPropertyCount; ++i) propertyAt(i)->dwgInFields(filer);
    return filer->filerStatus();
}
