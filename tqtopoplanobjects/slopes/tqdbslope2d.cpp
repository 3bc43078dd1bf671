/*
 * Holds a 2D slope as a crest line and a toe line, with the settings and the shading worked out
 * from them. SetPolyline and SetPolylineId take the lines in, and GetContour joins them into one
 * closed outline. The setters of lines and settings store values without rebuilding the shading,
 * so evaluateSlope has to follow: it takes the settings of the linked style, then calls
 * calculateModelShade to refill m_shade. RecalcSlope does the same for a line being edited, but
 * without reading the style. The style also keeps a list of the entities that use it, which
 * setStyleId and subErase update.
 */
#include "tqtopoplanobjects/tqdbslope2d.h"

#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblineweight.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbSlope2d, L"TqDbEntity", 3071, TqTp::kSlope2dDxfName,
                     {TqTp::kModuleName, L"Object of TqDbSlope2d", L"\t\t\t\t\t\t "})

ZcDbObjectId TqDbSlope2d::m_idSlope2d;
// Read by RecalcSlope together with m_idSlope2d: true edits the crest, false the toe. Both are
// static, so one slope at a time can be the target of editing.
bool TqDbSlope2d::m_bUp = true;

namespace {

// The listing's texts of the percent methods, by value.
constexpr const wchar_t* kSlopePercentTexts[] = {
    L"от текущей длины полного штриха",
    L"от макс.длины штриха по полигону",
    L"от макс.длины штриха по области",
    L"от средн.макс.длины штриха по области",
};

// The bulge of segment `index` as the outline takes it: an arc's own, 0 for
// anything else.
double slopeSegmentBulge(const TqDb3dPolyline& polyline, int index) {
    // A bulge is the tangent of a quarter of the arc's angle, so 0 stands for a straight segment
    // and 1 for a half circle.
    if (polyline.segType(index) != TqDb3dPolyline::kArc) return 0.0;
    ZcGeCircArc3d arc;
    polyline.getArcSegAt(index, arc);
    double bulge = 0.0;
    tqutGetBulgeFromCurve3d(arc, &bulge);
    return bulge;
}

// The same arc run backwards: from its end through its middle to its start.
double slopeReversedSegmentBulge(const TqDb3dPolyline& polyline, int index) {
    // Running an arc the other way flips the sign of its bulge: 0.4 in one direction is -0.4 in
    // the other. Reusing the forward value would bend the segment to the wrong side.
    if (polyline.segType(index) != TqDb3dPolyline::kArc) return 0.0;
    ZcGeCircArc3d arc;
    polyline.getArcSegAt(index, arc);
    const ZcGePoint3d start = arc.startPoint();
    const ZcGePoint3d end = arc.endPoint();
    // The end points alone fit many arcs, so a third point on the curve fixes which one is meant.
    // It is taken halfway by angle: from 0 to 1.2 radians it lies at 0.6.
    const ZcGePoint3d middle = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(ZcGePoint2d(end.x, end.y), ZcGePoint2d(middle.x, middle.y),
                           ZcGePoint2d(start.x, start.y), &bulge);
    return bulge;
}

// The drawing program's default line weight in hundredths of a millimetre, the unit of
// ZcDb::LineWeight. If the variable cannot be read or has an unexpected type, 0.25 mm is used.
int slopeDefaultLineWeight() {
    resbuf value{};
    if (zcedGetVar(L"LWDEFAULT", &value) != RTNORM || value.restype != RTSHORT)
        return ZcDb::kLnWt025;
    return value.resval.rint;
}

}  // namespace

const wchar_t* TqDbSlope2d::percentMethodText(PercentMethod method) {
    const int index = static_cast<int>(method);
    // The index is checked because the method is stored as a plain number and cast to the
    // enumeration. A value outside 0 to 3 gives an empty text rather than a read past the array.
    // The texts are static, so the caller must not free them.
    return index >= 0 && index < 4 ? kSlopePercentTexts[index] : L"";
}

// ModelShade

TqDbSlope2d::ModelShade::ModelShade(const ModelShade& other) {
    // The members begin with their initial values and are then filled with deep copies; the touch
    // lines and regions are held by unique_ptr and could not be copied member by member.
    copyFrom(other);
}

TqDbSlope2d::ModelShade& TqDbSlope2d::ModelShade::operator=(const ModelShade& other) {
    copyFrom(other);
    return *this;
}

TqDbSlope2d::ModelShade::~ModelShade() = default;

// Dropping the unique_ptr lists frees the touch lines and regions. crestLine is not touched here;
// copyFrom overwrites it separately.
void TqDbSlope2d::ModelShade::clear() {
    valid = 0;
    crossing = 0;
    longTouches.clear();
    shortTouches.clear();
    dots.removeAll();
    regions.clear();
}

void TqDbSlope2d::ModelShade::copyFrom(const ModelShade& other) {
    // Has to come before clear(), which on a self-assignment would empty the very lists to be
    // copied.
    if (this == &other) return;
    clear();
    valid = other.valid;
    crossing = other.crossing;
    // From here on everything is duplicated, so the two shades share no geometry and either can be
    // cleared or destroyed first.
    crestLine.copyFrom(&other.crestLine);
    for (const auto& touch : other.longTouches)
        longTouches.push_back(std::make_unique<ZcGeLineSeg3d>(*touch));
    for (const auto& touch : other.shortTouches)
        shortTouches.push_back(std::make_unique<ZcGeLineSeg3d>(*touch));
    dots.append(other.dots);
    // clone() returns a new object that the caller owns; it goes straight into a unique_ptr, which
    // frees it when the list is cleared.
    for (const auto& region : other.regions)
        regions.push_back(
            std::unique_ptr<ZcDbPolyline>(static_cast<ZcDbPolyline*>(region->clone())));
}

// Construction

TqDbSlope2d::TqDbSlope2d()
    : m_polylineUp(1.0, 0.0), m_polylineDown(1.0, 0.0), m_polylineContour(1.0, 0.0) {
    // Sets the settings, shade, drag flag and style id to their starting values. The crest and toe
    // lines are not part of reset and keep what they hold.
    reset();
}

TqDbSlope2d::~TqDbSlope2d() {
    m_shade.clear();
}

void TqDbSlope2d::reset() {
    m_settings = TqDbSlope2dSettings::slopeDefaults();
    m_shade.clear();
    m_bDragEnded = 0;
    m_styleId = ZcDbObjectId();
}

// The class is checked first and the base copied next, so a mismatch or a base failure returns
// before this class's own fields change. The shade is copied rather than recalculated.
// m_polylineContour is left out because GetContour rebuilds it on each call.
Zcad::ErrorStatus TqDbSlope2d::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    const TqDbSlope2d* source = TqDbSlope2d::cast(other);
    if (!source) {
        zcrx_abort(L"Class mismatch");
        return Zcad::eInvalidInput;
    }
    const Zcad::ErrorStatus es = TqDbEntity::copyFrom(other);
    if (es != Zcad::eOk) return es;
    source->assertReadEnabled();
    m_styleId = source->m_styleId;
    m_settings = source->m_settings;
    m_polylineUp.copyFrom(&source->m_polylineUp);
    m_polylineDown.copyFrom(&source->m_polylineDown);
    m_shade.copyFrom(source->m_shade);
    m_bDragEnded = 0;
    return Zcad::eOk;
}

// Settings

#define TQTP_SLOPE_ENUM_ACCESSORS(TYPE, GETTER, SETTER, FIELD, LARGEST)               \
    TqDbSlope2d::TYPE TqDbSlope2d::GETTER() const {                                   \
        assertReadEnabled();                                                          \
        return static_cast<TYPE>(m_settings.FIELD);                                   \
    }                                                                                 \
    Zcad::ErrorStatus TqDbSlope2d::SETTER(TYPE value) {                               \
        assertWriteEnabled();                                                         \
        return TqDbSlope2dSettings::setEnumeration(m_settings.FIELD, value, LARGEST); \
    }

// The last argument is the bound passed to setEnumeration, the largest value of the enumeration.
// The 3 of the percent methods matches the four texts in kSlopePercentTexts, so adding a method
// means changing both. The setters return the status of setEnumeration.
TQTP_SLOPE_ENUM_ACCESSORS(SlopeType, slopeType, setSlopeType, slopeType, 3)
TQTP_SLOPE_ENUM_ACCESSORS(BuildMethod, buildMethod, setBuildMethod, buildMethod, 1)
TQTP_SLOPE_ENUM_ACCESSORS(ShadeDirection, shadeDirection, setShadeDirection, shadeDirection, 1)
TQTP_SLOPE_ENUM_ACCESSORS(ShadeDeadMethod, shadeDeadMethod, setShadeDeadMethod, shadeDeadMethod, 2)
TQTP_SLOPE_ENUM_ACCESSORS(PercentMethod, percentMethodLong, setPercentMethodLong, percentMethodLong,
                          3)
TQTP_SLOPE_ENUM_ACCESSORS(PercentMethod, percentMethodShort, setPercentMethodShort,
                          percentMethodShort, 3)
#undef TQTP_SLOPE_ENUM_ACCESSORS

#define TQTP_SLOPE_WEIGHT_ACCESSORS(GETTER, SETTER, FIELD)                   \
    ZcDb::LineWeight TqDbSlope2d::GETTER() const {                           \
        assertReadEnabled();                                                 \
        return m_settings.FIELD;                                             \
    }                                                                        \
    Zcad::ErrorStatus TqDbSlope2d::SETTER(ZcDb::LineWeight weight) {         \
        assertWriteEnabled();                                                \
        return TqDbSlope2dSettings::setLineWeight(m_settings.FIELD, weight); \
    }

TQTP_SLOPE_WEIGHT_ACCESSORS(lineWeightUp, setLineWeightUp, lineWeightUp)
TQTP_SLOPE_WEIGHT_ACCESSORS(lineWeightDown, setLineWeightDown, lineWeightDown)
TQTP_SLOPE_WEIGHT_ACCESSORS(lineWeightLong, setLineWeightLong, lineWeightLong)
TQTP_SLOPE_WEIGHT_ACCESSORS(lineWeightShort, setLineWeightShort, lineWeightShort)
#undef TQTP_SLOPE_WEIGHT_ACCESSORS

double TqDbSlope2d::stepShading() const {
    assertReadEnabled();
    return m_settings.stepShading;
}
// The settings object decides whether the step is accepted, and its status is passed back; the
// same check then serves every holder of such settings.
Zcad::ErrorStatus TqDbSlope2d::setStepShading(double step) {
    assertWriteEnabled();
    return m_settings.setStepShading(step);
}
double TqDbSlope2d::lengthLong() const {
    assertReadEnabled();
    return m_settings.lengthLong;
}
Zcad::ErrorStatus TqDbSlope2d::setLengthLong(double length) {
    assertWriteEnabled();
    m_settings.lengthLong = length;
    return Zcad::eOk;
}
double TqDbSlope2d::lengthShort() const {
    assertReadEnabled();
    return m_settings.lengthShort;
}
Zcad::ErrorStatus TqDbSlope2d::setLengthShort(double length) {
    assertWriteEnabled();
    m_settings.lengthShort = length;
    return Zcad::eOk;
}
ZcDbObjectId TqDbSlope2d::linetypeUp() const {
    assertReadEnabled();
    return m_settings.linetypeUp;
}
Zcad::ErrorStatus TqDbSlope2d::setLinetypeUp(ZcDbObjectId id) {
    assertWriteEnabled();
    m_settings.linetypeUp = id;
    return Zcad::eOk;
}
// Unlike the overload taking an id, which stores it directly, this one has setLinetype turn the
// name into an id and can therefore return a failure.
Zcad::ErrorStatus TqDbSlope2d::setLinetypeUp(const wchar_t* name) {
    assertWriteEnabled();
    return TqDbSlope2dSettings::setLinetype(m_settings.linetypeUp, name);
}
ZcDbObjectId TqDbSlope2d::linetypeDown() const {
    assertReadEnabled();
    return m_settings.linetypeDown;
}
Zcad::ErrorStatus TqDbSlope2d::setLinetypeDown(ZcDbObjectId id) {
    assertWriteEnabled();
    m_settings.linetypeDown = id;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSlope2d::setLinetypeDown(const wchar_t* name) {
    assertWriteEnabled();
    return TqDbSlope2dSettings::setLinetype(m_settings.linetypeDown, name);
}
int TqDbSlope2d::backgroundFill() const {
    assertReadEnabled();
    return m_settings.backgroundFill;
}
void TqDbSlope2d::setBackgroundFill(int fill) {
    assertWriteEnabled();
    m_settings.setBackgroundFill(fill);
}
double TqDbSlope2d::weedAngle() const {
    assertReadEnabled();
    return m_settings.weedAngle;
}
void TqDbSlope2d::setWeedAngle(const double& angle) {
    assertWriteEnabled();
    m_settings.setWeedAngle(angle);
}
// Returns a reference into this object, so it may be used only while the slope stays open; copy
// the settings to keep them longer.
const TqDbSlope2dSettings& TqDbSlope2d::settings() const {
    assertReadEnabled();
    return m_settings;
}
// The reference shows the shade of the last calculation. Calling calculateModelShade again changes
// what it refers to.
const TqDbSlope2d::ModelShade& TqDbSlope2d::modelShade() const {
    assertReadEnabled();
    return m_shade;
}

// Style link

ZcDbObjectId TqDbSlope2d::styleId() const {
    assertReadEnabled();
    return m_styleId;
}

// Returns the style open for read, and the caller has to close it, as LoadFromStyle does. Null
// means that no style is linked or that it could not be opened.
TqDbSlope2dStyle* TqDbSlope2d::style() const {
    if (styleId().isNull()) return nullptr;
    TqDbSlope2dStyle* style = nullptr;
    if (zcdbOpenObject(style, m_styleId, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return style;
}

// Replaces all the settings at once, so values set on the slope itself are lost when a style is
// linked. Without a style the slope keeps its own.
void TqDbSlope2d::LoadFromStyle() {
    TqDbSlope2dStyle* source = style();
    if (!source) return;
    const TqDbSlope2dSettings& taken = source->settings();
    assertWriteEnabled();
    // Copied before the close below, because taken refers to data inside the open style.
    m_settings = taken;
    source->close();
}

// Adds this entity to the list kept by the style, which changes the style and so needs it open for
// write. No style counts as success; false means it could not be opened. The slope needs an object
// id of its own by then, as that is what gets recorded.
bool TqDbSlope2d::appendStyleReferences() {
    if (styleId().isNull()) return true;
    TqDbStyleObject* target = nullptr;
    if (zcdbOpenObject(target, m_styleId, ZcDb::kForWrite) != Zcad::eOk) return false;
    target->referenceEntityAppend(objectId());
    target->close();
    return true;
}

bool TqDbSlope2d::removeStyleReferences() {
    if (styleId().isNull()) return true;
    TqDbStyleObject* target = nullptr;
    if (zcdbOpenObject(target, m_styleId, ZcDb::kForWrite) != Zcad::eOk) return false;
    target->referenceEntityRemove(objectId());
    target->close();
    return true;
}

// The order matters because both helpers work on m_styleId: the removal has to see the old id and
// the append the new one. The new style's settings are not taken here but at the next
// evaluateSlope.
void TqDbSlope2d::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    removeStyleReferences();
    m_styleId = id;
    appendStyleReferences();
}

Zcad::ErrorStatus TqDbSlope2d::subErase(bool erasing) {
    // During undo neither the base nor the style's reference list is touched.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    return removeStyleReferences() ? Zcad::eOk : Zcad::eNotApplicable;
}

Zcad::ErrorStatus TqDbSlope2d::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                            ZcDbIdMapping& idMap, bool isPrimary) const {
    // A clone is made only within the slope's present owner, for example on a copy inside model
    // space. For another owner, or none, the clone stays null with eOk, so the slope is left out
    // without stopping the rest of the cloning.
    if (owner && owner->objectId() == ownerId())
        return TqDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSlope2d::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    *classId = CLSID{0x44F5E297, 0x341B, 0x4C45, {0x8C, 0x1D, 0x4B, 0x1A, 0xD2, 0x15, 0xD7, 0x57}};
    return Zcad::eOk;
}

// Crest and toe

void TqDbSlope2d::SetPolyline(ZcDbPolyline* polyline, bool bUp) {
    assertWriteEnabled();
    (bUp ? m_polylineUp : m_polylineDown).setPolyline(polyline);
}

void TqDbSlope2d::SetPolyline(TqDb3dPolyline* polyline, bool bUp) {
    assertWriteEnabled();
    // A null polyline leaves the stored line as it was. The vertices are copied, so the caller
    // keeps its object.
    if (polyline) (bUp ? m_polylineUp : m_polylineDown).copyFrom(polyline);
}

// Each accepted kind is first brought to a plan polyline of its own, so that AdjustClose can
// change it without touching the entity in the drawing. The result is 0 for an entity of another
// kind and for a 2D polyline that cannot be converted; in both cases the crest or toe keeps its
// former line.
int TqDbSlope2d::SetPolylineId(const ZcDbObjectId& id, bool bUp) {
    ZcDbEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return 1;
    std::unique_ptr<ZcDbPolyline> plan;
    int result = 1;
    if (entity->isA() == ZcDbPolyline::desc()) {
        plan.reset(static_cast<ZcDbPolyline*>(entity->clone()));
    } else if (const TqDb3dPolyline* curve = TqDb3dPolyline::cast(entity)) {
        plan.reset(static_cast<ZcDbPolyline*>(curve->polyline()->clone()));
    } else if (entity->isA() == ZcDb2dPolyline::desc()) {
        // convertFrom takes its entity pointer by reference, so a second variable is passed and
        // entity stays valid for the close below. The false argument keeps the object id with the
        // original, which remains in the drawing.
        auto converted = std::make_unique<ZcDbPolyline>();
        ZcDbEntity* source = entity;
        if (converted->convertFrom(source, false) == Zcad::eOk)
            plan = std::move(converted);
        else
            result = 0;
    } else if (entity->isA() == ZcDb3dPolyline::desc()) {
        // The temporary owns the plan polyline it builds and destroys it at the end of this block,
        // hence the clone.
        TqDb3dPolyline taken(1.0, 0.0);
        taken.setPolyline(static_cast<ZcDb3dPolyline*>(entity));
        plan.reset(static_cast<ZcDbPolyline*>(taken.polyline()->clone()));
    } else {
        result = 0;
    }
    // The source can be closed already, since plan is an independent copy.
    entity->close();
    if (plan) {
        AdjustClose(plan.get());
        SetPolyline(plan.get(), bUp);
    }
    return result;
}

TqDb3dPolyline TqDbSlope2d::GetPolyline(bool bUp) const {
    assertReadEnabled();
    // Returned by value: changes to the result do not reach the slope until it is passed back
    // through SetPolyline.
    return TqDb3dPolyline(bUp ? m_polylineUp : m_polylineDown);
}

// Rebuilds the outline on each call: crest vertices in order, then the toe from whichever end lies
// nearer the crest's end. The polyline returned belongs to m_polylineContour and is rewritten by
// the next call, so it must not be deleted and has to be cloned to be kept.
ZcDbPolyline* TqDbSlope2d::GetContour() {
    assertReadEnabled();
    m_polylineContour.reset(0);
    int at = 0;
    const int crestCount = static_cast<int>(m_polylineUp.numVerts());
    for (int i = 0; i < crestCount; ++i)
        m_polylineContour.addVertexAt(at++, m_polylineUp.positionAt(i),
                                      slopeSegmentBulge(m_polylineUp, i));
    const int toeCount = static_cast<int>(m_polylineDown.numVerts());
    // With no toe the outline is the crest alone, closed on itself; with no crest it stays empty.
    if (crestCount > 0 && toeCount > 0) {
        const ZcGePoint3d crestEnd = m_polylineUp.positionAt(crestCount - 1);
        // Keeps the outline from crossing itself. With a crest from (0,0) to (10,0) and a toe from
        // (0,5) to (10,5), the crest's end is about 11.2 from the toe's start and 5 from its end,
        // so the toe is walked backwards and the outline runs (0,0), (10,0), (10,5), (0,5). Equal
        // distances also go backwards.
        const bool forward = crestEnd.distanceTo(m_polylineDown.positionAt(0)) <
                             crestEnd.distanceTo(m_polylineDown.positionAt(toeCount - 1));
        if (forward) {
            for (int i = 0; i < toeCount; ++i)
                m_polylineContour.addVertexAt(at++, m_polylineDown.positionAt(i),
                                              slopeSegmentBulge(m_polylineDown, i));
        } else {
            // Vertex i leads back to vertex i - 1: the arc of segment i - 1, reversed.
            for (int i = toeCount - 1; i >= 0; --i)
                m_polylineContour.addVertexAt(
                    at++, m_polylineDown.positionAt(i),
                    i > 0 ? slopeReversedSegmentBulge(m_polylineDown, i - 1) : 0.0);
        }
    }
    // Adds the last side, from the final toe vertex back to the start of the crest.
    m_polylineContour.setClosed(true);
    return m_polylineContour.polyline();
}

// The editing hook

void TqDbSlope2d::SetCurClass(TqDbSlope2d* slope, bool bUp) {
    // The id is kept rather than the pointer, so the slope may be closed between this call and the
    // edits. Passing null ends the editing, after which RecalcSlope does nothing.
    m_idSlope2d = slope ? slope->objectId() : ZcDbObjectId();
    m_bUp = bUp;
}

// Puts the edited polyline in place of the crest or toe chosen by SetCurClass and recalculates the
// shade. The slope is opened for write on each call, so it must not be held open elsewhere; if it
// is, the call returns without effect.
void TqDbSlope2d::RecalcSlope(ZcDbPolyline& polyline) {
    if (m_idSlope2d.isNull()) return;
    TqDbSlope2d* slope = nullptr;
    if (zcdbOpenObject(slope, m_idSlope2d, ZcDb::kForWrite) != Zcad::eOk) return;
    (m_bUp ? slope->m_polylineUp : slope->m_polylineDown).setPolyline(&polyline);
    slope->calculateModelShade();
    slope->close();
}

// The style is read first because the shade is built from the settings. The result is 1 when the
// shade is valid and has no crossing, otherwise 0.
int TqDbSlope2d::evaluateSlope() {
    assertWriteEnabled();
    LoadFromStyle();
    calculateModelShade();
    return m_shade.valid != 0 && m_shade.crossing == 0 ? 1 : 0;
}

Zcad::ErrorStatus TqDbSlope2d::setLinetypeScale(double scale, bool doSubents) {
    const Zcad::ErrorStatus status = TqDbEntity::setLinetypeScale(scale, doSubents);
    if (status != Zcad::eOk) return status;
    // Reached only once the base has accepted the scale; on a failure the old shade stays.
    calculateModelShade();
    return Zcad::eOk;
}

// Helpers

void TqDbSlope2d::CleanArray(ZcArray<void*>& objects) {
    // Deletes the objects, so the array has to own them and each entry has to have been stored as
    // a ZcRxObject pointer, since the type is lost in void*. Null entries do no harm. The array is
    // then emptied so that no deleted pointer remains in it.
    for (int i = objects.length() - 1; i >= 0; --i) delete static_cast<ZcRxObject*>(objects[i]);
    objects.removeAll();
}

// Resolves a stored weight to one that can be drawn. A number that is no standard weight is first
// moved to the nearest one, such as 26 to 25. By-layer takes the layer's weight, or the default if
// the layer cannot be opened; by-block takes the database's current weight.
int TqDbSlope2d::getLineWeightValue(int lineweight) const {
    int weight =
        zcdbIsValidLineWeight(lineweight) ? lineweight : zcdbGetNearestLineWeight(lineweight);
    if (weight == ZcDb::kLnWtByLayer) {
        ZcDbLayerTableRecord* layer = nullptr;
        if (zcdbOpenObject(layer, layerId(), ZcDb::kForRead) != Zcad::eOk)
            return slopeDefaultLineWeight();
        weight = layer->lineWeight();
        layer->close();
    } else if (weight == ZcDb::kLnWtByBlock) {
        // A slope not yet added to a drawing has no database, so the working one stands in.
        ZcDbDatabase* db = database();
        if (!db && zcdbHostApplicationServices())
            db = zcdbHostApplicationServices()->workingDatabase();
        if (db) weight = db->celweight();
    }
    // Tested last because a layer or the database may itself answer "default", which still has to
    // be turned into a number.
    return weight == ZcDb::kLnWtByLwDefault ? slopeDefaultLineWeight() : weight;
}
