/*
 * Holds the two hatches by which a soil class is shown, one for the main soil and one for
 * inclusions, as plain values behind getters and setters that check the object is open for read or
 * for write. A setter stores its value as given and does not call referenceUpdate, which is the
 * separate step that redraws the views. Filing puts the base part first, then a version number,
 * then the fields in one fixed order, so dwgOutFields and dwgInFields have to be changed together.
 */
#include "tqgeologyobjects/tqdbgeologyclassground.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyClassGround, L"TqDbStyleObject", 0, L"TQDBGEOLOGYCLASSGROUND",
                     {TqGo::kModuleName, L"Класс грунта", TqGo::kFillerTabsBlank})

namespace {
// The host's solid fill and the colour both hatches start with.
constexpr const wchar_t* kGroundSolidPattern = L"SOLID";
constexpr std::int16_t kGroundDefaultColorIndex = 7;
}  // namespace

TqDbGeologyClassGround::TqDbGeologyClassGround()
    : m_hatchMainName(kGroundSolidPattern), m_hatchIncludeName(kGroundSolidPattern) {
    m_colorMain.setColorIndex(kGroundDefaultColorIndex);
    m_colorInclude.setColorIndex(kGroundDefaultColorIndex);
}

// The base is default constructed here because the assignment copies the base part along with the
// fields.
TqDbGeologyClassGround::TqDbGeologyClassGround(const TqDbGeologyClassGround& other)
    : TqDbStyleObject() {
    *this = other;
}

TqDbGeologyClassGround& TqDbGeologyClassGround::operator=(const TqDbGeologyClassGround& other) {
    // Checked ahead of the self test, so even assigning the object to itself needs it open for
    // write. A field added to the class has to be added to this list too, or copies lose it.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_hatchMainName = other.m_hatchMainName;
    m_hatchMainAngle = other.m_hatchMainAngle;
    m_hatchMainScale = other.m_hatchMainScale;
    m_colorMain = other.m_colorMain;
    m_hatchIncludeName = other.m_hatchIncludeName;
    m_hatchIncludeAngle = other.m_hatchIncludeAngle;
    m_hatchIncludeScale = other.m_hatchIncludeScale;
    m_colorInclude = other.m_colorInclude;
    return *this;
}

TqDbGeologyClassGround::~TqDbGeologyClassGround() = default;

CString TqDbGeologyClassGround::hatchMainName() const {
    assertReadEnabled();
    return m_hatchMainName;
}

void TqDbGeologyClassGround::setHatchMainName(const CString& name) {
    assertWriteEnabled();
    m_hatchMainName = name;
}

double TqDbGeologyClassGround::hatchMainAngle() const {
    assertReadEnabled();
    return m_hatchMainAngle;
}

void TqDbGeologyClassGround::setHatchMainAngle(double angle) {
    assertWriteEnabled();
    m_hatchMainAngle = angle;
}

double TqDbGeologyClassGround::hatchMainScale() const {
    assertReadEnabled();
    return m_hatchMainScale;
}

void TqDbGeologyClassGround::setHatchMainScale(double scale) {
    assertWriteEnabled();
    m_hatchMainScale = scale;
}

ZcCmColor TqDbGeologyClassGround::colorMain() const {
    assertReadEnabled();
    return m_colorMain;
}

void TqDbGeologyClassGround::setColorMain(const ZcCmColor& color) {
    assertWriteEnabled();
    m_colorMain = color;
}

CString TqDbGeologyClassGround::hatchIncludeName() const {
    assertReadEnabled();
    return m_hatchIncludeName;
}

void TqDbGeologyClassGround::setHatchIncludeName(const CString& name) {
    assertWriteEnabled();
    m_hatchIncludeName = name;
}

double TqDbGeologyClassGround::hatchIncludeAngle() const {
    assertReadEnabled();
    return m_hatchIncludeAngle;
}

void TqDbGeologyClassGround::setHatchIncludeAngle(double angle) {
    assertWriteEnabled();
    m_hatchIncludeAngle = angle;
}

double TqDbGeologyClassGround::hatchIncludeScale() const {
    assertReadEnabled();
    return m_hatchIncludeScale;
}

void TqDbGeologyClassGround::setHatchIncludeScale(double scale) {
    assertWriteEnabled();
    m_hatchIncludeScale = scale;
}

ZcCmColor TqDbGeologyClassGround::colorInclude() const {
    assertReadEnabled();
    return m_colorInclude;
}

void TqDbGeologyClassGround::setColorInclude(const ZcCmColor& color) {
    assertWriteEnabled();
    m_colorInclude = color;
}

// Without a counted reference nothing is redrawn. Otherwise the column views are named before the
// sections, and only objects of this class's own database are asked for.
void TqDbGeologyClassGround::referenceUpdate() const {
    if (referenceCount() <= 0) return;
    tqgoUpdateObjects({TqGo::kObjectBoreholeView, TqGo::kObjectSection}, database());
}

// The item writes are not checked one by one; the filer's status at the end answers for them all.
// The main hatch goes out before the inclusion hatch, each as name, angle, scale and colour.
Zcad::ErrorStatus TqDbGeologyClassGround::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    tqgo::writeText(filer, m_hatchMainName);
    filer->writeItem(m_hatchMainAngle);
    filer->writeItem(m_hatchMainScale);
    m_colorMain.dwgOut(filer);
    tqgo::writeText(filer, m_hatchIncludeName);
    filer->writeItem(m_hatchIncludeAngle);
    filer->writeItem(m_hatchIncludeScale);
    m_colorInclude.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyClassGround::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Reads the fields in exactly the order dwgOutFields writes them, since nothing in the stream
    // marks which is which. With another version that tqbsReadVersion lets through, the fields
    // keep the values they had.
    if (version == 1) {
        tqgo::readText(filer, m_hatchMainName);
        filer->readItem(&m_hatchMainAngle);
        filer->readItem(&m_hatchMainScale);
        m_colorMain.dwgIn(filer);
        tqgo::readText(filer, m_hatchIncludeName);
        filer->readItem(&m_hatchIncludeAngle);
        filer->readItem(&m_hatchIncludeScale);
        m_colorInclude.dwgIn(filer);
    }
    return filer->filerStatus();
}
