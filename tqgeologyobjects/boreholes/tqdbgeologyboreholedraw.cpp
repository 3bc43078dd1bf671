// How a borehole draws itself: its marker and label in plan, its layers as
// cylinders elsewhere; its grip, snap, transformation, explosion and extents.
#include <cmath>
#include <memory>

#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"
#include "zrx/gi.h"

// Turns a borehole and its styles into graphics: in plan view a marker and then a label, in other
// views a flat circle at the ground and one thickened circle for each layer. The label text and
// anchors come from static callbacks that are handed no borehole, so drawMarker leaves the
// marker's box and drawLabel the borehole in the shared `layout_data`, from which the callbacks
// answer. The marker therefore has to be drawn before the label. Exploding replays the same
// drawing on a clone into a recording context, while the extents are worked out separately from
// the style's marker form.
TqDbGeologyBorehole::LayoutData TqDbGeologyBorehole::layout_data;

namespace {

// The anchors a borehole offers, by number; the centre (14) is not one.
constexpr unsigned int kAnchorUpLeft = 10;
constexpr unsigned int kAnchorUpCentre = 11;
constexpr unsigned int kAnchorUpRight = 12;
constexpr unsigned int kAnchorMiddleLeft = 13;
constexpr unsigned int kAnchorMiddleRight = 15;
constexpr unsigned int kAnchorDownLeft = 16;
constexpr unsigned int kAnchorDownCentre = 17;
constexpr unsigned int kAnchorDownRight = 18;

// The captions double as lookup keys: connectToLabelStyleBorehole registers them and
// layout_FeatureGetValue compares the incoming caption with the same constants.
constexpr const wchar_t* kFeatureElevation = L"Абсолютная отметка";
constexpr const wchar_t* kFeatureDepth = L"Глубина";
constexpr const wchar_t* kFeatureStart = L"Дата начала бурения";
constexpr const wchar_t* kFeatureEnd = L"Дата окончания бурения";
constexpr const wchar_t* kFeatureName = L"Номер выработки";
constexpr const wchar_t* kFeatureDescription = L"Описание";
constexpr const wchar_t* kFeatureType = L"Тип выработки";
constexpr const wchar_t* kFeatureWater = L"Уровень грунтовых вод";

// Both corners are the point, so with this box in `layout_data` all eight label anchors fall on
// the borehole itself.
ZcDbExtents boreholePointBox(const ZcGePoint3d& point) {
    return ZcDbExtents(point, point);
}

// The block reference of a block marker at the borehole, turned and scaled.
std::unique_ptr<ZcDbBlockReference> boreholeBlockMarker(const TqDbGeologyBoreholeStyle* style,
                                                        const ZcGePoint3d& at, double angle,
                                                        bool scaled, ZcDbDatabase* database) {
    // The reference is built in memory and not appended to the database; it lives as long as the
    // caller's pointer. The angle is in radians, as markerRotationWCSAngle returns it.
    auto reference = std::make_unique<ZcDbBlockReference>(at, style->markerBlock());
    reference->setDatabaseDefaults(database);
    reference->setRotation(angle);
    reference->setScaleFactors(scaled ? style->markerScale() : ZcGeScale3d(1.0, 1.0, 1.0));
    return reference;
}

// The colour of a layer's element in 3D, by the element style's source;
// index 7 where the chain does not open.
ZcCmColor boreholeLayerColor(const ZcDbObjectId& elementId) {
    ZcCmColor color;
    // Set before anything is opened, so that each early return, a ground or geoindex class that
    // does not open, and a colour source without a case below all end with this colour.
    color.setColorIndex(7);
    ZcDbObjectPointer<TqDbGeologyElement> element(elementId, ZcDb::kForRead);
    if (element.openStatus() != Zcad::eOk) return color;
    ZcDbObjectPointer<TqDbGeologyElementStyle> style(element->styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return color;
    switch (style->color3d()) {
        case TqDbGeologyElementStyle::kColorElement:
            color = element->color();
            break;
        case TqDbGeologyElementStyle::kColorGroundMain: {
            ZcDbObjectPointer<TqDbGeologyClassGround> ground(element->groundMain(), ZcDb::kForRead);
            if (ground.openStatus() == Zcad::eOk) color = ground->colorMain();
            break;
        }
        case TqDbGeologyElementStyle::kColorGeoindex: {
            ZcDbObjectPointer<TqDbGeologyClassGeoindex> index(element->geoindex(), ZcDb::kForRead);
            if (index.openStatus() == Zcad::eOk) color = index->color();
            break;
        }
        default:
            break;
    }
    return color;
}

}  // namespace

// ---- Label features

void TqDbGeologyBorehole::connectToLabelStyleBorehole(TqDbLabelStyle* labelStyle) {
    if (!labelStyle) return;
    TqStFeatureData& data = labelStyle->featureData();
    // Connecting is repeated for each label drawn, so whatever the style's feature data held is
    // cleared first; otherwise the values and anchors below would be added to those already there.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    // Each row becomes one value offered to the label. A row added here also needs a branch in
    // layout_FeatureGetValue, which returns 0 for a caption it does not know.
    const struct {
        int kind;
        const wchar_t* caption;
    } values[] = {{5, kFeatureElevation}, {3, kFeatureDepth}, {1, kFeatureStart},
                  {1, kFeatureEnd},       {1, kFeatureName},  {1, kFeatureDescription},
                  {1, kFeatureType},      {5, kFeatureWater}};
    for (const auto& value : values)
        data.valueAppend(tqstDefaultValue(value.kind, value.caption), 1, 0, 0);
    // The number is what comes back to layout_FeatureGetLocation, so each one listed here must
    // have a case in its switch.
    const struct {
        const wchar_t* caption;
        unsigned int number;
    } anchors[] = {{L"Вверх влево", kAnchorUpLeft},          {L"Вверх по центру", kAnchorUpCentre},
                   {L"Вверх вправо", kAnchorUpRight},        {L"Середина влево", kAnchorMiddleLeft},
                   {L"Середина вправо", kAnchorMiddleRight}, {L"Вниз влево", kAnchorDownLeft},
                   {L"Вниз по центру", kAnchorDownCentre},   {L"Вниз вправо", kAnchorDownRight}};
    for (const auto& anchor : anchors) data.locationAppend(anchor.caption, anchor.number, false);
}

void TqDbGeologyBorehole::disconnectFromLabelStyle(TqDbLabelStyle* labelStyle) {
    if (labelStyle) labelStyle->disconnectFeatureData();
}

// Answers one caption for the borehole that drawLabel stored. It returns 1 when `value` has been
// set; with no borehole stored or an unknown caption it returns 0 and leaves `value` as it was.
// The format is not used here.
int TqDbGeologyBorehole::layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                                const TqStValue*) {
    const TqDbGeologyBorehole* borehole = layout_data.borehole;
    if (!borehole) return 0;
    if (caption == kFeatureElevation) {
        value = borehole->elevation();
    } else if (caption == kFeatureDepth) {
        value = borehole->depth();
    } else if (caption == kFeatureStart) {
        value = borehole->startDateString();
    } else if (caption == kFeatureEnd) {
        value = borehole->endDateString();
    } else if (caption == kFeatureName) {
        value = borehole->name();
    } else if (caption == kFeatureDescription) {
        value = borehole->description();
    } else if (caption == kFeatureType) {
        value = tqgoBoreholeTypeString(borehole->boreholeType());
    } else if (caption == kFeatureWater) {
        // The first observation's depth, shown as the label's elevation value.
        value = borehole->aquiferCount() > 0 ? borehole->aquiferAt(0)->depth() : -1e20;
    } else {
        return 0;
    }
    return 1;
}

// Finds an anchor on the box that drawMarker left in `layout_data`. With a borehole at (10, 20)
// and a box from (8, 19) to (12, 21), number 11 gives (10, 21) and number 16 gives (8, 19).
int TqDbGeologyBorehole::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                   const TqRsLabelEntity*) {
    const TqDbGeologyBorehole* borehole = layout_data.borehole;
    if (!borehole) return 0;
    // The centre and middle anchors take the borehole's own x or y, not the middle of the box. The
    // two differ when a block marker lies unevenly around its insertion point.
    const ZcGePoint3d at = borehole->position();
    const ZcGePoint3d& low = layout_data.extents.minPoint();
    const ZcGePoint3d& high = layout_data.extents.maxPoint();
    switch (number) {
        case kAnchorUpLeft:
            point.set(low.x, high.y);
            break;
        case kAnchorUpCentre:
            point.set(at.x, high.y);
            break;
        case kAnchorUpRight:
            point.set(high.x, high.y);
            break;
        case kAnchorMiddleLeft:
            point.set(low.x, at.y);
            break;
        case kAnchorMiddleRight:
            point.set(high.x, at.y);
            break;
        case kAnchorDownLeft:
            point.set(low.x, low.y);
            break;
        case kAnchorDownCentre:
            point.set(at.x, low.y);
            break;
        case kAnchorDownRight:
            point.set(high.x, low.y);
            break;
        default:
            // The centre, 14, ends here like any other unlisted number, and `point` stays
            // unchanged.
            return 0;
    }
    return 1;
}

int TqDbGeologyBorehole::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    // The direction is fixed along X, so turning the marker does not turn the direction offered to
    // the label.
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

// ---- Drawing

bool TqDbGeologyBorehole::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return false;
    // The pointer object keeps the style open for reading until this method returns; the helpers
    // below borrow the style and must not keep it.
    ZcDbObjectPointer<TqDbGeologyBoreholeStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    if (tqutIsPlanView(draw)) {
        // drawMarker goes first because it resets and fills the box on which drawLabel's anchors
        // are placed. A hidden marker does not stop the label.
        drawMarker(style.object(), draw);
        drawLabel(draw);
    } else {
        draw3d(style.object(), draw);
    }
    return true;
}

// The style decides whether its own rotation or the borehole's counts, and the rotation type is
// taken from the same source as the angle. A world rotation is returned as it is, a UCS rotation
// is converted, and any other type gives 0.
double TqDbGeologyBorehole::markerRotationWCSAngle(const TqDbGeologyBoreholeStyle* style) const {
    const bool own = style->useIndividualMarkerRotation();
    const double rotation = own ? individualMarkerRotation() : style->markerRotation();
    const TqGo::MarkerRotationType type =
        own ? individualMarkerRotationType() : style->markerRotationType();
    if (type == TqGo::kMarkerRotationWorld) return rotation;
    if (type != TqGo::kMarkerRotationUcs) return 0.0;
    // The angle is turned into a unit direction so that it can be converted as a vector; the
    // `true` below keeps the UCS origin out of the result. For example, rotation 0 in a UCS turned
    // 90 degrees about Z becomes (0, 1, 0), which gives pi/2. If the conversion fails, the
    // unconverted angle is used.
    const ads_point ucs = {std::cos(rotation), std::sin(rotation), 0.0};
    ads_point world = {0.0, 0.0, 0.0};
    if (!zcdbUcs2Wcs(ucs, world, true)) return rotation;
    return ZcGeVector3d::kXAxis.angleTo(ZcGeVector3d(world[0], world[1], world[2]),
                                        ZcGeVector3d::kZAxis);
}

// Gives half sizes, so an additional marker doubles the box. With w = 4 and h = 2 the box is 8 by
// 4 with an additional marker, 4 by 2 with the main marker alone, and a point with neither. When
// it returns false, `bx` and `by` are not set.
bool TqDbGeologyBorehole::markerHalfBox(const TqDbGeologyBoreholeStyle* style, double& bx,
                                        double& by) const {
    double h = 0.0, w = 0.0;
    if (!style->getMarkerSize(h, w)) return false;
    if (style->additionalMarkerType() != 0) {
        bx = w;
        by = h;
    } else if (style->markerType() != TqGo::kMarkerNone) {
        bx = w / 2.0;
        by = h / 2.0;
    } else {
        bx = by = 0.0;
    }
    return true;
}

bool TqDbGeologyBorehole::drawMarker(TqDbGeologyBoreholeStyle* style, ZcGiWorldDraw* draw) {
    const ZcGePoint3d at = position();
    // A hidden or unsized marker anchors the label on the borehole itself,
    // never on the box of a borehole drawn before.
    layout_data.extents = boreholePointBox(at);
    TqRsDisplayStyle* marker = style->displayMarker(draw);
    // Having nothing to show is not a failure; the point box set above stays in place for the
    // label.
    if (!marker || !marker->visibleForDraw(this)) return true;
    marker->setSubEntityTraits(&draw->subEntityTraits(), this);
    const double angle = markerRotationWCSAngle(style);
    if (style->markerForm() != TqGo::kMarkerFormBlock) {
        double bx = 0.0, by = 0.0;
        // The box reaches from the ground down to the bottom of the borehole in z, though the
        // anchors read only its x and y. If the size is unknown the point box stays, and the
        // marker is still passed to the style to draw.
        if (markerHalfBox(style, bx, by))
            layout_data.extents = ZcDbExtents(ZcGePoint3d(at.x - bx, at.y - by, at.z - depth()),
                                              ZcGePoint3d(at.x + bx, at.y + by, at.z));
        return style->drawMarker(at, angle, draw);
    }
    if (style->markerBlock().isNull()) return true;
    const auto reference = boreholeBlockMarker(
        style, at, angle, style->markerSizeType() == TqGo::kMarkerSizeScale, database());
    ZcDbExtents box;
    // The reference already carries its rotation and scale, so this box follows the marker as it
    // is drawn.
    layout_data.extents = reference->getGeomExtents(box) == Zcad::eOk ? box : boreholePointBox(at);
    // A recording context, such as the one subExplode sets up, receives the block as its component
    // entities; any other context has the block drawn directly.
    if (TqGiWorldDraw* recording = TqGiWorldDraw::cast(draw)) {
        ZcDbVoidPtrArray parts;
        reference->explode(parts);
        recording->appendEntities(parts);
    } else {
        tqstDrawBlock(draw, reference.get(), false);
    }
    return true;
}

bool TqDbGeologyBorehole::drawLabel(ZcGiWorldDraw* draw) {
    if (m_labelStyleId.isNull()) return true;
    TqRsLabel label(nullptr);
    // Must be set before label.drawLabel, since the value and location callbacks reach the
    // borehole only through this field.
    layout_data.borehole = this;
    // A label style that does not open leaves the borehole unlabelled rather
    // than stopping every regeneration.
    ZcDbObjectPointer<TqDbLabelStyle> labelStyle(m_labelStyleId, ZcDb::kForRead);
    if (labelStyle.openStatus() != Zcad::eOk) return true;
    if (labelStyle->visibility().value()) {
        // The feature data belongs to the label style, not to the borehole, so the callbacks are
        // attached just for this draw and detached right after it.
        connectToLabelStyleBorehole(labelStyle.object());
        // Tags the label's graphics so that subGetOsnapPoints can recognise them and offer no snap
        // there.
        draw->subEntityTraits().setSelectionMarker(gsMarkerLabel);
        label.drawLabel(draw, labelStyle.object(), this);
        disconnectFromLabelStyle(labelStyle.object());
    }
    return true;
}

bool TqDbGeologyBorehole::draw3d(TqDbGeologyBoreholeStyle* style, ZcGiWorldDraw* draw) {
    const ZcGePoint3d at = position();
    double h = 0.0, w = 0.0;
    TqRsDisplayStyle* marker = style->displayMarker(draw);
    // The marker lies flat at the ground, whatever thickness the context has.
    draw->subEntityTraits().setThickness(0.0);
    if (marker && marker->visibleForDraw(this)) {
        marker->setSubEntityTraits(&draw->subEntityTraits(), this);
        // The radius is the full `w`, the same as for the layers below, so the flat marker matches
        // the top of the column.
        if (style->getMarkerSize(h, w)) draw->geometry().circle(at, w, ZcGeVector3d::kZAxis);
    }
    TqRsDisplayStyle* body = style->displayView3d(draw);
    if (!body || !body->visibleForDraw(this)) return true;
    // The size is asked for again because the call above is skipped when the marker is hidden.
    // Without a size or without layers there is no column to draw.
    if (!style->getMarkerSize(h, w) || m_elements.isEmpty()) return true;
    for (const TqRsGeologyBoreholeElement* layer : m_elements) {
        // The circle lies at the layer's bottom and its thickness runs up along Z by the layer's
        // power. A layer with its bottom at 95 and a power of 3 fills 95 to 98.
        ZcDbCircle circle(ZcGePoint3d(at.x, at.y, layer->elevationBottomAbsolute()),
                          ZcGeVector3d::kZAxis, w);
        draw->subEntityTraits().setThickness(layer->power());
        body->setSubEntityTraits(&draw->subEntityTraits(), this);
        const ZcCmColor color = boreholeLayerColor(layer->elementId());
        // Set after the display style's traits, so the colour of the layer's element takes
        // precedence over the colour of the view style.
        draw->subEntityTraits().setTrueColor(color);
        circle.setColor(color, true);
        circle.setThickness(layer->power());
        draw->geometry().draw(&circle);
    }
    // What is drawn after the borehole does not inherit its last layer.
    draw->subEntityTraits().setThickness(0.0);
    return true;
}

// ---- Grips, snaps, transformation, explosion, extents

Zcad::ErrorStatus TqDbGeologyBorehole::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                        const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // The null application data is the mark by which subMoveGripPointsAt recognises this grip.
    grips.append(new ZcDbGripData(position(), nullptr));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                           const ZcGeVector3d& offset, int) {
    if (gripAppData.length() > 0 && gripAppData[0] == nullptr) {
        assertWriteEnabled();
        // The whole offset is applied, z included, so a vertical drag also changes the ground
        // elevation.
        m_position += offset;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d&, const ZcGePoint3d&,
    const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints, ZcDbIntArray&) const {
    assertReadEnabled();
    if (gsSelectionMark == static_cast<ZcGsMarker>(gsMarkerLabel)) return Zcad::eNotImplementedYet;
    // The position is offered as an insertion point only; other snap modes add nothing and still
    // succeed.
    if (osnapMode == ZcDb::kOsModeIns) snapPoints.append(position());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Only the point is transformed. A turn of 90 degrees about the origin takes (10, 0, 5) to (0,
    // 10, 5) but leaves the stored marker rotation as it was, and scaling does not alter the
    // layers' powers.
    m_position.transformBy(xform);
    return Zcad::eOk;
}

// The caller receives ownership of `copy` on success. On failure the clone is deleted and `copy`
// stays null.
Zcad::ErrorStatus TqDbGeologyBorehole::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                             ZcDbEntity*& copy) const {
    copy = nullptr;
    auto* made = static_cast<TqDbGeologyBorehole*>(clone());
    if (!made) return Zcad::eNotImplementedYet;
    const Zcad::ErrorStatus es = made->transformBy(xform);
    if (es != Zcad::eOk) {
        delete made;
        return es;
    }
    copy = made;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBorehole::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    std::unique_ptr<TqDbGeologyBorehole> copy(static_cast<TqDbGeologyBorehole*>(clone()));
    if (!copy) return Zcad::eOk;
    // Drawing is not a const operation, so the clone is drawn instead of this borehole. The
    // recorder collects what worldDraw produces, and the result is added after any entities
    // already in `entitySet`.
    TqGiWorldDraw recording(copy.get());
    copy->worldDraw(&recording);
    ZcDbVoidPtrArray drawn;
    recording.entityArray(drawn);
    entitySet.append(drawn);
    return Zcad::eOk;
}

// Measures from the style without drawing, so `layout_data` is left alone. The label is not
// counted.
Zcad::ErrorStatus TqDbGeologyBorehole::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbGeologyBoreholeStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return Zcad::eNotImplementedYet;
    const ZcGePoint3d at = position();
    switch (style->markerForm()) {
        case TqGo::kMarkerFormPoint:
        case TqGo::kMarkerFormShapes: {
            double bx = 0.0, by = 0.0;
            if (!markerHalfBox(style.object(), bx, by)) return Zcad::eNotImplementedYet;
            // Uses the same half box as drawMarker and covers the full depth: with the ground at
            // 120 and a depth of 15, z runs from 105 to 120.
            extents.addPoint(ZcGePoint3d(at.x - bx, at.y - by, at.z - depth()));
            extents.addPoint(ZcGePoint3d(at.x + bx, at.y + by, at.z));
            break;
        }
        case TqGo::kMarkerFormBlock: {
            if (style->markerBlock().isNull()) break;
            // The extents take the marker's scale whatever its size type.
            const auto reference = boreholeBlockMarker(
                style.object(), at, markerRotationWCSAngle(style.object()), true, database());
            ZcDbExtents box;
            // A block that cannot report its extents leaves the passed extents as they were.
            if (reference->getGeomExtents(box) == Zcad::eOk) extents = box;
            break;
        }
        default:
            break;
    }
    return Zcad::eOk;
}
