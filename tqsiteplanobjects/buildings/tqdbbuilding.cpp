/*
 * Stores a building drawn from an outline polyline, with its wall, otmostka, floor and roof
 * settings and a list of apertures placed along the wall axis. Setters taking a floating-point
 * number drop one that is not finite, because such a building could not be read back. Linetypes
 * are looked up by name and kept as ids, the choice depending on the building type. Two caches
 * hold entities the building itself owns: clone duplicates them and clearCaches deletes them.
 */
#include "tqsiteplanobjects/tqdbbuilding.h"

#include <cmath>
#include <cstring>

#include "../internal/tqcvapertureextents.h"
#include "../internal/tqcvbuildingchecks.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbopen.h"

namespace {

constexpr const wchar_t* kBuildingLinetype = L"G_BUILDING_LINE";
constexpr const wchar_t* kContinuous = L"CONTINUOUS";

// The reader refuses a building holding a number that is not finite, so the
// setters leave the building as it was when given one.
bool finiteValue(double value) {
    return std::isfinite(value);
}

ZcDbDatabase* hostWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

bool tableHas(ZcDbDatabase* db, const ZCHAR* name) {
    if (!db || !name) return false;
    ZcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
    const bool has = table->has(name);
    // Closed before leaving, since a table left open for reading would make a later open for
    // writing fail.
    table->close();
    return has;
}

// The id of a linetype of the current drawing; `found` false when it has none.
ZcDbObjectId lookUp(const ZCHAR* name, bool& found) {
    found = false;
    ZcDbDatabase* db = tqdbGetDb();
    if (!db || !name) return ZcDbObjectId::kNull;
    ZcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    found = table->getAt(name, id) == Zcad::eOk;
    table->close();
    return found ? id : ZcDbObjectId::kNull;
}

// The named linetype, else "CONTINUOUS", else the null id.
ZcDbObjectId lookUpOrContinuous(const ZCHAR* name) {
    bool found = false;
    ZcDbObjectId id = lookUp(name, found);
    if (!found) id = lookUp(kContinuous, found);
    return id;
}

// Copies the text with its closing zero (n + 1 characters) into an array from new[], which the
// receiver must release with delete[]. The text must not be null, as wcslen reads it at once.
ZCHAR* newText(const ZCHAR* text) {
    const std::size_t n = std::wcslen(text);
    auto* copy = new ZCHAR[n + 1];
    std::wmemcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbBuilding, L"TqDbCurve", 3071, L"TQDBBUILDING",
                     {TqCv::kModuleName, L"Object of TqDbBuilding", TqCv::kFillerObjects})

TqDbBuilding::TqDbBuilding() {
    m_otmostkaColor.setColorIndex(256);
    m_roofColor.setColorIndex(256);
}

TqDbBuilding::~TqDbBuilding() {
    clearCaches();
}

// The caches hold untyped pointers, so each is cast to ZcDbEntity for its destructor to run.
// Emptying the arrays afterwards makes a second call harmless. Entities kept here must stay out of
// any database, which would own them as well.
void TqDbBuilding::clearCaches() {
    for (void* p : m_porchCache) delete static_cast<ZcDbEntity*>(p);
    m_porchCache.removeAll();
    for (void* p : m_explodeCache) delete static_cast<ZcDbEntity*>(p);
    m_explodeCache.removeAll();
}

CString TqDbBuilding::typeString() const {
    return L"Здание";
}

TqSt::EntityType TqDbBuilding::entityType() const {
    return TqSt::kEntityTypeTqBuilding;
}

Zcad::ErrorStatus TqDbBuilding::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {C7AC2A19-BF48-4A49-BA15-3848A0921D7A}
    *classId = CLSID{0xC7AC2A19, 0xBF48, 0x4A49, {0xBA, 0x15, 0x38, 0x48, 0xA0, 0x92, 0x1D, 0x7A}};
    return Zcad::eOk;
}

double TqDbBuilding::outputScale() const {
    return tqobGetOutputScale(tqdbGetDb());
}

// ---- outline ----------------------------------------------------------------

const ZcDbPolyline& TqDbBuilding::polyline() const {
    assertReadEnabled();
    return m_outline.read();
}

void TqDbBuilding::setPolyline(const ZcDbPolyline& outline) {
    assertWriteEnabled();
    // A caller may pass back what polyline() returned; copying the outline onto itself is skipped,
    // as is an outline holding a number that is not finite.
    if (&outline == &m_outline.read() || !tqcvbuilding::finiteOutline(outline)) return;
    m_outline.write().copyFrom(&outline);
}

unsigned TqDbBuilding::numVerts() const {
    assertReadEnabled();
    return m_outline.read().numVerts();
}

bool TqDbBuilding::isClosed() const {
    assertReadEnabled();
    return m_outline.read().isClosed();
}

void TqDbBuilding::setClosed(bool closed) {
    assertWriteEnabled();
    m_outline.write().setClosed(closed);
}

// ---- building fields ----------------------------------------------------------

int TqDbBuilding::justLine() const {
    assertReadEnabled();
    return m_justLine;
}

void TqDbBuilding::setJustLine(int value) {
    assertWriteEnabled();
    m_justLine = value;
}

int TqDbBuilding::typeBuilding() const {
    assertReadEnabled();
    return m_typeBuilding;
}

// Chooses the linetype along with the type. The line type takes kBuildingLinetype; each other type
// takes "CONTINUOUS", or the null id if the drawing lacks it. A linetype set by hand earlier can
// be lost here, so set the type first.
void TqDbBuilding::setHouseType(int type) {
    assertWriteEnabled();
    if (type == kTypeBuildingLine) {
        // A drawing without the building linetype keeps what the wall had.
        if (tableHas(hostWorkingDatabase(), kBuildingLinetype))
            m_buildingLinetypeId = lookUpOrContinuous(kBuildingLinetype);
    } else {
        bool found = false;
        m_buildingLinetypeId = lookUp(kContinuous, found);
    }
    m_typeBuilding = type;
}

double TqDbBuilding::houseWidth() const {
    assertReadEnabled();
    return m_houseWidth;
}

// Finiteness is the only test: zero and negative widths are stored, while NaN leaves the old
// width, say 6.0, in place.
void TqDbBuilding::setHouseWidth(double value) {
    assertWriteEnabled();
    if (!finiteValue(value)) return;
    m_houseWidth = value;
}

double TqDbBuilding::houseElevation() const {
    assertReadEnabled();
    return m_houseElevation;
}

void TqDbBuilding::setHouseElevation(double value) {
    assertWriteEnabled();
    if (!finiteValue(value)) return;
    m_houseElevation = value;
}

ZcCmColor TqDbBuilding::houseColor() const {
    assertReadEnabled();
    return m_houseColor;
}

// Keeps the stored colour and the entity's own colour the same. The base version is named outright
// because the override below would set m_houseColor a second time.
void TqDbBuilding::setHouseColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_houseColor = color;
    ZcDbEntity::setColor(color);
}

Zcad::ErrorStatus TqDbBuilding::setColor(const ZcCmColor& color, bool doSubents) {
    const Zcad::ErrorStatus es = ZcDbEntity::setColor(color, doSubents);
    // The stored colour follows only when the base class took the new one, so the two do not part
    // after a refusal.
    if (es == Zcad::eOk) m_houseColor = color;
    return es;
}

bool TqDbBuilding::isShowOtmostka() const {
    assertReadEnabled();
    return m_showOtmostka;
}

void TqDbBuilding::setShowOtmostka(bool show) {
    assertWriteEnabled();
    m_showOtmostka = show;
}

int TqDbBuilding::getOtmostkaType() const {
    assertReadEnabled();
    return m_otmostkaType;
}

void TqDbBuilding::setOtmostkaType(int type) {
    assertWriteEnabled();
    m_otmostkaType = type;
}

ZcCmColor TqDbBuilding::otmostkaColor() const {
    assertReadEnabled();
    return m_otmostkaColor;
}

void TqDbBuilding::setOtmostkaColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_otmostkaColor = color;
}

double TqDbBuilding::otmotstkaWidth() const {
    assertReadEnabled();
    return m_otmostkaWidth;
}

void TqDbBuilding::setOtmostkaWidth(double value) {
    assertWriteEnabled();
    if (!finiteValue(value)) return;
    m_otmostkaWidth = value;
}

bool TqDbBuilding::is3dVis() const {
    assertReadEnabled();
    return m_vis3d;
}

void TqDbBuilding::set3dVis(bool on) {
    assertWriteEnabled();
    m_vis3d = on;
}

double TqDbBuilding::floorHeight() const {
    assertReadEnabled();
    return m_floorHeight;
}

void TqDbBuilding::setFloorHeight(double value) {
    assertWriteEnabled();
    if (!finiteValue(value)) return;
    m_floorHeight = value;
}

int TqDbBuilding::floorNum() const {
    assertReadEnabled();
    return m_floorNum;
}

void TqDbBuilding::setFloorNum(int value) {
    assertWriteEnabled();
    m_floorNum = value;
}

ZcCmColor TqDbBuilding::roofColor() const {
    assertReadEnabled();
    return m_roofColor;
}

void TqDbBuilding::setRoofColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_roofColor = color;
}

bool TqDbBuilding::isDrawRoof() const {
    assertReadEnabled();
    return m_drawRoof;
}

void TqDbBuilding::setDrawRoof(bool on) {
    assertWriteEnabled();
    m_drawRoof = on;
}

// ---- linetype -----------------------------------------------------------------

ZcDbObjectId TqDbBuilding::getBuildingLineTypeId() const {
    return m_buildingLinetypeId;
}

// Taken as given, for any building type and without a lookup; a later setHouseType may replace it.
void TqDbBuilding::setBuildingLineTypeId(const ZcDbObjectId& id) {
    m_buildingLinetypeId = id;
}

// Works for the line type alone, and only with a name the working drawing has; otherwise, null
// included, the linetype stays.
void TqDbBuilding::setLineTypeFromName(const ZCHAR* name) {
    assertWriteEnabled();
    if (m_typeBuilding != kTypeBuildingLine || !tableHas(hostWorkingDatabase(), name)) return;
    m_buildingLinetypeId = lookUpOrContinuous(name);
}

// Answers a new string, never null, that the caller must release with delete[]. The line type is
// named by the building's own linetype id, the other types by the entity's linetype. A null id, an
// object that does not open and one that is no linetype record all give "CONTINUOUS".
ZCHAR* TqDbBuilding::getLineTypeName() const {
    assertReadEnabled();
    const ZcDbObjectId id =
        m_typeBuilding == kTypeBuildingLine ? m_buildingLinetypeId : linetypeId();
    ZcDbObject* object = nullptr;
    if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk || !object)
        return newText(kContinuous);
    ZCHAR* name = nullptr;
    if (auto* record = ZcDbLinetypeTableRecord::cast(object)) {
        const ZCHAR* own = nullptr;
        // The text behind the pointer belongs to the record, so it is copied before the record is
        // closed.
        if (record->getName(own) == Zcad::eOk && own) name = newText(own);
    }
    object->close();
    return name ? name : newText(kContinuous);
}

// ---- apertures ----------------------------------------------------------------

int TqDbBuilding::apertureCount() const {
    assertReadEnabled();
    return static_cast<int>(m_apertures.read().size());
}

// Null outside the list: with three apertures, 0 to 2 are valid, -1 and 3 are not. The range is
// tested through read(), so write() is called only when there is an element to hand out. The
// pointer should not be held across appendAperture, whose push_back may move the elements.
TqDbBuilding::Aperture* TqDbBuilding::apertureAt(int index) {
    return index >= 0 && index < static_cast<int>(m_apertures.read().size())
               ? &m_apertures.write()[index]
               : nullptr;
}

const TqDbBuilding::Aperture* TqDbBuilding::apertureAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_apertures.read().size())
               ? &m_apertures.read()[index]
               : nullptr;
}

const TqDbBuilding::Aperture* TqDbBuilding::aperture(int index) const {
    assertReadEnabled();
    return apertureAt(index);
}

void TqDbBuilding::appendAperture(const Aperture& aperture) {
    assertWriteEnabled();
    // A refused aperture is dropped without a sign; the caller can tell from an unchanged
    // apertureCount.
    if (!tqcvbuilding::finiteAperture(aperture)) return;
    m_apertures.write().push_back(aperture);
}

// Writes a getter and a setter for one aperture field. The getter answers FALLBACK for an index
// outside the list: with two apertures, apertureWidth(5) is -1.0. The setter ignores such an index
// and any value that is not finite; int values pass that test because each converts to a finite
// double.
#define TQCV_APERTURE_FIELD(GETTER, SETTER, TYPE, FIELD, FALLBACK) \
    TYPE TqDbBuilding::GETTER(int index) const {                   \
        assertReadEnabled();                                       \
        const Aperture* a = apertureAt(index);                     \
        return a ? a->FIELD : (FALLBACK);                          \
    }                                                              \
    void TqDbBuilding::SETTER(int index, TYPE value) {             \
        assertWriteEnabled();                                      \
        if (!finiteValue(value)) return;                           \
        if (Aperture* a = apertureAt(index)) a->FIELD = value;     \
    }

// The show and line flags are int, which leaves room for -1 as the answer for an index without an
// aperture. The fallback 1 of this field can equally be a stored value, so compare the index with
// apertureCount when the difference matters.
TQCV_APERTURE_FIELD(justAperture, setApertureJust, int, just, 1)
TQCV_APERTURE_FIELD(apertureWidth, setApertureWidth, double, width, -1.0)
TQCV_APERTURE_FIELD(apertureRiskLen, setApertureRiskLen, double, riskLen, -1.0)
TQCV_APERTURE_FIELD(apertureRiskWidht, setApertureRiskWidth, double, riskWidth, -1.0)
TQCV_APERTURE_FIELD(apertureRiskHeight, setApertureRiskHeight, double, riskHeight, -1.0)
TQCV_APERTURE_FIELD(isApertureRisk, setApertureRiskShow, int, riskShow, -1)
TQCV_APERTURE_FIELD(aperturePorchLen, setAperturePorchLen, double, porchLen, -1.0)
TQCV_APERTURE_FIELD(aperturePorchWidht, setAperturePorchWidth, double, porchWidth, -1.0)
TQCV_APERTURE_FIELD(aperturePorchHeight, setAperturePorchHeight, double, porchHeight, -1.0)
TQCV_APERTURE_FIELD(aperturePorchLineWidht, setAperturePorchLineWidht, double, porchLineWidth, -1.0)
TQCV_APERTURE_FIELD(isAperturePorch, setAperturePorchShow, int, porchShow, -1)
TQCV_APERTURE_FIELD(isApertureLine, setApertureLine, int, line, -1)

#undef TQCV_APERTURE_FIELD

ZcCmColor TqDbBuilding::apertureRiskColor(int index) const {
    assertReadEnabled();
    const Aperture* a = apertureAt(index);
    return a ? a->riskColor : ZcCmColor();
}

void TqDbBuilding::setApertureRiskColor(int index, const ZcCmColor& color) {
    assertWriteEnabled();
    if (Aperture* a = apertureAt(index)) a->riskColor = color;
}

ZcCmColor TqDbBuilding::aperturePorchColor(int index) const {
    assertReadEnabled();
    const Aperture* a = apertureAt(index);
    return a ? a->porchColor : ZcCmColor();
}

void TqDbBuilding::setAperturePorchColor(int index, const ZcCmColor& color) {
    assertWriteEnabled();
    if (Aperture* a = apertureAt(index)) a->porchColor = color;
}

// The aperture keeps its place as a parameter on the wall axis, so the point is worked out at each
// call and follows the axis. The origin stands for both a missing aperture and a parameter the
// axis refuses, so it does not prove that an aperture lies there.
ZcGePoint3d TqDbBuilding::apertureInsertPoint(int index) const {
    assertReadEnabled();
    const Aperture* a = apertureAt(index);
    if (!a) return ZcGePoint3d::kOrigin;
    ZcGePoint3d point;
    if (wallAxis()->getPointAtParam(a->param, point) != Zcad::eOk) point = ZcGePoint3d::kOrigin;
    return point;
}

// ---- copying ------------------------------------------------------------------

ZcRxObject* TqDbBuilding::clone() const {
    // The base clone makes the object and the fields are then copied one by one, so a field added
    // to the class should get its line here.
    auto* copy = TqDbBuilding::cast(TqDbCurve::clone());
    if (!copy) return nullptr;
    copy->m_apertures.write() = m_apertures.read();
    // Anything the copy already holds in its cache is its own, so it is deleted before the list is
    // refilled.
    for (void* p : copy->m_explodeCache) delete static_cast<ZcDbEntity*>(p);
    copy->m_explodeCache.removeAll();
    // Each entity is cloned, not shared, because both buildings delete their caches in the end.
    // One that cannot be cloned is left out, so the copy's list can be shorter.
    for (void* p : m_explodeCache)
        if (auto* e = ZcDbEntity::cast(static_cast<ZcDbEntity*>(p)->clone()))
            copy->m_explodeCache.append(e);
    copy->m_houseWidth = m_houseWidth;
    copy->setHouseColor(m_houseColor);
    copy->setHouseType(m_typeBuilding);
    copy->m_houseElevation = m_houseElevation;
    copy->m_justLine = m_justLine;
    // The source's linetype wins over what the type chose.
    copy->m_buildingLinetypeId = m_buildingLinetypeId;
    copy->m_otmostkaColor = m_otmostkaColor;
    copy->m_otmostkaType = m_otmostkaType;
    copy->m_showOtmostka = m_showOtmostka;
    copy->m_otmostkaWidth = m_otmostkaWidth;
    // Same exchange as for the explode cache: the copy's own entities go first, then clones of the
    // source's come in.
    for (void* p : copy->m_porchCache) delete static_cast<ZcDbEntity*>(p);
    copy->m_porchCache.removeAll();
    for (void* p : m_porchCache)
        if (auto* e = ZcDbEntity::cast(static_cast<ZcDbEntity*>(p)->clone()))
            copy->m_porchCache.append(e);
    copy->m_vis3d = m_vis3d;
    copy->m_floorHeight = m_floorHeight;
    copy->m_floorNum = m_floorNum;
    copy->m_drawRoof = m_drawRoof;
    copy->m_roofColor = m_roofColor;
    copy->m_outline.write().copyFrom(&m_outline.read());
    return copy;
}
