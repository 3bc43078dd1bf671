/*
 * Keeps a block of 2D slope settings and four display components under one style that slopes refer
 * to. The accessors check the open mode, then read or change that block; checked values go through
 * the block's own setters. A setter does not touch the slopes: referenceUpdate() makes them
 * evaluate again and redraws them. The copy constructor, clone() and copyFrom() share operator= as
 * their one copying path. Filing puts the base part first, then a version number, then the block,
 * and reading follows the same order.
 */
#include "tqtopoplanobjects/tqdbslope2dstyle.h"

#include "tqbase/tqbsfiling.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/rx/zrxabort.h"

// The parent named here has to stay the base class the header derives from, because the cast() in
// copyFrom() follows the registered class tree.
TQBS_DEFINE_RX_CLASS(TqDbSlope2dStyle, L"TqDbObjectStyle", 0, L"TQDBSLOPE2DSTYLE",
                     {TqTp::kModuleName, L"Стиль 2D откоса", TqTp::kFillerTab})

namespace {

// The plan components, in their places.
constexpr const wchar_t* kSlopeStyleComponentNames[] = {L"Бровка", L"Подошва", L"Короткие штрихи",
                                                        L"Длинные штрихи"};
// The host's name of the continuous linetype.
constexpr const wchar_t* kSlopeStyleContinuous = L"Continuous";

// The name of a linetype record; `name` unchanged when it cannot be read.
void slopeStyleLinetypeName(const ZcDbObjectId& id, CString& name) {
    ZcDbLinetypeTableRecord* record = nullptr;
    // A null or erased id fails to open, and since nothing was opened there is nothing to close on
    // this path.
    if (zcdbOpenObject(record, id, ZcDb::kForRead) != Zcad::eOk) return;
    const ZCHAR* text = nullptr;
    // The text belongs to the record, so it is copied into the CString before close() gives the
    // record up.
    if (record->getName(text) == Zcad::eOk && text) name = text;
    record->close();
}

}  // namespace

TqDbSlope2dStyle::TqDbSlope2dStyle()
    : m_settings(TqDbSlope2dSettings::styleDefaults()),
      m_linetypeUpName(kSlopeStyleContinuous),
      m_linetypeDownName(kSlopeStyleContinuous) {
    // The order of appending fixes the index by which displayStyle2dAt() finds a component, so it
    // must match the Component enum: L"Подошва" is appended second and lands at 1, which is
    // kBottomBorder. Reordering the names alone would swap the looks of the lines.
    for (const wchar_t* name : kSlopeStyleComponentNames)
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, true, false));
}

// No components are appended here, unlike in the default constructor; the base assignment inside
// operator= brings them over from the other style.
TqDbSlope2dStyle::TqDbSlope2dStyle(const TqDbSlope2dStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbSlope2dStyle& TqDbSlope2dStyle::operator=(const TqDbSlope2dStyle& other) {
    // Self-assignment leaves before the write check, so it also passes on a style open only for
    // read.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_settings = other.settings();
    // The names are looked up through the ids just copied, so the block has to be assigned before
    // these two calls.
    slopeStyleLinetypeName(m_settings.linetypeUp, m_linetypeUpName);
    slopeStyleLinetypeName(m_settings.linetypeDown, m_linetypeDownName);
    return *this;
}

TqDbSlope2dStyle::~TqDbSlope2dStyle() = default;

ZcRxObject* TqDbSlope2dStyle::clone() const {
    // The caller owns the new object, which is not in a database until the caller adds it.
    return new TqDbSlope2dStyle(*this);
}

Zcad::ErrorStatus TqDbSlope2dStyle::copyFrom(const ZcRxObject* other) {
    // cast() gives null for a null pointer as well as for an unrelated class, so both end in
    // eInvalidInput. An object of a derived class passes, and only its part known to this class is
    // copied.
    const TqDbSlope2dStyle* style = TqDbSlope2dStyle::cast(other);
    if (!style) {
        zcrx_abort(L"Class mismatch");
        return Zcad::eInvalidInput;
    }
    *this = *style;
    return Zcad::eOk;
}

// The style itself is only read here; the changes are made in the entities that refer to it.
void TqDbSlope2dStyle::referenceUpdate() const {
    assertReadEnabled();
    ZcDbObjectIdArray users;
    referenceEntityGetArray(users);
    for (const ZcDbObjectId& id : users) {
        {
            // The inner block ends the pointer's life, and so closes the slope, before
            // zcdbEntUpd() below asks for the redraw. A referencing entity of another class, or
            // one that cannot be opened for write, fails the status test, skips the evaluation and
            // still goes on to the redraw.
            ZcDbObjectPointer<TqDbSlope2d> slope(id, ZcDb::kForWrite);
            if (slope.openStatus() == Zcad::eOk) {
                slope->evaluateSlope();
                slope->recordGraphicsModified(true);
            }
        }
        ads_name name;
        if (zcdbGetZdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
    }
    // Called once after the loop, so many referencing entities cost one display refresh.
    zcedUpdateDisplay();
}

TqRsDisplayStyle* TqDbSlope2dStyle::displayAt(ZcGiWorldDraw* draw, Component component) const {
    assertReadEnabled();
    // The count is compared with the component's index, so the fallback works for a partial 3D set
    // too: with two 3D components, kBottomBorder (1) uses its 3D one, while kShortTouches (2)
    // falls back to the plan one.
    if (isView2D(draw) || component >= displayStyle3dCount()) return displayStyle2dAt(component);
    return displayStyle3dAt(component);
}

// These four getters take no view and give the plan component whatever is being drawn; drawing
// code that must follow the view uses the display...(draw) getters below.
TqRsDisplayStyle* TqDbSlope2dStyle::display2dUpperBorder() const {
    return displayStyle2dAt(kUpperBorder);
}
TqRsDisplayStyle* TqDbSlope2dStyle::display2dBottomBorder() const {
    return displayStyle2dAt(kBottomBorder);
}
TqRsDisplayStyle* TqDbSlope2dStyle::display2dShortTouches() const {
    return displayStyle2dAt(kShortTouches);
}
TqRsDisplayStyle* TqDbSlope2dStyle::display2dLongTouches() const {
    return displayStyle2dAt(kLongTouches);
}
TqRsDisplayStyle* TqDbSlope2dStyle::displayUpperBorder(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kUpperBorder);
}
TqRsDisplayStyle* TqDbSlope2dStyle::displayBottomBorder(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kBottomBorder);
}
TqRsDisplayStyle* TqDbSlope2dStyle::displayShortTouches(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kShortTouches);
}
TqRsDisplayStyle* TqDbSlope2dStyle::displayLongTouches(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kLongTouches);
}

// LARGEST travels to setEnumeration() with the value, so a new enumerator means looking at its row
// below as well. The write check comes before the value check, so a style not open for write fails
// there even when the value would be refused.
#define TQTP_STYLE_ENUM_ACCESSORS(TYPE, GETTER, SETTER, FIELD, LARGEST)               \
    TqDbSlope2d::TYPE TqDbSlope2dStyle::GETTER() const {                              \
        assertReadEnabled();                                                          \
        return static_cast<TqDbSlope2d::TYPE>(m_settings.FIELD);                      \
    }                                                                                 \
    Zcad::ErrorStatus TqDbSlope2dStyle::SETTER(TqDbSlope2d::TYPE value) {             \
        assertWriteEnabled();                                                         \
        return TqDbSlope2dSettings::setEnumeration(m_settings.FIELD, value, LARGEST); \
    }

// The getter and the field share a name in these rows, but they are separate macro arguments: one
// names the method, the other the member of m_settings.
TQTP_STYLE_ENUM_ACCESSORS(SlopeType, slopeType, setSlopeType, slopeType, 3)
TQTP_STYLE_ENUM_ACCESSORS(BuildMethod, buildMethod, setBuildMethod, buildMethod, 1)
TQTP_STYLE_ENUM_ACCESSORS(ShadeDirection, shadeDirection, setShadeDirection, shadeDirection, 1)
TQTP_STYLE_ENUM_ACCESSORS(ShadeDeadMethod, shadeDeadMethod, setShadeDeadMethod, shadeDeadMethod, 2)
TQTP_STYLE_ENUM_ACCESSORS(PercentMethod, percentMethodLong, setPercentMethodLong, percentMethodLong,
                          3)
TQTP_STYLE_ENUM_ACCESSORS(PercentMethod, percentMethodShort, setPercentMethodShort,
                          percentMethodShort, 3)
#undef TQTP_STYLE_ENUM_ACCESSORS

#define TQTP_STYLE_WEIGHT_ACCESSORS(GETTER, SETTER, FIELD)                   \
    ZcDb::LineWeight TqDbSlope2dStyle::GETTER() const {                      \
        assertReadEnabled();                                                 \
        return m_settings.FIELD;                                             \
    }                                                                        \
    Zcad::ErrorStatus TqDbSlope2dStyle::SETTER(ZcDb::LineWeight weight) {    \
        assertWriteEnabled();                                                \
        return TqDbSlope2dSettings::setLineWeight(m_settings.FIELD, weight); \
    }

TQTP_STYLE_WEIGHT_ACCESSORS(lineWeightUp, setLineWeightUp, lineWeightUp)
TQTP_STYLE_WEIGHT_ACCESSORS(lineWeightDown, setLineWeightDown, lineWeightDown)
TQTP_STYLE_WEIGHT_ACCESSORS(lineWeightLong, setLineWeightLong, lineWeightLong)
TQTP_STYLE_WEIGHT_ACCESSORS(lineWeightShort, setLineWeightShort, lineWeightShort)
#undef TQTP_STYLE_WEIGHT_ACCESSORS

double TqDbSlope2dStyle::stepShading() const {
    assertReadEnabled();
    return m_settings.stepShading;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setStepShading(double step) {
    assertWriteEnabled();
    return m_settings.setStepShading(step);
}
double TqDbSlope2dStyle::lengthLong() const {
    assertReadEnabled();
    return m_settings.lengthLong;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLengthLong(double length) {
    assertWriteEnabled();
    // Stored as given, with the lower limit applied when strokes are laid by vertices:
    // buildByVertices() uses max(length, 1.0) times the scale, so 0.4 draws as 1.0 and 5.0 stays
    // 5.0.
    m_settings.lengthLong = length;
    return Zcad::eOk;
}
double TqDbSlope2dStyle::lengthShort() const {
    assertReadEnabled();
    return m_settings.lengthShort;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLengthShort(double length) {
    assertWriteEnabled();
    // Also stored as given. In buildByVertices() a reinforced slope raises it to at least 1.0,
    // while the unreinforced and mining bench types use it unchanged, so 0.4 gives different
    // strokes by slope type.
    m_settings.lengthShort = length;
    return Zcad::eOk;
}
ZcDbObjectId TqDbSlope2dStyle::linetypeUp() const {
    assertReadEnabled();
    return m_settings.linetypeUp;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLinetypeUp(ZcDbObjectId id) {
    assertWriteEnabled();
    // The id is taken without opening the record; the overload below takes a name instead and
    // returns the status of its lookup.
    m_settings.linetypeUp = id;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLinetypeUp(const wchar_t* name) {
    assertWriteEnabled();
    return TqDbSlope2dSettings::setLinetype(m_settings.linetypeUp, name);
}
ZcDbObjectId TqDbSlope2dStyle::linetypeDown() const {
    assertReadEnabled();
    return m_settings.linetypeDown;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLinetypeDown(ZcDbObjectId id) {
    assertWriteEnabled();
    m_settings.linetypeDown = id;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSlope2dStyle::setLinetypeDown(const wchar_t* name) {
    assertWriteEnabled();
    return TqDbSlope2dSettings::setLinetype(m_settings.linetypeDown, name);
}
int TqDbSlope2dStyle::backgroundFill() const {
    assertReadEnabled();
    return m_settings.backgroundFill;
}
void TqDbSlope2dStyle::setBackgroundFill(int fill) {
    assertWriteEnabled();
    // No status comes back, so a caller that must know which value the block kept has to read
    // backgroundFill() afterwards.
    m_settings.setBackgroundFill(fill);
}
double TqDbSlope2dStyle::weedAngle() const {
    assertReadEnabled();
    return m_settings.weedAngle;
}
void TqDbSlope2dStyle::setWeedAngle(const double& angle) {
    assertWriteEnabled();
    m_settings.setWeedAngle(angle);
}
const TqDbSlope2dSettings& TqDbSlope2dStyle::settings() const {
    assertReadEnabled();
    // This is a reference to the live block, not a copy: it shows later setter calls and must not
    // be used after the style is gone.
    return m_settings;
}
CString TqDbSlope2dStyle::linetypeUpName() const {
    assertReadEnabled();
    return m_linetypeUpName;
}
CString TqDbSlope2dStyle::linetypeDownName() const {
    assertReadEnabled();
    return m_linetypeDownName;
}

Zcad::ErrorStatus TqDbSlope2dStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version stands between the base part and the block, and dwgInFields() expects it exactly
    // there.
    filer->writeUInt32(kCurrentVersionNumber);
    m_settings.dwgOutFields(filer);
    // The results of the writes are not checked one by one; the filer's status after the last of
    // them is what the caller gets.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSlope2dStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A failed version read returns before the block is touched, so m_settings keeps its former
    // values. The version is not handed on to the block, so a layout that depends on this number
    // would have to be told apart here.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return m_settings.dwgInFields(filer);
}
