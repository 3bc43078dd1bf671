/*
 * Keeps the default styles, snap settings, fault styles and entity captions for profiles and views
 * as named values of a settings object. The values live in one struct, m_v, and each constructor
 * ties their string keys to the addresses of that struct's members through registerValue.
 * createDefault fills m_v with standard styles looked up in a database, while upgradeDefault fills
 * just the groups added since the saved settings version. Typed getters and setters then reach the
 * same members, finding a style by searching the key table for its type. Filing goes through the
 * base class first and adds a version number.
 */
#include "tqprofileobjects/tqdbsettingsprofile.h"

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Keys 1-22 with the style type each holds, in registration order.
struct SettingsProfileStyleKey {
    const wchar_t* key;
    TqPf::StyleType type;
};
// An entry's position here is also its index in m_v.styles, so inserting or moving a row shifts
// the slots, and kSettingsProfileTableKeys must be changed to match.
constexpr SettingsProfileStyleKey kSettingsProfileStyleKeys[] = {
    {L"ProfileObjectStyle", TqPf::kStyleProfile},
    {L"ProfileLabelSet", TqPf::kStyleProfileLabelSet},
    {L"ProfileLabelStyleStation", TqPf::kStyleLabelStation},
    {L"ProfileLabelStylePVI", TqPf::kStyleLabelPVI},
    {L"ProfileLabelStyleTangent", TqPf::kStyleLabelTangent},
    {L"ProfileLabelStyleCurve", TqPf::kStyleLabelCurve},
    {L"ProfileLabelStyleHGP", TqPf::kStyleLabelHGP},
    {L"ProfileLabelStyleVGP", TqPf::kStyleLabelVGP},
    {L"ProfileLabelStyleStationData", TqPf::kStyleLabelStationData},
    {L"ProfileStationDataSet", TqPf::kStyleStationDataSet},
    {L"ProfileTableStyleElevation", TqPf::kStyleTableElevation},
    {L"ProfileTableStyleEntity", TqPf::kStyleTableEntity},
    {L"ProfileTableStyleStationData", TqPf::kStyleTableStationData},
    {L"ViewObjectStyle", TqPf::kStyleView},
    {L"ViewLabelStyleStationElevation", TqPf::kStyleViewLabelStationElevation},
    {L"ViewLabelStyleDepth", TqPf::kStyleViewLabelDepth},
    {L"ViewBandSet", TqPf::kStyleBandSet},
    {L"ViewBandStyleProfile", TqPf::kStyleBandProfile},
    {L"ViewBandStyleVG", TqPf::kStyleBandVG},
    {L"ViewBandStyleHG", TqPf::kStyleBandHG},
    {L"ViewBandStyleSD", TqPf::kStyleBandSD},
    {L"ViewBandStyleError", TqPf::kStyleBandError},
};
// The loops over this table run to kStyleKeyCount, so a row added without raising that constant
// must stop the build.
static_assert(std::size(kSettingsProfileStyleKeys) == TqDbSettingsProfile::kStyleKeyCount);

// The positions of the three table styles among the keys above.
constexpr int kSettingsProfileTableKeys[] = {10, 11, 12};

// Start, middle, end: the same order as faultStyles[0], [1] and [2] in the accessors below.
constexpr const wchar_t* kSettingsProfileFaultKeys[] = {L"ViewStartFaultStyle",
                                                        L"ViewMidFaultStyle", L"ViewEndFaultStyle"};
// Keys and texts are parallel arrays, and the caption accessors use the entity type itself as the
// index. Type value 2, for example, reaches the ProfileEntityCurveParabolic entry, so both arrays
// must follow the numbering of the enum.
constexpr const wchar_t* kSettingsProfileCaptionKeys[] = {
    L"ProfileEntityTangent", L"ProfileEntityCurveCircular", L"ProfileEntityCurveParabolic",
    L"ProfileEntityCurveAsymmetric"};
constexpr const wchar_t* kSettingsProfileCaptions[] = {
    L"Прямая", L"Круговая кривая", L"Параболическая кривая", L"Асимметричная парабола"};

// Linear search that returns the first row with this type, or -1 when the table has none.
// kStyleTableEntity, for example, gives 11. Callers must test for -1 before indexing m_v.styles.
int settingsProfileStyleSlot(TqPf::StyleType type) {
    for (int i = 0; i < TqDbSettingsProfile::kStyleKeyCount; ++i)
        if (kSettingsProfileStyleKeys[i].type == type) return i;
    return -1;
}

// The standard style of the kind; a drawing without it (or without the
// tree) leaves the key null rather than ending the host.
ZcDbObjectId settingsProfileStandard(TqPf::StyleType type, ZcDbDatabase* database) {
    return TqPfStyleManager::styleStandardIfAny(type, database);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettingsProfile, L"TqDbSettings", 0, L"TQDBSETTINGSPROFILE",
                     {TqPf::kModuleName, L"Установки профиля ", TqPf::kFillerTabs})

TqDbSettingsProfile::TqDbSettingsProfile(ZcDbDatabase*) {
    registerValues();
}

// The base is default-constructed rather than copied, and the keys are registered anew, so that
// they point into this object's m_v and not into that of the source.
TqDbSettingsProfile::TqDbSettingsProfile(const TqDbSettingsProfile& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsProfile& TqDbSettingsProfile::operator=(const TqDbSettingsProfile& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Copying the values is enough here: the addresses registered by the constructor stay the
    // same, so the keys see the new values at once.
    m_v = other.m_v;
    return *this;
}

TqDbSettingsProfile::~TqDbSettingsProfile() = default;

// Registration passes addresses of m_v members, so m_v must stay in place for the life of the
// object. The key strings identify the values, so a renamed key no longer names the same value.
void TqDbSettingsProfile::registerValues() {
    for (int i = 0; i < kStyleKeyCount; ++i)
        registerValue(kSettingsProfileStyleKeys[i].key, &m_v.styles[i]);
    registerValue(L"ViewLabelStyleSEOnProfile", &m_v.labelStyleSEOnProfile);
    registerValue(L"ViewMarkerStyleSE", &m_v.markerStyleSE);
    registerValue(L"ViewMarkerStyleSEOnProfile", &m_v.markerStyleSEOnProfile);
    registerValue(L"UseStationSnap", &m_v.useStationSnap);
    registerValue(L"StationSnapStep", &m_v.stationSnapStep);
    registerValue(L"UseElevationSnap", &m_v.useElevationSnap);
    registerValue(L"ElevationSnapStep", &m_v.elevationSnapStep);
    for (int i = 0; i < 3; ++i) registerValue(kSettingsProfileFaultKeys[i], &m_v.faultStyles[i]);
    for (int i = 0; i < kCaptionCount; ++i)
        registerValue(kSettingsProfileCaptionKeys[i], &m_v.captions[i]);
    registerValue(L"ProfileSavedSettingsVersion", &m_v.savedSettingsVersion);
}

// The three fault styles start as the standard view style, the same type that the ViewObjectStyle
// key holds. Like the other setDefault helpers, this one asserts no write access itself;
// createDefault and upgradeDefault do so before calling it.
void TqDbSettingsProfile::setDefaultFaultStyles(ZcDbDatabase* database) {
    for (ZcDbObjectId& id : m_v.faultStyles)
        id = settingsProfileStandard(TqPf::kStyleView, database);
}

void TqDbSettingsProfile::setDefaultSE(ZcDbDatabase* database) {
    m_v.labelStyleSEOnProfile =
        settingsProfileStandard(TqPf::kStyleViewLabelStationElevation, database);
    // The two marker styles have no standard to look up and start as null ids, so readers must
    // accept null.
    m_v.markerStyleSE = ZcDbObjectId::kNull;
    m_v.markerStyleSEOnProfile = ZcDbObjectId::kNull;
}

void TqDbSettingsProfile::setDefaultTables(ZcDbDatabase* database) {
    for (int slot : kSettingsProfileTableKeys)
        m_v.styles[slot] = settingsProfileStandard(kSettingsProfileStyleKeys[slot].type, database);
}

void TqDbSettingsProfile::setDefaultCaptions() {
    for (int i = 0; i < kCaptionCount; ++i) m_v.captions[i] = kSettingsProfileCaptions[i];
}

// Overwrites the current values, including styles the user has chosen. The table styles need no
// separate call because the loop over the keys already covers slots 10 to 12.
void TqDbSettingsProfile::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    for (int i = 0; i < kStyleKeyCount; ++i)
        m_v.styles[i] = settingsProfileStandard(kSettingsProfileStyleKeys[i].type, database);
    setDefaultFaultStyles(database);
    setDefaultSE(database);
    m_v.stationSnapStep = 1.0;
    m_v.elevationSnapStep = 1.0;
    m_v.useStationSnap = 0;
    m_v.useElevationSnap = 0;
    setDefaultCaptions();
    // Marks the values as current, so that a later upgradeDefault returns without replacing them.
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// The steps are cumulative and each tests the number read at the start. With 1 saved, the fault
// styles are kept, while the station-elevation label, markers, table styles and captions are
// reset; with 2 saved, only the table styles and captions are. A new group of values needs a
// further step here and a higher kCurrentSettingsVersion.
void TqDbSettingsProfile::upgradeDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    const int saved = m_v.savedSettingsVersion;
    if (saved == kCurrentSettingsVersion) return;
    if (saved < 1) setDefaultFaultStyles(database);
    if (saved < 2) setDefaultSE(database);
    if (saved < 3) {
        setDefaultTables(database);
        setDefaultCaptions();
    }
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

ZcDbObjectId TqDbSettingsProfile::styleId(TqPf::StyleType type) const {
    assertReadEnabled();
    const int slot = settingsProfileStyleSlot(type);
    // A type without a key gives a null id, which looks the same as a key whose style is not set.
    return slot < 0 ? ZcDbObjectId::kNull : m_v.styles[slot];
}

void TqDbSettingsProfile::setStyleId(TqPf::StyleType type, const ZcDbObjectId& id) {
    const int slot = settingsProfileStyleSlot(type);
    // An unknown type is ignored before write access is asserted, so such a call leaves the object
    // untouched.
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.styles[slot] = id;
}

// Generates a getter and setter pair over one m_v member. PARAM is separate from TYPE so that ids
// can be passed by reference but returned by value. The setters store the value as given, with no
// range check on the snap steps.
#define TQPF_SETTINGS_VALUE(TYPE, PARAM, NAME, SETTER, MEMBER) \
    TYPE TqDbSettingsProfile::NAME() const {                   \
        assertReadEnabled();                                   \
        return m_v.MEMBER;                                     \
    }                                                          \
    void TqDbSettingsProfile::SETTER(PARAM value) {            \
        assertWriteEnabled();                                  \
        m_v.MEMBER = value;                                    \
    }
TQPF_SETTINGS_VALUE(int, int, useStationSnap, setUseStationSnap, useStationSnap)
TQPF_SETTINGS_VALUE(double, double, stationSnapStep, setStationSnapStep, stationSnapStep)
TQPF_SETTINGS_VALUE(int, int, useElevationSnap, setUseElevationSnap, useElevationSnap)
TQPF_SETTINGS_VALUE(double, double, elevationSnapStep, setElevationSnapStep, elevationSnapStep)
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, startFaultStyleId, setStartFaultStyleId,
                    faultStyles[0])
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, midFaultStyleId, setMidFaultStyleId,
                    faultStyles[1])
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, endFaultStyleId, setEndFaultStyleId,
                    faultStyles[2])
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, viewLabelStyleSEOnProfile,
                    setViewLabelStyleSEOnProfile, labelStyleSEOnProfile)
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, viewMarkerStyleSE, setViewMarkerStyleSE,
                    markerStyleSE)
TQPF_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, viewMarkerStyleSEOnProfile,
                    setViewMarkerStyleSEOnProfile, markerStyleSEOnProfile)
#undef TQPF_SETTINGS_VALUE

CString TqDbSettingsProfile::profileEntityTypeCaption(TqPf::ProfileEntityType type) const {
    assertReadEnabled();
    // The type is checked against 0 to kCaptionCount - 1 before it serves as an index; outside
    // that range the caption is empty.
    return type >= 0 && type < kCaptionCount ? m_v.captions[type] : CString();
}

void TqDbSettingsProfile::setProfileEntityTypeCaption(TqPf::ProfileEntityType type,
                                                      const CString& caption) {
    if (type < 0 || type >= kCaptionCount) return;
    assertWriteEnabled();
    m_v.captions[type] = caption;
}

int TqDbSettingsProfile::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

Zcad::ErrorStatus TqDbSettingsProfile::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // This is the version of the filed layout, separate from savedSettingsVersion, which tells
    // upgradeDefault how old the values are.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsProfile::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Reads in the order dwgOutFields writes: base part, then version. A failure in the base
    // returns at once, since the version could not be found at the right position after it.
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
