/*
 * Holds the layer and the style for 2D slopes, with a layout number beside them. Its constructors
 * register the three members of m_v with the base, which files them by name, and the getters and
 * setters answer to one object kind and one style kind alone. createDefault fills all three
 * values, taking the style from the working database.
 */
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"

#include "../internal/tqtcsettingsfiling.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_CLASS(TqDbSettingsTopoplan, L"TqDbSettings", 0, L"TqDbSettingsTopoplan",
                     {TqTp::kModuleName, L"Установки топоплана ", TqTp::kFillerTab})

namespace {

// The first letter is the Cyrillic А.
constexpr const wchar_t* kTopoplanSlopeLayer = L"А_2D_ОТКОС";

}  // namespace

TqDbSettingsTopoplan::TqDbSettingsTopoplan(ZcDbDatabase*) {
    registerValues();
}

// The base starts with an empty registry and this object's own members are registered, since the
// registry holds addresses and not values.
TqDbSettingsTopoplan::TqDbSettingsTopoplan(const TqDbSettingsTopoplan& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsTopoplan& TqDbSettingsTopoplan::operator=(const TqDbSettingsTopoplan& other) {
    if (this != &other) m_v = other.m_v;
    return *this;
}

TqDbSettingsTopoplan::~TqDbSettingsTopoplan() = default;

// The keys are the names the values are filed under, so renaming one would leave the value in
// existing drawings unread.
void TqDbSettingsTopoplan::registerValues() {
    registerValue(L"LayerNameSlope2d", &m_v.layerSlope2d);
    registerValue(L"Slope2dStyle", &m_v.slope2dStyle);
    registerValue(L"SavedSettingsVersion", &m_v.savedSettingsVersion);
}

void TqDbSettingsTopoplan::createDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    // A Latin first letter would look the same on screen but name a different layer.
    m_v.layerSlope2d = kTopoplanSlopeLayer;
    m_v.slope2dStyle = TqTcStyleManager().styleStandard(
        TqTc::kStyleSlope2dStyles, zcdbHostApplicationServices()->workingDatabase());
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

void TqDbSettingsTopoplan::upgradeDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    // The first layout is still the current one, so there is nothing to fill in. The test avoids a
    // needless store when the number already matches.
    if (m_v.savedSettingsVersion != kCurrentSettingsVersion)
        m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

CString TqDbSettingsTopoplan::layerName(TqTc::ObjectType type) const {
    assertReadEnabled();
    return type == TqTc::kObjectSlope2d ? m_v.layerSlope2d : CString(L"0");
}

void TqDbSettingsTopoplan::setLayerName(TqTc::ObjectType type, const CString& name) {
    assertWriteEnabled();
    if (type == TqTc::kObjectSlope2d) m_v.layerSlope2d = name;
}

ZcDbObjectId TqDbSettingsTopoplan::styleId(TqTc::StyleType type) const {
    assertReadEnabled();
    return type == TqTc::kStyleSlope2dStyles ? m_v.slope2dStyle : ZcDbObjectId::kNull;
}

void TqDbSettingsTopoplan::setStyleId(TqTc::StyleType type, const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (type == TqTc::kStyleSlope2dStyles) m_v.slope2dStyle = id;
}

int TqDbSettingsTopoplan::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

Zcad::ErrorStatus TqDbSettingsTopoplan::dwgOutFields(ZcDbDwgFiler* filer) const {
    return tqtcsettings::writeWithVersion(*this, filer, kCurrentVersionNumber);
}

Zcad::ErrorStatus TqDbSettingsTopoplan::dwgInFields(ZcDbDwgFiler* filer) {
    return tqtcsettings::readWithVersion(*this, filer, kCurrentVersionNumber);
}
