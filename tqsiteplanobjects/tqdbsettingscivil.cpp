/*
 * Holds the settings in the plain struct m_v and hands the address of each field, with its key, to
 * the base class, which files them by those keys. The accessors turn a statement type into an
 * index from 0 to 2 of the layer or style array. createDefault fills a new object, and
 * upgradeDefault moves the version of a stored one.
 */
#include "tqsiteplanobjects/tqdbsettingscivil.h"

#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The three arrays here run in step with slots 0 to 2. The keys are filed with the drawing, so a
// changed text would no longer match saved values.
constexpr const wchar_t* kCivilLayerKeys[] = {
    L"LayerNameTableCommonPavement",
    L"LayerNameTableCommonArchitectural",
    L"LayerNameTableCommonLandscape",
};
constexpr const wchar_t* kCivilLayerDefaults[] = {
    L"A_ГЕНПЛАН_ВЕДОМОСТИ_ТРОТУАРЫ_ДОРОЖКИ_И_ПЛОЩАДКИ",
    L"A_ГЕНПЛАН_ВЕДОМОСТИ_МАЛЫЕ_АРХИТЕКТУРНЫЕ_ФОРМЫ",
    L"A_ГЕНПЛАН_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ОЗЕЛЕНЕНИЯ",
};
constexpr const wchar_t* kCivilStyleKeys[] = {
    L"CommonTableStyleCommonPavement",
    L"CommonTableStyleCommonArchitectural",
    L"CommonTableStyleCommonLandscape",
};

// Type 21 gives 21 - 20 = 1, the architectural slot; 19 or 23 gives -1, which callers must test
// before they index.
int civilLayerSlot(TqCv::ObjectType type) {
    return type >= TqCv::kObjectTablePavement && type <= TqCv::kObjectTableLandscape
               ? type - TqCv::kObjectTablePavement
               : -1;
}

int civilStyleSlot(TqCv::StyleType type) {
    return type >= TqCv::kStyleTablePavement && type <= TqCv::kStyleTableLandscape
               ? type - TqCv::kStyleTablePavement
               : -1;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettingsCivil, L"TqDbSettings", 0, L"TqDbSettingsCivil",
                     {TqCv::kModuleName, L"Установки модуля ГЕНПЛАН ", TqCv::kFillerSettings})

TqDbSettingsCivil::TqDbSettingsCivil(ZcDbDatabase*) {
    registerValues();
}

// The base is built anew, not copied, because the registered addresses have to be those of this
// object's own m_v.
TqDbSettingsCivil::TqDbSettingsCivil(const TqDbSettingsCivil& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsCivil& TqDbSettingsCivil::operator=(const TqDbSettingsCivil& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Assigning in place keeps the registered addresses valid, so nothing is registered again.
    m_v = other.m_v;
    return *this;
}

TqDbSettingsCivil::~TqDbSettingsCivil() = default;

// One flag, three layers, three styles and the version make 1 + 3 + 3 + 1 = 8 values, the number
// in kRegisteredValueCount.
void TqDbSettingsCivil::registerValues() {
    registerValue(L"UseStationFormatForDistance", &m_v.useStationFormat);
    for (int i = 0; i < 3; ++i) registerValue(kCivilLayerKeys[i], &m_v.layers[i]);
    for (int i = 0; i < 3; ++i) registerValue(kCivilStyleKeys[i], &m_v.styles[i]);
    registerValue(L"SavedSettingsVersion", &m_v.savedVersion);
}

void TqDbSettingsCivil::createDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    m_v.useStationFormat = 0;
    for (int i = 0; i < 3; ++i) m_v.layers[i] = kCivilLayerDefaults[i];
    // The standard styles are those of the working drawing.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    const TqCvStyleManager& styles = TqCvStyleManager::instance();
    // styleStandard answers null for a style not made yet or when there is no working drawing, and
    // that null is stored as the default.
    for (int i = 0; i < 3; ++i)
        m_v.styles[i] = styles.styleStandard(
            static_cast<TqCv::StyleType>(TqCv::kStyleTablePavement + i), working);
    m_v.savedVersion = kCurrentSettingsVersion;
}

void TqDbSettingsCivil::upgradeDefault(ZcDbDatabase*) {
    // Returns before the write check, so settings already current need no write access. Otherwise
    // only the version moves, for example from 0 to 1; layers and styles keep their values.
    if (m_v.savedVersion == kCurrentSettingsVersion) return;
    assertWriteEnabled();
    m_v.savedVersion = kCurrentSettingsVersion;
}

int TqDbSettingsCivil::useStationFormatForDistance() const {
    assertReadEnabled();
    return m_v.useStationFormat;
}

void TqDbSettingsCivil::setUseStationFormatForDistance(const int& value) {
    if (m_v.useStationFormat == value) return;
    assertWriteEnabled();
    m_v.useStationFormat = value;
}

int TqDbSettingsCivil::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedVersion;
}

CString TqDbSettingsCivil::layerName(TqCv::ObjectType type) const {
    assertReadEnabled();
    const int slot = civilLayerSlot(type);
    // Layer "0" exists in every drawing, so the answer is usable for other types too.
    return slot < 0 ? CString(L"0") : m_v.layers[slot];
}

void TqDbSettingsCivil::setLayerName(TqCv::ObjectType type, const CString& name) {
    const int slot = civilLayerSlot(type);
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.layers[slot] = name;
}

ZcDbObjectId TqDbSettingsCivil::styleId(TqCv::StyleType type) const {
    assertReadEnabled();
    const int slot = civilStyleSlot(type);
    return slot < 0 ? ZcDbObjectId::kNull : m_v.styles[slot];
}

void TqDbSettingsCivil::setStyleId(TqCv::StyleType type, const ZcDbObjectId& id) {
    const int slot = civilStyleSlot(type);
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.styles[slot] = id;
}

// The base's keyed values go first and the version after them; dwgInFields has to read in the same
// order. The closing filerStatus reports a failed write of the version.
Zcad::ErrorStatus TqDbSettingsCivil::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsCivil::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // All data lies in the keyed list; the version only guards newer writers.
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
