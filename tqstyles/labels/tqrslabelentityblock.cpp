/*
 * Draws a label style's block component: it works out where the block goes, how large it is and
 * which way it faces, then builds a temporary block reference and draws it once or as a row.
 * Placement runs in one direction: the anchor gives a location, the location and scale give a
 * bounding box, and the box gives the insertion point that puts the chosen attachment point on the
 * location. Nothing computed is stored, so a property change shows in the next call. One table,
 * propertyAt, lists the properties for ownership and filing, and its order is also the file
 * format.
 */
#include "tqstyles/tqrslabelentityblock.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Must equal the number of entries in the propertyAt table. A larger value would pad the table
// with null pointers, which the ownership and filing loops dereference.
constexpr int kLabelBlockPropertyCount = 20;
// The property holds an unsigned value, so -1 is kept as 0xFFFFFFFF. The drawing code casts it
// back through int32_t to get -1 again.
constexpr std::uint32_t kLabelBlockLineweightByLayer = static_cast<std::uint32_t>(-1);

// A zero vector comes back unchanged, because it has no direction to normalise. Offsets multiplied
// by it then vanish.
ZcGeVector2d labelBlockNormalised(const ZcGeVector2d& v) {
    return v.isZeroLength() ? v : v.normal();
}

// The angle of a direction; a zero vector has angle 0.
double labelBlockAngle(const ZcGeVector2d& v) {
    return v.isZeroLength() ? 0.0 : std::atan2(v.y, v.x);
}

// Rotates a point about another by an angle in radians, counterclockwise: (2, 0) about the origin
// by a quarter turn gives (0, 2).
ZcGePoint2d labelBlockTurned(const ZcGePoint2d& p, const ZcGePoint2d& about, double angle) {
    ZcGeVector2d v = p - about;
    v.rotateBy(angle);
    return about + v;
}

// Left and right exchanged: 0-2, 3-5, 6-8.
unsigned int labelBlockMirrorLeftRight(unsigned int a) {
    // Codes 0 to 8 form a grid of three columns, row by row from the top left. Code 5 is in column
    // 2, so it becomes 5 - 2 + 0 = 3. Codes beyond the grid pass through.
    if (a > 8) return a;
    const unsigned int column = a % 3;
    return a - column + (2 - column);
}

// Top and bottom exchanged: 0-6, 1-7, 2-8.
unsigned int labelBlockMirrorTopBottom(unsigned int a) {
    // Rows are three codes apart, so crossing from top to bottom adds or subtracts 6. The middle
    // row, 3 to 5, maps to itself.
    if (a <= 2) return a + 6;
    if (a >= 6 && a <= 8) return a - 6;
    return a;
}

// The station data's value as a double or an integer; false when it holds
// none of that kind.
bool labelBlockDouble(const COleVariant& value, double& out) {
    // The by-reference flag is stripped so that the test sees the underlying type. Empty must be
    // refused here, since VariantChangeType would turn it into 0 and report success.
    const VARTYPE base = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    if (base == VT_EMPTY || base == VT_NULL) return false;
    VARIANT converted;
    // VariantChangeType clears its destination before writing, so the destination has to be
    // initialised first.
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return false;
    out = converted.dblVal;
    VariantClear(&converted);
    return true;
}

// Same rules as labelBlockDouble, converting to a 32-bit integer. On false, `out` keeps the value
// it had.
bool labelBlockInteger(const COleVariant& value, int& out) {
    const VARTYPE base = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    if (base == VT_EMPTY || base == VT_NULL) return false;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return false;
    out = converted.lVal;
    VariantClear(&converted);
    return true;
}

// The layout's table of kinds stores this function's address, so its signature has to match what
// setEntityMaker takes.
TqRsLabelEntity* makeLabelEntityBlock() {
    return new TqRsLabelEntityBlock();
}

// The block enters the layout's table of kinds when the module is loaded.
[[maybe_unused]] const bool g_labelBlockKindEntered =
    (TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityBlock, &makeLabelEntityBlock), true);

}  // namespace

// The base is given a null owner and the real one is set at the end of the body. By then the
// properties exist, and the virtual call reaches this class's override, which passes the owner on
// to them.
TqRsLabelEntityBlock::TqRsLabelEntityBlock(ZcDbObject* owner)
    : TqRsLabelEntity(nullptr),
      m_anchorEntity(CString(TqSt::kLabelAnchorObject)),
      m_color(tqedStringToColor(L"BYLAYER")),
      m_lineweight(kLabelBlockLineweightByLayer) {
    // Both the host services and the working database may be absent. The linetype then keeps its
    // own default, and acadEntity copes with a null one.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    if (ZcDbDatabase* db = services ? services->workingDatabase() : nullptr)
        m_linetype = db->byBlockLinetype();
    setOwnerDbObject(owner);
}

// Delegates to the assignment operator, so a new property needs copying in one place.
TqRsLabelEntityBlock::TqRsLabelEntityBlock(const TqRsLabelEntityBlock& other)
    : TqRsLabelEntity(other) {
    *this = other;
}

TqRsLabelEntityBlock& TqRsLabelEntityBlock::operator=(const TqRsLabelEntityBlock& other) {
    if (this == &other) return *this;
    TqRsLabelEntity::operator=(other);
    m_anchorEntity = other.m_anchorEntity;
    m_anchorPoint = other.m_anchorPoint;
    m_block = other.m_block;
    m_height = other.m_height;
    m_angle = other.m_angle;
    m_attachment = other.m_attachment;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_useScale = other.m_useScale;
    m_scaleHorizontal = other.m_scaleHorizontal;
    m_scaleVertical = other.m_scaleVertical;
    m_count = other.m_count;
    m_step = other.m_step;
    m_color = other.m_color;
    m_linetype = other.m_linetype;
    m_lineweight = other.m_lineweight;
    m_scaleHorizontalSD = other.m_scaleHorizontalSD;
    m_scaleVerticalSD = other.m_scaleVerticalSD;
    m_countSD = other.m_countSD;
    m_useScaleViewSD = other.m_useScaleViewSD;
    // Runs after the members are copied, so that this component and all its properties end up with
    // the source's owner.
    setOwnerDbObject(other.ownerDbObject());
    return *this;
}

TqRsLabelEntityBlock::~TqRsLabelEntityBlock() = default;

// The copy belongs to the caller and carries over the source's owner object too.
TqRsLabelEntity* TqRsLabelEntityBlock::clone() const {
    return new TqRsLabelEntityBlock(*this);
}

// The order of this table is the order in the file, and dwgInFields picks out older versions by
// index. A new property goes at the end, together with a higher count and a new version number. An
// index out of range gives null.
TqStProperty* TqRsLabelEntityBlock::propertyAt(int index) {
    TqStProperty* const all[kLabelBlockPropertyCount] = {&m_anchorEntity,
                                                         &m_anchorPoint,
                                                         &m_block,
                                                         &m_height,
                                                         &m_angle,
                                                         &m_attachment,
                                                         &m_offsetX,
                                                         &m_offsetY,
                                                         &m_useScale,
                                                         &m_scaleHorizontal,
                                                         &m_scaleVertical,
                                                         &m_count,
                                                         &m_step,
                                                         &m_color,
                                                         &m_linetype,
                                                         &m_lineweight,
                                                         &m_scaleHorizontalSD,
                                                         &m_scaleVerticalSD,
                                                         &m_countSD,
                                                         &m_useScaleViewSD};
    return index >= 0 && index < kLabelBlockPropertyCount ? all[index] : nullptr;
}

void TqRsLabelEntityBlock::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelEntity::setOwnerDbObject(owner);
    // The properties hold an owner of their own, so a change of owner has to reach them as well as
    // the base.
    for (int i = 0; i < kLabelBlockPropertyCount; ++i) propertyAt(i)->setOwnerDbObject(owner);
}

// The accessors return the member itself, not a copy, so what a caller sets takes effect directly
// in this component.
#define TQST_LABEL_BLOCK_ACCESSOR(Kind, name, member) \
    Kind& TqRsLabelEntityBlock::name() {              \
        assertReadEnabled();                          \
        return member;                                \
    }
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyString, anchorEntity, m_anchorEntity)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyEnum, anchorPoint, m_anchorPoint)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyBlock, block, m_block)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, height, m_height)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, angle, m_angle)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyEnum, attachment, m_attachment)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, offsetX, m_offsetX)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, offsetY, m_offsetY)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyBoolean, useScale, m_useScale)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, scaleHorizontal, m_scaleHorizontal)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, scaleVertical, m_scaleVertical)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyInteger, count, m_count)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyDouble, step, m_step)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyColor, color, m_color)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyLinetype, linetype, m_linetype)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyEnum, lineweight, m_lineweight)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyString, scaleHorizontalSD, m_scaleHorizontalSD)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyString, scaleVerticalSD, m_scaleVerticalSD)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyString, countSD, m_countSD)
TQST_LABEL_BLOCK_ACCESSOR(TqStPropertyBoolean, useScaleViewSD, m_useScaleViewSD)
#undef TQST_LABEL_BLOCK_ACCESSOR

// ---- Anchors

int TqRsLabelEntityBlock::setAnchorEntity(const CString& name) {
    return setAnchor(m_anchorEntity, m_anchorPoint, name);
}

int TqRsLabelEntityBlock::isAnchor(const CString& name) const {
    assertReadEnabled();
    return m_anchorEntity.value() == name ? 1 : 0;
}

void TqRsLabelEntityBlock::removeAnchor(const CString& name) {
    assertWriteEnabled();
    // A component anchored to something else is left alone. On a match the anchor goes back to the
    // labelled object, so no reference to the removed name remains.
    if (m_anchorEntity.value() == name) resetAnchorToObject(m_anchorEntity, m_anchorPoint);
}

int TqRsLabelEntityBlock::checkAnchor(const CString& name) const {
    assertReadEnabled();
    return checkAnchorThrough(m_anchorEntity.value(), name);
}

// ---- Geometry

bool TqRsLabelEntityBlock::rotationApplies() const {
    // An undragged label turns whenever a rotation is set. A dragged one turns only if it is
    // composed.
    return labelRotation() != TqStFeatureData::kNoRotation && (!isDragged() || isComposed());
}

// Gives the point the block is attached to, not its insertion point. With direction (1, 0), scale
// factor 2 and offsets 3 and 1, it lies (6, 2) from the anchor, or (-6, 2) on a reversed graph.
ZcGePoint2d TqRsLabelEntityBlock::acadPointLocation() const {
    assertReadEnabled();
    ZcGePoint2d p;
    ZcGeVector2d d;
    if (!resolveAnchor(m_anchorEntity.value(), m_anchorPoint.value(), p, d))
        return undefinedPoint();
    // The drag offset is added as it stands, before the component's own offsets and without being
    // scaled or rotated.
    if (isDragged() && isComposed()) p += draggedOffset();
    // Unit length is needed so that the offsets below measure true distances along the direction.
    d = labelBlockNormalised(d);
    if (rotationApplies()) d.rotateBy(labelRotation());
    const double s = scaleFactor();
    // A reversed graph flips the X offset alone. The Y offset still runs along the perpendicular
    // of the unflipped direction. The block's own angle plays no part in either.
    if (m_offsetX.value() != 0.0) p += (isReversedGraph() ? -d : d) * (s * m_offsetX.value());
    if (m_offsetY.value() != 0.0) p += d.perpVector() * (s * m_offsetY.value());
    return p;
}

// Anchor direction first, then the block's own angle, then the label rotation. With no layout the
// vector stays zero, turning it has no effect, and labelBlockAngle reads it as 0.
ZcGeVector2d TqRsLabelEntityBlock::acadDirection() const {
    assertReadEnabled();
    const CString anchor = m_anchorEntity.value();
    ZcGeVector2d d(0.0, 0.0);
    if (anchor == TqSt::kLabelAnchorObject) {
        // The reference direction, whether or not the location can be placed.
        if (const TqRsLabelLayout* layout = ownerLayout())
            d = layout->referenceDirection(m_anchorPoint.value());
    } else {
        d = anchorDirection(anchor, m_anchorPoint.value());
        // The reversal is applied here to a component's direction only. The layout's reference
        // direction is used as it comes.
        if (isReversedGraph()) d = -d;
    }
    d = labelBlockNormalised(d);
    d.rotateBy(m_angle.value());
    if (rotationApplies()) d.rotateBy(labelRotation());
    return d;
}

// The caller owns the result, which is null when no block is chosen. It is left unrotated, which
// blockScale and acadBound rely on when they measure its extents.
ZcDbBlockReference* TqRsLabelEntityBlock::makeReference(const ZcGePoint2d& at, double scaleX,
                                                        double scaleY) const {
    const ZcDbObjectId blockId = m_block.value();
    if (blockId.isNull()) return nullptr;
    auto* reference = new ZcDbBlockReference(ZcGePoint3d(at.x, at.y, 0.0), blockId);
    // A factor the host refuses (zero or not finite) leaves the reference at 1.
    reference->setScaleFactors(ZcGeScale3d(scaleX, scaleY, 1.0));
    return reference;
}

// Two modes. With useScale off, the scale brings the block to the wanted height: height 5 for a
// definition 2 high gives 2.5. With it on, the explicit scale is multiplied by the station data:
// 1.5 with a value of 2 gives 3.
double TqRsLabelEntityBlock::blockScale(double explicitScale, const CString& stationData,
                                        double viewScale) const {
    double scale = 1.0;
    if (!m_useScale.value()) {
        // This has to be the attachment location. acadPointInsertion calls acadBound, which calls
        // back into this method, so using it here would recurse without end.
        const ZcGePoint2d location = acadPointLocation();
        if (!isUndefined(location)) {
            std::unique_ptr<ZcDbBlockReference> reference(makeReference(location, 1.0, 1.0));
            ZcDbExtents extents;
            if (reference && reference->getGeomExtents(extents) == Zcad::eOk) {
                const double wanted =
                    m_height.value() / (extents.maxPoint().y - extents.minPoint().y);
                // A definition without height cannot be sized: it keeps scale 1.
                if (std::isfinite(wanted)) scale = wanted;
            }
        }
    } else {
        scale = explicitScale;
        const TqStFeatureData* data = featureData();
        if (data && !stationData.IsEmpty()) {
            COleVariant value;
            double real = 0.0;
            int whole = 0;
            // The integer form is tried only when the data has no double under that name. A value
            // that is zero, negative or not convertible leaves the explicit scale as it was.
            if (data->getStationData(stationData, TqSt::kValueDouble, value)) {
                if (labelBlockDouble(value, real) && real > 0.0) scale *= real;
            } else if (data->getStationData(stationData, TqSt::kValueInteger, value)) {
                if (labelBlockInteger(value, whole) && whole > 0) scale *= whole;
            }
        }
    }
    // The view factor applies in both modes, so a block sized by height can still end up at
    // another height.
    if (m_useScaleViewSD.value()) scale *= viewScale;
    return scale;
}

// When the block is sized by height, this and the vertical scale start from the same number, so
// proportions change only through the two view factors.
double TqRsLabelEntityBlock::acadBlockScaleHorizontal() const {
    assertReadEnabled();
    const TqRsLabelLayout* layout = ownerLayout();
    return blockScale(m_scaleHorizontal.value(), m_scaleHorizontalSD.value(),
                      layout ? layout->scaleViewHorizontalSD() : 1.0);
}

double TqRsLabelEntityBlock::acadBlockScaleVertical() const {
    assertReadEnabled();
    const TqRsLabelLayout* layout = ownerLayout();
    return blockScale(m_scaleVertical.value(), m_scaleVerticalSD.value(),
                      layout ? layout->scaleViewVerticalSD() : 1.0);
}

// Measures the unrotated block and then turns the box about the insertion point, because the
// extents of a turned block would be a larger, axis-aligned box. Extents (0, 0) to (4, 2) inserted
// at the origin and turned a quarter give width (0, 4) and height (-2, 0).
TqRsLabelEntityBlock::Box TqRsLabelEntityBlock::acadBound(const ZcGePoint2d& insertion) const {
    Box box{insertion, ZcGeVector2d(0.0, 0.0), ZcGeVector2d(0.0, 0.0)};
    std::unique_ptr<ZcDbBlockReference> reference(
        makeReference(insertion, acadBlockScaleHorizontal(), acadBlockScaleVertical()));
    ZcDbExtents extents;
    // When there are no extents the box keeps zero size at the insertion point, so every corner
    // computed from it falls on that point.
    if (!reference || reference->getGeomExtents(extents) != Zcad::eOk) return box;
    const ZcGePoint3d low = extents.minPoint();
    const ZcGePoint3d high = extents.maxPoint();
    const double turn = labelBlockAngle(acadDirection());
    box.base = labelBlockTurned(ZcGePoint2d(low.x, low.y), insertion, turn);
    box.width = ZcGeVector2d(high.x - low.x, 0.0);
    box.width.rotateBy(turn);
    box.height = ZcGeVector2d(0.0, high.y - low.y);
    box.height.rotateBy(turn);
    return box;
}

// On a reversed graph the attachment changes sides so that the block stays on the matching side of
// its anchor. Code 0 becomes 2 for an unturned block and 6 for one turned a quarter either way.
// Other angles, a half turn included, keep the code.
unsigned int TqRsLabelEntityBlock::effectiveAttachment() const {
    const unsigned int a = m_attachment.value();
    if (!isReversedGraph()) return a;
    const double angle = m_angle.value();
    const double tolerance = ZcGeContext::gTol.equalPoint();
    if (std::fabs(angle) <= tolerance) return labelBlockMirrorLeftRight(a);
    if (std::fabs(std::fabs(angle) - std::numbers::pi / 2) <= tolerance)
        return labelBlockMirrorTopBottom(a);
    return a;
}

// Inserts the block at the location on trial, finds where its attachment point falls and shifts
// back by the difference. With location (10, 10), a 4 by 2 box whose insertion point is its lower
// left corner, and code 4, the attachment falls at (12, 11), so the result is (8, 9).
ZcGePoint2d TqRsLabelEntityBlock::acadPointInsertion() const {
    assertReadEnabled();
    if (m_block.value().isNull()) return undefinedPoint();
    const ZcGePoint2d location = acadPointLocation();
    if (isUndefined(location)) return undefinedPoint();
    const Box box = acadBound(location);
    const ZcGePoint2d& b = box.base;
    ZcGePoint2d attached = location;
    // Attachment codes count from 0 at the top left and are not the AnchorPoint codes, where the
    // top left is 3. A code above 8 leaves the insertion point on the location.
    switch (effectiveAttachment()) {
        case 0:
            attached = b + box.height;
            break;
        case 1:
            attached = b + box.height + box.width / 2;
            break;
        case 2:
            attached = b + box.height + box.width;
            break;
        case 3:
            attached = b + box.height / 2;
            break;
        case 4:
            attached = b + box.height / 2 + box.width / 2;
            break;
        case 5:
            attached = b + box.height / 2 + box.width;
            break;
        case 6:
            attached = b;
            break;
        case 7:
            attached = b + box.width / 2;
            break;
        case 8:
            attached = b + box.width;
            break;
        default:
            break;
    }
    // Inserted there, the reference puts its attachment point on the location.
    return location + (location - attached);
}

// Answers for this component's own anchor points, measured on the box at its final insertion
// point. Codes that name no place on a box, such as start, middle and end, give the insertion
// point, as kAnchorInsertion does.
ZcGePoint2d TqRsLabelEntityBlock::acadPointLocation(unsigned char code) const {
    const ZcGePoint2d insertion = acadPointInsertion();
    if (isUndefined(insertion)) return undefinedPoint();
    const Box box = acadBound(insertion);
    const ZcGePoint2d& b = box.base;
    switch (code) {
        case kAnchorTopLeft:
            return b + box.height;
        case kAnchorTopCenter:
            return b + box.height + box.width / 2;
        case kAnchorTopRight:
            return b + box.height + box.width;
        case kAnchorMiddleLeft:
            return b + box.height / 2;
        case kAnchorCenter:
            return b + box.height / 2 + box.width / 2;
        case kAnchorMiddleRight:
            return b + box.height / 2 + box.width;
        case kAnchorBottomLeft:
            return b;
        case kAnchorBottomCenter:
            return b + box.width / 2;
        case kAnchorBottomRight:
            return b + box.width;
        default:
            return insertion;
    }
}

// The caller owns the reference. The rotation is set last because the scales and the insertion
// point were worked out from an unrotated block.
ZcDbEntity* TqRsLabelEntityBlock::acadEntity() const {
    const ZcGePoint2d insertion = acadPointInsertion();
    if (isUndefined(insertion)) return nullptr;
    ZcDbBlockReference* reference =
        makeReference(insertion, acadBlockScaleHorizontal(), acadBlockScaleVertical());
    if (!reference) return nullptr;
    reference->setRotation(labelBlockAngle(acadDirection()));
    reference->setColor(m_color.value(), true);
    // A null linetype is not passed on, so the reference keeps the one it was created with.
    if (!m_linetype.value().isNull()) reference->setLinetype(m_linetype.value());
    // The step through int32_t turns the stored 0xFFFFFFFF back into -1, the by-layer value.
    reference->setLineWeight(
        static_cast<ZcDb::LineWeight>(static_cast<std::int32_t>(m_lineweight.value())));
    return reference;
}

// ---- Drawing

void TqRsLabelEntityBlock::drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) {
    if (!draw || !drawn) return;
    // These tests come before any geometry, so a hidden component costs nothing. The plot switch
    // counts only while the context reports plot generation.
    if (!visibility().value()) return;
    if (draw->context() && draw->context()->isPlotGeneration() && !isPlotGeneration().value())
        return;
    if (m_block.value().isNull()) return;
    std::unique_ptr<ZcDbEntity> entity(acadEntity());
    // The cast holds because acadEntity creates nothing but a block reference. The unique_ptr
    // keeps ownership throughout.
    auto* reference = static_cast<ZcDbBlockReference*>(entity.get());
    if (!reference) return;
    // The drawn entity's layer is the starting point. The style's own layer replaces it unless it
    // is null or the drawing's layer 0, which here means the drawn entity's layer.
    ZcDbObjectId layerId = drawn->layerId();
    if (const TqRsLabelLayout* layout = ownerLayout()) {
        const ZcDbObjectId own = layout->layer().value();
        ZcDbDatabase* db = drawn->database();
        if (!own.isNull() && !(db && own == db->layerZero())) layerId = own;
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
    m_lastLayerStatus = layer.openStatus();
    if (m_lastLayerStatus != Zcad::eOk && layerId != drawn->layerId()) {
        // A layer that cannot be read (erased or purged): the block goes on
        // the drawn entity's layer, and the status tells why.
        layerId = drawn->layerId();
        layer.open(layerId, ZcDb::kForRead);
    }
    // The layer goes on both the traits and the reference, since tqstDrawBlock receives both the
    // draw object and the reference.
    traits.setLayer(layerId);
    reference->setLayer(layerId);
    // Reached with a failed status when the drawn entity's own layer cannot be opened either. The
    // tests and conversions below need an open record, so nothing is drawn.
    if (layer.openStatus() != Zcad::eOk) {
        m_lastLayerStatus = layer.openStatus();
        return;
    }
    if (layer->isOff() || layer->isFrozen()) return;
    // By-layer and by-block values are resolved against the opened layer and the drawn entity, so
    // the layer record must stay open through these three calls.
    traits.setTrueColor(tqstConvertLogicalToRealColor(m_color.value(), layer.object(), drawn));
    traits.setLineType(tqstConvertLogicalToRealLinetype(m_linetype.value(), layer.object(), drawn));
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(tqstConvertLogicalToRealLineweight(
        static_cast<std::int32_t>(m_lineweight.value()), layer.object(), drawn)));

    // A positive whole number from the station data replaces the stored count. Anything else, such
    // as a missing name or a zero, leaves the stored count in force.
    int n = m_count.value();
    const TqStFeatureData* data = featureData();
    if (data && !m_countSD.value().IsEmpty()) {
        COleVariant value;
        int fromData = 0;
        if (data->getStationData(m_countSD.value(), TqSt::kValueInteger, value) &&
            labelBlockInteger(value, fromData) && fromData > 0)
            n = fromData;
    }
    // A count of zero or below still draws one block, at the insertion point.
    if (n <= 1) {
        tqstDrawBlock(draw, reference, false);
        return;
    }
    // A row along the drawing's X axis, whatever the block's turn, centred
    // on the insertion point with copies a step apart.
    const ZcGePoint3d at = reference->position();
    // For three copies with step 10 about x = 100, half is 10 and the copies stand at 90, 100 and
    // 110. With an even count no copy falls on the insertion point itself.
    const double half = (n - 1) * m_step.value() / 2;
    for (int i = 0; i < n; ++i) {
        const double x = at.x - half + i * m_step.value();
        // One reference is moved and drawn again for each copy, which is why the starting position
        // was saved before the loop.
        reference->setPosition(ZcGePoint3d(x, at.y, 0.0));
        tqstDrawBlock(draw, reference, false);
    }
}

// ---- Filing

Zcad::ErrorStatus TqRsLabelEntityBlock::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writes the common part, this kind's version number and then the properties in table order.
    // dwgInFields reads in the same sequence, so the two must change together.
    assertReadEnabled();
    if (TqRsLabelEntity::dwgOutFields(filer) != Zcad::eOk) return filer->filerStatus();
    if (filer->writeUInt32(kCurrentVersionNumber) != Zcad::eOk) return filer->filerStatus();
    // propertyAt is not const, so constness is cast away just to reach the properties for writing.
    // The results of the single writes are not looked at; the filer's status is returned at the
    // end.
    auto* self = const_cast<TqRsLabelEntityBlock*>(this);
    for (int i = 0; i < kLabelBlockPropertyCount; ++i) self->propertyAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelEntityBlock::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // A common part this build cannot read (a newer one) stops with its status.
    const Zcad::ErrorStatus common = TqRsLabelEntity::dwgInFields(filer);
    if (common != Zcad::eOk) return common;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    // Stops before any property is read, so a refused version leaves this kind's properties as
    // they were, though the common part has already been read.
    if (versionStatus != Zcad::eOk) return versionStatus;
    if (version == 1) {
        // Anchor to offsets, then colour, linetype and lineweight.
        for (int i = 0; i <= 7; ++i) propertyAt(i)->dwgInFields(filer);
        // Version 1 holds eleven properties. Indices 8 to 12 and 16 to 19 are not in such a file
        // and keep the values they have now.
        for (int i = 13; i <= 15; ++i) propertyAt(i)->dwgInFields(filer);
    } else if (version == 2 || version == 3) {
        // Version 2 lacks just the last entry, useScaleViewSD, so 19 properties are read instead
        // of 20. Reading one too many would consume data that belongs to whatever follows in the
        // file.
        const int last = version == 3 ? kLabelBlockPropertyCount : kLabelBlockPropertyCount - 1;
        for (int i = 0; i < last; ++i) propertyAt(i)->dwgInFields(filer);
    }
    return filer->filerStatus();
}
