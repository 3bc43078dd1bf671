/*
 * Builds, copies, files and hands out the look of a corridor's surface strips. The constructor
 * fills a list of display components and one hatch style for plan views, and the same again for
 * other views; the display accessors later fetch them by fixed index, so the component table, the
 * Component enum and the filed lists must keep one order. The slope stroke settings sit apart in
 * m_fields, which is copied as a whole. Filing runs the base class part first, then a version
 * number, then the slope settings in one sequence that dwgOutFields and dwgInFields share.
 */
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"

#include "../internal/tqagcorridorkit.h"
#include "../internal/tqagfieldaccessors.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

struct CorridorSurfaceComponentRow {
    const wchar_t* name;
    bool visible;
};
// Rows follow the Component enum, since the constructor appends them in turn and the accessors
// fetch by index: row 2 is what kSlope returns. A new row belongs at the end; put in the middle,
// it would shift the components of styles already filed. A new style shows its border and surface
// and hides the slope strokes and the hatch.
constexpr CorridorSurfaceComponentRow kCorridorSurfaceComponents[] = {
    {L"Граница", true}, {L"Поверхность", true}, {L"Откос", false}, {L"Штриховка", false}};
constexpr const wchar_t* kCorridorSurfaceHatch = L"Штриховка поверхности";

// The number of display components a style filed before the hatch had.
constexpr int kCorridorSurfaceComponentsBeforeHatch = 3;

// The host's status for an object of an unrelated class.
constexpr auto kCorridorSurfaceNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

// An object id holds only for an open drawing, so the line type is looked up at each construction
// instead of being a constant default in Fields.
ZcDbObjectId corridorSurfaceByLayer() {
    ZcDbObjectId id;
    tqdbGetLinetypeIdFromString(L"ByLayer", id);
    return id;
}

bool readCorridorSurfaceBool(ZcDbDwgFiler* filer, bool& value) {
    return filer->readBool(&value) == Zcad::eOk;
}

// Goes through a byte because that is how the weight is filed; when the byte does not read, the
// value stays as it was.
bool readCorridorSurfaceWeight(ZcDbDwgFiler* filer, ZcDb::LineWeight& value) {
    std::uint8_t stored = 0;
    if (filer->readUInt8(&stored) != Zcad::eOk) return false;
    value = TqDbCorridorStyleSurface::lineWeightOfByte(stored);
    return true;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorStyleSurface, L"TqDbObjectStyle", 0, L"TQDBCORRIDORSTYLESURFACE",
                     {TqAg::kModuleName, L"Стиль поверхности коридора", TqAg::kFillerTabsBlank})

TqDbCorridorStyleSurface::TqDbCorridorStyleSurface() {
    // The same rows fill both sets, so one index means the same component in plan and in other
    // views.
    for (const CorridorSurfaceComponentRow& row : kCorridorSurfaceComponents) {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(row.name, this, row.visible, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(row.name, this, row.visible, false));
    }
    // The one hatch style of each set lands at index 0, where the hatch surface accessors look for
    // it.
    m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(kCorridorSurfaceHatch, this));
    m_arrDisplayHatchStyles3d.append(new TqRsDisplayHatchStyle(kCorridorSurfaceHatch, this));
    // The line types are the only slope settings without a usable default in Fields, where they
    // start as null ids; both strokes start with the same line type.
    m_fields.slopeLongLineTypeId = corridorSurfaceByLayer();
    m_fields.slopeShortLineTypeId = m_fields.slopeLongLineTypeId;
}

// Starts from an empty base and leaves everything to the assignment. No components are appended
// here, so the ones a copy has come from the base class assignment.
TqDbCorridorStyleSurface::TqDbCorridorStyleSurface(const TqDbCorridorStyleSurface& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbCorridorStyleSurface& TqDbCorridorStyleSurface::operator=(
    const TqDbCorridorStyleSurface& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_fields = other.m_fields;
    return *this;
}

TqDbCorridorStyleSurface::~TqDbCorridorStyleSurface() = default;

ZcRxObject* TqDbCorridorStyleSurface::clone() const {
    return new TqDbCorridorStyleSurface(*this);
}

Zcad::ErrorStatus TqDbCorridorStyleSurface::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // The cast gives null for an object that is neither this class nor derived from it, and such
    // an object leaves the style unchanged.
    const TqDbCorridorStyleSurface* style = TqDbCorridorStyleSurface::cast(other);
    if (!style) return kCorridorSurfaceNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// Reverses the masking in dwgOutFields: a weight of -3 is filed as 253 and comes back as 253 - 256
// = -3, while 211 stays 211.
ZcDb::LineWeight TqDbCorridorStyleSurface::lineWeightOfByte(std::uint8_t stored) {
    // The host's weights run from -3 to 211: the three negative ones are
    // the only bytes above 211.
    return static_cast<ZcDb::LineWeight>(stored >= 253 ? static_cast<int>(stored) - 256
                                                       : static_cast<int>(stored));
}

// The order and width of these writes are the file format: dwgInFields reads the same sequence
// back, so a change here needs the same change there and a new version number. The writes are not
// checked one by one; the filer's status at the end reports for them.
Zcad::ErrorStatus TqDbCorridorStyleSurface::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    const Fields& f = m_fields;
    filer->writeBool(f.slopeFromStart);
    filer->writeBool(f.slopeLongLengthByPercent);
    filer->writeDouble(f.slopeLongLength);
    filer->writeDouble(f.slopeLongPercent);
    // The mask keeps the low byte, so a negative weight fits the unsigned byte: -1 becomes 255.
    filer->writeUInt8(static_cast<std::uint8_t>(f.slopeLongLineWeight & 0xFF));
    filer->writeHardPointerId(f.slopeLongLineTypeId);
    filer->writeBool(f.slopeShortLengthByPercent);
    filer->writeDouble(f.slopeShortLength);
    filer->writeDouble(f.slopeShortPercent);
    filer->writeUInt8(static_cast<std::uint8_t>(f.slopeShortLineWeight & 0xFF));
    filer->writeHardPointerId(f.slopeShortLineTypeId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorStyleSurface::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // A style filed before the hatch component gets it, hidden, in both sets.
    if (m_arrDisplayStyles2d.length() == kCorridorSurfaceComponentsBeforeHatch) {
        // With three components present, the appended one gets index 3, which is kHatch. Without
        // it displayHatch would ask for an index past the end of an old style's list. This has to
        // follow the base class reading, which is where the filed lists come from.
        const wchar_t* name = kCorridorSurfaceComponents[kHatch].name;
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, false, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(name, this, false, false));
    }
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Reading goes into a copy, so the members change in one step at the end or not at all. The
    // base class part is already in place by then.
    Fields f = m_fields;
    ZcDbHardPointerId longType, shortType;
    // The chain stops at the first value that does not read, so later reads never take bytes from
    // a wrong position. Its order is that of dwgOutFields.
    const bool ok = readCorridorSurfaceBool(filer, f.slopeFromStart) &&
                    readCorridorSurfaceBool(filer, f.slopeLongLengthByPercent) &&
                    filer->readDouble(&f.slopeLongLength) == Zcad::eOk &&
                    filer->readDouble(&f.slopeLongPercent) == Zcad::eOk &&
                    readCorridorSurfaceWeight(filer, f.slopeLongLineWeight) &&
                    filer->readHardPointerId(&longType) == Zcad::eOk &&
                    readCorridorSurfaceBool(filer, f.slopeShortLengthByPercent) &&
                    filer->readDouble(&f.slopeShortLength) == Zcad::eOk &&
                    filer->readDouble(&f.slopeShortPercent) == Zcad::eOk &&
                    readCorridorSurfaceWeight(filer, f.slopeShortLineWeight) &&
                    filer->readHardPointerId(&shortType) == Zcad::eOk;
    // A record cut short changes none of the fields.
    if (ok && filer->filerStatus() == Zcad::eOk) {
        // The filer reads hard pointer ids, while the fields are plain object ids, so the two line
        // types pass through locals.
        f.slopeLongLineTypeId = longType;
        f.slopeShortLineTypeId = shortType;
        m_fields = f;
    }
    return filer->filerStatus();
}

void TqDbCorridorStyleSurface::referenceUpdate() const {
    assertReadEnabled();
    // A style that nothing refers to skips the update, which would otherwise go over the drawing's
    // corridors for no visible change.
    if (referenceCount() > 0) tqag::updateCorridors(database());
}

// Defines three accessors per component: the plan one, the other views' one, and one that chooses
// between them by the drawing context. With Slope and kSlope it yields display2dSlope,
// display3dSlope and displaySlope, each fetching index 2.
#define TQAG_CORRIDOR_SURFACE_COMPONENT(NAME, INDEX)                                       \
    TqRsDisplayStyle* TqDbCorridorStyleSurface::display2d##NAME() const {                  \
        return displayStyle2dAt(INDEX);                                                    \
    }                                                                                      \
    TqRsDisplayStyle* TqDbCorridorStyleSurface::display3d##NAME() const {                  \
        return displayStyle3dAt(INDEX);                                                    \
    }                                                                                      \
    TqRsDisplayStyle* TqDbCorridorStyleSurface::display##NAME(ZcGiWorldDraw* draw) const { \
        return isView2D(draw) ? displayStyle2dAt(INDEX) : displayStyle3dAt(INDEX);         \
    }
TQAG_CORRIDOR_SURFACE_COMPONENT(Border, kBorder)
TQAG_CORRIDOR_SURFACE_COMPONENT(Surface, kSurface)
TQAG_CORRIDOR_SURFACE_COMPONENT(Slope, kSlope)
TQAG_CORRIDOR_SURFACE_COMPONENT(Hatch, kHatch)
#undef TQAG_CORRIDOR_SURFACE_COMPONENT

TqRsDisplayHatchStyle* TqDbCorridorStyleSurface::display2dHatchSurface() const {
    return displayHatchStyle2dAt(0);
}
TqRsDisplayHatchStyle* TqDbCorridorStyleSurface::display3dHatchSurface() const {
    return displayHatchStyle3dAt(0);
}
TqRsDisplayHatchStyle* TqDbCorridorStyleSurface::displayHatchSurface(ZcGiWorldDraw* draw) const {
    return isView2D(draw) ? displayHatchStyle2dAt(0) : displayHatchStyle3dAt(0);
}

// Binds a getter and a setter to the member of m_fields with the getter's name. The setter's name
// is given separately, as the preprocessor cannot capitalize a letter, and it must match the
// header's spelling, including "Weigth".
#define TQAG_CORRIDOR_SURFACE_FIELD(TYPE, PARAM, NAME, SETTER) \
    TQAG_FIELD_ACCESSORS(TqDbCorridorStyleSurface, TYPE, PARAM, NAME, SETTER, m_fields.NAME)
TQAG_CORRIDOR_SURFACE_FIELD(bool, bool, slopeFromStart, setSlopeFromStart)
TQAG_CORRIDOR_SURFACE_FIELD(bool, bool, slopeLongLengthByPercent, setSlopeLongLengthByPercent)
TQAG_CORRIDOR_SURFACE_FIELD(double, double, slopeLongLength, setSlopeLongLength)
TQAG_CORRIDOR_SURFACE_FIELD(double, double, slopeLongPercent, setSlopeLongPercent)
TQAG_CORRIDOR_SURFACE_FIELD(ZcDb::LineWeight, ZcDb::LineWeight, slopeLongLineWeight,
                            setSlopeLongLineWeigth)
TQAG_CORRIDOR_SURFACE_FIELD(ZcDbObjectId, const ZcDbObjectId&, slopeLongLineTypeId,
                            setSlopeLongLineTypeId)
TQAG_CORRIDOR_SURFACE_FIELD(bool, bool, slopeShortLengthByPercent, setSlopeShortLengthByPercent)
TQAG_CORRIDOR_SURFACE_FIELD(double, double, slopeShortLength, setSlopeShortLength)
TQAG_CORRIDOR_SURFACE_FIELD(double, double, slopeShortPercent, setSlopeShortPercent)
TQAG_CORRIDOR_SURFACE_FIELD(ZcDb::LineWeight, ZcDb::LineWeight, slopeShortLineWeight,
                            setSlopeShortLineWeigth)
TQAG_CORRIDOR_SURFACE_FIELD(ZcDbObjectId, const ZcDbObjectId&, slopeShortLineTypeId,
                            setSlopeShortLineTypeId)
#undef TQAG_CORRIDOR_SURFACE_FIELD
