/*
 * Holds one drawing's layers and styles for network labels and tables in a single value struct,
 * which copying and assignment transfer whole. Both constructors register the struct's members by
 * name; the base then files them, and this class adds only its version word behind them. Getters
 * and setters by kind or operation code reach their member mostly through shared slot functions,
 * which answer null for a code without one. createDefault fills every value for a new drawing,
 * while upgradeDefault renews only the table part of older contents.
 */
#include "tqnetworkobjects/tqdbsettingsnetwork.h"

#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Indexed by the label kind from settingsLabelKind; the defaults below and Values::labelLayers
// must keep the same order.
constexpr const wchar_t* kSettingsLabelLayerKeys[] = {
    L"LayerNameNetworkLabelType",        L"LayerNameNetworkLabelStation",
    L"LayerNameNetworkLabelVertex",      L"LayerNameNetworkLabelSegment",
    L"LayerNameNetworkLabelPointOn",     L"LayerNameNetworkLabelCase",
    L"LayerNameNetworkLabelIntersection"};
constexpr const wchar_t* kSettingsLabelLayerDefaults[] = {
    L"BP_ПОДПИСИ_ТИП_СЕТИ", L"BP_ПОДПИСИ_ПИКЕТ",         L"BP_ПОДПИСИ_ВЕРШИНА",
    L"BP_ПОДПИСИ_УЧАСТОК",  L"BP_ПОДПИСИ_ТОЧКА_НА_СЕТИ", L"BP_ПОДПИСИ_ФУТЛЯР",
    L"BP_ПОДПИСИ_ПЕРЕСЕЧКА"};
// Starts at the vertex label, so index i here is label kind i + 2: the type and station styles are
// registered under keys of their own.
constexpr const wchar_t* kSettingsLabelStyleKeys[] = {
    L"NetworkLabelStyleVertex", L"NetworkLabelStyleSegment", L"NetworkLabelStylePointOn",
    L"NetworkLabelStyleCase", L"NetworkLabelStyleIntersection"};
constexpr const wchar_t* kSettingsTableLayerEntity = L"BP_ВЕДОМОСТИ_ЭЛЕМЕНТОВ_СЕТИ";
constexpr const wchar_t* kSettingsTableLayerWell = L"BP_ВЕДОМОСТИ_КОЛОДЦЕВ_СЕТИ";

// The label layer and style of an operation code: codes 0-7 go in pairs,
// 8-10 one each, to the seven label kinds.
int settingsLabelKind(int code) {
    if (code < 0 || code > TqNt::kAddLabelIntersection) return -1;
    // Code 5 gives 5 / 2 = 2, the vertex label; code 9 gives 9 - 4 = 5, the case label.
    return code < TqNt::kAddLabelPointOn ? code / 2 : code - 4;
}

// Null when the host has no services object; the lookups below pass that null on to the style
// manager.
ZcDbDatabase* settingsWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The search runs in the working database, not in the one handed to createDefault, so the drawing
// being filled has to be the working one.
ZcDbObjectId settingsStandard(TqNt::StyleType type) {
    return TqNtStyleManager::styleStandard(type, settingsWorkingDatabase());
}

// Network type and station styles are kept among the point-on label styles, so all of them are
// searched by name in that one collection.
ZcDbObjectId settingsPointOnByName(const wchar_t* name) {
    return TqNtStyleManager::styleByName(TqNt::kStyleLabelPointOn, name, settingsWorkingDatabase());
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettingsNetwork, L"TqDbSettings", 0, L"TQDBSETTINGSNETWORK",
                     {TqNt::kModuleName, L"Установки модуля СЕТИ ", TqNt::kFillerTabs})

TqDbSettingsNetwork::TqDbSettingsNetwork(ZcDbDatabase*) {
    registerValues();
}

// The base is built fresh instead of copied, so the addresses registered below lie in this
// object's m_v and not in the other's.
TqDbSettingsNetwork::TqDbSettingsNetwork(const TqDbSettingsNetwork& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsNetwork& TqDbSettingsNetwork::operator=(const TqDbSettingsNetwork& other) {
    assertWriteEnabled();
    // Only the contents change; the registered addresses stay valid, so nothing is registered
    // again.
    if (this != &other) m_v = other.m_v;
    return *this;
}

TqDbSettingsNetwork::~TqDbSettingsNetwork() = default;

// The order drawings were filed in: label layers, the network type and
// station styles, the kind styles, the row station styles, then the tables.
void TqDbSettingsNetwork::registerValues() {
    // The calls below add up to 7 + 2 + 5 + 3 + 4 + 1 = 22, which kRegisteredValueCount has to
    // match.
    for (int i = 0; i < 7; ++i) registerValue(kSettingsLabelLayerKeys[i], &m_v.labelLayers[i]);
    registerValue(L"NetworkLabelStyleType", &m_v.labelStyleType);
    registerValue(L"NetworkLabelStyleStation", &m_v.labelStyleStation);
    for (int i = 0; i < 5; ++i) registerValue(kSettingsLabelStyleKeys[i], &m_v.labelStyles[i]);
    registerValue(L"NetworkLabelStyleStationMulti", &m_v.stationMulti);
    registerValue(L"NetworkLabelStyleStationMultiStart", &m_v.stationMultiStart);
    registerValue(L"NetworkLabelStyleStationMultiEnd", &m_v.stationMultiEnd);
    registerValue(L"LayerNameNetworkTableEntity", &m_v.tableLayerEntity);
    registerValue(L"LayerNameNetworkTableWell", &m_v.tableLayerWell);
    registerValue(L"NetworkTableStyleEntity", &m_v.tableStyleEntity);
    registerValue(L"NetworkTableStyleWell", &m_v.tableStyleWell);
    // Filed like the other values, which is how upgradeDefault learns the state of a drawing that
    // was read.
    registerValue(L"SavedSettingsVersion", &m_v.savedSettingsVersion);
}

// Shared by createDefault and upgradeDefault so that new and upgraded drawings get the same
// tables. The callers make the write check.
void TqDbSettingsNetwork::setDefaultTables() {
    m_v.tableLayerEntity = kSettingsTableLayerEntity;
    m_v.tableLayerWell = kSettingsTableLayerWell;
    m_v.tableStyleEntity = settingsStandard(TqNt::kStyleTableEntity);
    m_v.tableStyleWell = settingsStandard(TqNt::kStyleTableWell);
}

void TqDbSettingsNetwork::createDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    for (int i = 0; i < 7; ++i) m_v.labelLayers[i] = kSettingsLabelLayerDefaults[i];
    m_v.labelStyleType = settingsPointOnByName(TqNtStyleManager::s_strNameNetworkType);
    m_v.labelStyleStation = settingsPointOnByName(TqNtStyleManager::s_strNameStationDouble);
    // Relies on the five label kinds being consecutive: i = 2 asks for kind 33 and fills
    // labelStyles[2], the point-on style.
    for (int i = 0; i < 5; ++i)
        m_v.labelStyles[i] =
            settingsStandard(static_cast<TqNt::StyleType>(TqNt::kStyleLabelVertex + i));
    // In a row of stations the first and inner labels start with the integer style; only the last
    // gets the double one.
    m_v.stationMulti = settingsPointOnByName(TqNtStyleManager::s_strNameStationInteger);
    m_v.stationMultiStart = settingsPointOnByName(TqNtStyleManager::s_strNameStationInteger);
    m_v.stationMultiEnd = settingsPointOnByName(TqNtStyleManager::s_strNameStationDouble);
    setDefaultTables();
    // Marks the contents as current, so a later upgradeDefault returns at once and leaves the
    // user's table choices alone.
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

void TqDbSettingsNetwork::upgradeDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    // Contents at version 2 are left untouched; a stored 0 or 1 goes on and has its table layers
    // and styles overwritten.
    if (m_v.savedSettingsVersion == kCurrentSettingsVersion) return;
    // The table layers and styles came with contents version 2.
    if (m_v.savedSettingsVersion < kCurrentSettingsVersion) setDefaultTables();
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// Answers by object type for tables only; label layers are reached by operation code through
// labelLayerName.
CString TqDbSettingsNetwork::layerName(TqNt::ObjectType type) const {
    assertReadEnabled();
    if (type == TqNt::kObjectTableEntity) return m_v.tableLayerEntity;
    if (type == TqNt::kObjectTableWell) return m_v.tableLayerWell;
    return L"0";
}

// Other object types are ignored without a report to the caller.
void TqDbSettingsNetwork::setLayerName(TqNt::ObjectType type, const CString& name) {
    assertWriteEnabled();
    if (type == TqNt::kObjectTableEntity)
        m_v.tableLayerEntity = name;
    else if (type == TqNt::kObjectTableWell)
        m_v.tableLayerWell = name;
}

// The one place that maps a style kind to its member, used for both reading and writing. Kind 33
// gives 33 - 31 = 2, the third label style.
ZcDbObjectId* TqDbSettingsNetwork::styleSlot(TqNt::StyleType type) {
    if (type >= TqNt::kStyleLabelVertex && type <= TqNt::kStyleLabelIntersection)
        return &m_v.labelStyles[type - TqNt::kStyleLabelVertex];
    if (type == TqNt::kStyleTableEntity) return &m_v.tableStyleEntity;
    if (type == TqNt::kStyleTableWell) return &m_v.tableStyleWell;
    return nullptr;
}

ZcDbObjectId TqDbSettingsNetwork::styleId(TqNt::StyleType type) const {
    assertReadEnabled();
    // The cast only lets the const getter share styleSlot; the member is read, not changed.
    if (const ZcDbObjectId* slot = const_cast<TqDbSettingsNetwork*>(this)->styleSlot(type))
        return *slot;
    // Looked up anew at each call and not stored, so setStyleId has no effect for these kinds.
    return settingsStandard(type);
}

void TqDbSettingsNetwork::setStyleId(TqNt::StyleType type, const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (ZcDbObjectId* slot = styleSlot(type)) *slot = id;
}

CString* TqDbSettingsNetwork::labelLayerSlot(int code) {
    const int kind = settingsLabelKind(code);
    // The negative kind has to be caught before it is used as an index.
    return kind < 0 ? nullptr : &m_v.labelLayers[kind];
}

ZcDbObjectId* TqDbSettingsNetwork::labelStyleSlot(int code) {
    switch (settingsLabelKind(code)) {
        case 0:
            return &m_v.labelStyleType;
        case 1:
            return &m_v.labelStyleStation;
        // Without this case, kind -1 would reach the default branch and index the array at -3.
        case -1:
            return nullptr;
        default:
            // Kinds 2 to 6 fall on indices 0 to 4: code 8 is kind 4 and takes labelStyles[2].
            return &m_v.labelStyles[settingsLabelKind(code) - 2];
    }
}

CString TqDbSettingsNetwork::labelLayerName(TqNt::AddLabelNetworkOperationType code) const {
    const CString* slot = const_cast<TqDbSettingsNetwork*>(this)->labelLayerSlot(code);
    return slot ? *slot : CString();
}

// Paired codes share a slot: a layer set for code 4 is also the answer for code 5.
void TqDbSettingsNetwork::setLabelLayerName(TqNt::AddLabelNetworkOperationType code,
                                            const CString& name) {
    if (CString* slot = labelLayerSlot(code)) *slot = name;
}

ZcDbObjectId TqDbSettingsNetwork::labelStyleId(TqNt::AddLabelNetworkOperationType code) const {
    const ZcDbObjectId* slot = const_cast<TqDbSettingsNetwork*>(this)->labelStyleSlot(code);
    return slot ? *slot : ZcDbObjectId::kNull;
}

void TqDbSettingsNetwork::setLabelStyleId(TqNt::AddLabelNetworkOperationType code,
                                          const ZcDbObjectId& id) {
    if (ZcDbObjectId* slot = labelStyleSlot(code)) *slot = id;
}

// The open check still applies although the answer is constant, so callers need the object open
// for reading.
int TqDbSettingsNetwork::showTooltip(TqNt::ObjectType) const {
    assertReadEnabled();
    return 0;
}

void TqDbSettingsNetwork::setShowTooltip(TqNt::ObjectType, int) {
    assertWriteEnabled();
}

int TqDbSettingsNetwork::newObjectTooltip(TqNt::ObjectType) const {
    assertReadEnabled();
    return 0;
}

void TqDbSettingsNetwork::setNewObjectTooltip(TqNt::ObjectType, int) {
    assertWriteEnabled();
}

int TqDbSettingsNetwork::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

Zcad::ErrorStatus TqDbSettingsNetwork::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Follows the registered values of the base; dwgInFields has to read in the same order.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsNetwork::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The version is checked against the current one but not kept, since no field of this class
    // depends on it.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
