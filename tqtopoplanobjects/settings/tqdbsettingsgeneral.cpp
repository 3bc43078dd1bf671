/*
 * Keeps the layer and the style that each kind of general label and table takes, and serves them
 * by kind. The constant arrays at the top tie a kind to its filing key, its default and its slot
 * in m_v by array index alone. layerSlot and styleSlot turn a kind into a pointer into m_v, and
 * the getters and setters that take a kind go through them. The constructors hand the addresses of
 * m_v's members to the base, which files them under their keys. createDefault fills the values for
 * a new drawing, and upgradeDefault adds what an older stored layout lacks.
 */
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"

#include "../internal/tqtcsettingsfiling.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_CLASS(TqDbSettingsGeneral, L"TqDbSettings", 0, L"TqDbSettingsGeneral",
                     {TqTp::kModuleName, L"Установки общих объектов ", TqTp::kFillerTab})

namespace {

// Kinds 11-13; the layer names begin with a Latin A.
constexpr const wchar_t* kGeneralLabelLayerKeys[] = {L"LayerNameGeneralLabelNote",
                                                     L"LayerNameGeneralLabelTwoPoints",
                                                     L"LayerNameGeneralLabelEntity"};
// Matched by index with the keys above and with m_v.labelLayers, where the index is the kind less
// kObjectGeneralLabelNote: kind 13 gives 13 - 11 = 2, the entity label's layer. A new label kind
// has to extend all three at the same position.
constexpr const wchar_t* kGeneralLabelLayerDefaults[] = {
    L"A_ОБЩИЕ_ПОДПИСИ_ЗАМЕТКА", L"A_ОБЩИЕ_ПОДПИСИ_ДВЕ_ТОЧКИ", L"A_ОБЩИЕ_ПОДПИСИ_ОБЪЕКТ"};

// Kinds 21 and 31-36.
constexpr const wchar_t* kGeneralLabelStyleKeys[] = {
    L"GeneralObjectStyleMarker",      L"GeneralLabelStyleNote",
    L"GeneralLabelStyleTwoPoints",    L"GeneralLabelStyleEntityTangent",
    L"GeneralLabelStyleEntityCurve",  L"GeneralLabelStyleEntitySO",
    L"GeneralLabelStyleEntityPointOn"};
// Same order as the keys above. styleSlot searches this array and uses the position found as the
// index into m_v.labelStyles, so swapping two entries here alone would file a style under another
// kind's key.
constexpr TqTc::StyleType kGeneralLabelStyleTypes[] = {
    TqTc::kStyleGeneralMarker,         TqTc::kStyleGeneralLabelNote,
    TqTc::kStyleGeneralLabelTwoPoints, TqTc::kStyleGeneralLabelTangent,
    TqTc::kStyleGeneralLabelCurve,     TqTc::kStyleGeneralLabelSO,
    TqTc::kStyleGeneralLabelPointOn};

// Kinds 20-29, then 40.
constexpr const wchar_t* kGeneralTableLayerKeys[] = {
    L"LayerNameTableCommonEntityPoint",  L"LayerNameTableCommonEntityLine",
    L"LayerNameTableCommonEntityArea",   L"LayerNameTableCommonEntitySummary",
    L"LayerNameTableCommonLayerSummary", L"LayerNameTableCurveEntitySegment",
    L"LayerNameTableCurveEntityPointOn", L"LayerNameTableCurveEntityIntersection",
    L"LayerNameTableQuantitySummary",    L"LayerNameTableQuantityDetailed",
    L"LayerNameTableCommonComplex"};
// Same order as the table layer keys above and the types below; the three arrays and
// m_v.tableLayers share one index.
constexpr const wchar_t* kGeneralTableLayerDefaults[] = {
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ТОЧЕЧНЫЕ_ОБЪЕКТЫ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ЛИНЕЙНЫЕ_ОБЪЕКТЫ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ПЛОЩАДНЫЕ_ОБЪЕКТЫ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ОБЪЕКТЫ_ЧЕРТЕЖА",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_СУММАРНАЯ_ПО_СЛОЯМ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_СЕГМЕНТЫ_ОБЪЕКТА",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ТОЧКИ_НА_ОБЪЕКТЕ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ПЕРЕСЕЧЕНИЯ_С_ОБЪЕКТОМ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_СУММАРНАЯ_ПО_МАТЕРИАЛАМ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ДЕТАЛЬНАЯ_ПО_ОБЪЕКТАМ",
    L"A_ОБЩИЕ_ВЕДОМОСТИ_ОБОБЩЕННАЯ"};
// Needed because the table kinds are not contiguous: kind 29 sits at index 9 and kind 40 at index
// 10, so a subtraction as for the labels would miss the last one. Lookups search this array
// instead.
constexpr TqTc::ObjectType kGeneralTableLayerTypes[] = {
    TqTc::kObjectTableCommonEntityPoint,  TqTc::kObjectTableCommonEntityLine,
    TqTc::kObjectTableCommonEntityArea,   TqTc::kObjectTableCommonEntitySummary,
    TqTc::kObjectTableCommonLayerSummary, TqTc::kObjectTableCurveEntitySegment,
    TqTc::kObjectTableCurveEntityPointOn, TqTc::kObjectTableCurveEntityIntersection,
    TqTc::kObjectTableQuantitySummary,    TqTc::kObjectTableQuantityDetailed,
    TqTc::kObjectTableCommonComplex};

// Kinds 41-48, 73, 74 and 81 in the members' order; the keys are
// registered with the complex table's (81) before the two material tables'.
constexpr const wchar_t* kGeneralTableStyleKeys[] = {
    L"GeneralTableStyleCommonEntityPoint",  L"GeneralTableStyleCommonEntityLine",
    L"GeneralTableStyleCommonEntityArea",   L"GeneralTableStyleCommonEntitySummary",
    L"GeneralTableStyleCommonLayerSummary", L"GeneralTableStyleCurveEntitySegment",
    L"GeneralTableStyleCurveEntityPointOn", L"GeneralTableStyleCurveEntityIntersection",
    L"GeneralTableStyleQuantitySummary",    L"GeneralTableStyleQuantityDetailed",
    L"GeneralTableStyleCommonComplex"};
// The position here is the index into m_v.tableStyles and into the keys above. The kinds have gaps
// (48, then 73, 74 and 81), so they too are found by search.
constexpr TqTc::StyleType kGeneralTableStyleTypes[] = {
    TqTc::kStyleGeneralTableEntityPoint,  TqTc::kStyleGeneralTableEntityLine,
    TqTc::kStyleGeneralTableEntityArea,   TqTc::kStyleGeneralTableEntitySummary,
    TqTc::kStyleGeneralTableLayerSummary, TqTc::kStyleGeneralTableSegment,
    TqTc::kStyleGeneralTablePointOn,      TqTc::kStyleGeneralTableIntersection,
    TqTc::kStyleGeneralTableQTOSummary,   TqTc::kStyleGeneralTableQTODetailed,
    TqTc::kStyleGeneralTableComplexStyles};
// Indices into the two arrays above, not kinds. It has to name each of 0 to 10 exactly once: an
// index left out would leave that style unregistered and so not filed.
constexpr int kGeneralTableStyleRegistrationOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 8, 9};

}  // namespace

TqDbSettingsGeneral::TqDbSettingsGeneral(ZcDbDatabase*) {
    registerValues();
}

// The base is default-constructed on purpose: its registry holds addresses, and those of the other
// object would make this copy file the other's values. m_v is copied first, then this object's own
// members are registered.
TqDbSettingsGeneral::TqDbSettingsGeneral(const TqDbSettingsGeneral& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsGeneral& TqDbSettingsGeneral::operator=(const TqDbSettingsGeneral& other) {
    // The base part is not assigned, so the registered addresses go on pointing into this object's
    // m_v, whose contents alone change.
    if (this != &other) m_v = other.m_v;
    return *this;
}

TqDbSettingsGeneral::~TqDbSettingsGeneral() = default;

// Called once from each constructor. The base receives pointers to members of m_v, so these have
// to stay at a fixed address for the object's life. The calls add up to kRegisteredValueCount: 3
// label layers, 7 label styles, 5 single values, 11 table layers, 11 table styles and the settings
// version make 38.
void TqDbSettingsGeneral::registerValues() {
    for (int i = 0; i < kLabelLayerCount; ++i)
        registerValue(kGeneralLabelLayerKeys[i], &m_v.labelLayers[i]);
    for (int i = 0; i < kLabelStyleCount; ++i)
        registerValue(kGeneralLabelStyleKeys[i], &m_v.labelStyles[i]);
    registerValue(L"GeneralLabelStyleEntitySOFixed", &m_v.labelStyleSOFixed);
    registerValue(L"GeneralMarkerStyleEntitySO", &m_v.markerStyleSO);
    registerValue(L"GeneralMarkerStyleEntitySOFixed", &m_v.markerStyleSOFixed);
    registerValue(L"GeneralMarkerStyleEntityPointOn", &m_v.markerStylePointOn);
    registerValue(L"UseStationFormatForDistance", &m_v.useStationFormatForDistance);
    for (int i = 0; i < kTableLayerCount; ++i)
        registerValue(kGeneralTableLayerKeys[i], &m_v.tableLayers[i]);
    // The ninth style registered is index 10, the complex table's; the two material tables' styles
    // at 8 and 9 follow it.
    for (const int i : kGeneralTableStyleRegistrationOrder)
        registerValue(kGeneralTableStyleKeys[i], &m_v.tableStyles[i]);
    registerValue(L"SavedSettingsVersion", &m_v.savedSettingsVersion);
}

// Finds the stored layer of a kind. The three label kinds are contiguous and index directly, so
// kind 12 gives slot 1; table kinds are searched. The result points into m_v and is null for a
// kind kept elsewhere, which callers have to test.
CString* TqDbSettingsGeneral::layerSlot(TqTc::ObjectType type) {
    if (type >= TqTc::kObjectGeneralLabelNote && type <= TqTc::kObjectGeneralLabelEntity)
        return &m_v.labelLayers[type - TqTc::kObjectGeneralLabelNote];
    for (int i = 0; i < kTableLayerCount; ++i)
        if (kGeneralTableLayerTypes[i] == type) return &m_v.tableLayers[i];
    return nullptr;
}

// The style counterpart of layerSlot. Both ranges are searched, the label styles first; as the
// kinds in the two arrays differ, the order does not affect the result.
ZcDbObjectId* TqDbSettingsGeneral::styleSlot(TqTc::StyleType type) {
    for (int i = 0; i < kLabelStyleCount; ++i)
        if (kGeneralLabelStyleTypes[i] == type) return &m_v.labelStyles[i];
    for (int i = 0; i < kTableStyleCount; ++i)
        if (kGeneralTableStyleTypes[i] == type) return &m_v.tableStyles[i];
    return nullptr;
}

void TqDbSettingsGeneral::setDefaultLayer(TqTc::ObjectType type) {
    // Uses the same two-way lookup as layerSlot, because the index is needed for the default name
    // as well as for the slot. A kind found in neither range changes nothing.
    if (type >= TqTc::kObjectGeneralLabelNote && type <= TqTc::kObjectGeneralLabelEntity) {
        m_v.labelLayers[type - TqTc::kObjectGeneralLabelNote] =
            kGeneralLabelLayerDefaults[type - TqTc::kObjectGeneralLabelNote];
        return;
    }
    for (int i = 0; i < kTableLayerCount; ++i)
        if (kGeneralTableLayerTypes[i] == type) m_v.tableLayers[i] = kGeneralTableLayerDefaults[i];
}

// The working drawing's "Стандартный" style of the kind.
void TqDbSettingsGeneral::setDefaultStyle(TqTc::StyleType type) {
    // A kind without a slot is skipped before the style manager is asked.
    ZcDbObjectId* slot = styleSlot(type);
    if (slot)
        *slot = TqTcStyleManager().styleStandard(type,
                                                 zcdbHostApplicationServices()->workingDatabase());
}

// The given database is ignored; the style ids come from the working database, so that has to be
// the drawing these settings belong to when this is called.
void TqDbSettingsGeneral::createDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    for (int i = 0; i < kLabelLayerCount; ++i) m_v.labelLayers[i] = kGeneralLabelLayerDefaults[i];
    for (const TqTc::StyleType type : kGeneralLabelStyleTypes) setDefaultStyle(type);
    // This style has no kind of its own and so no slot: it starts as the same standard style as
    // the kStyleGeneralLabelSO label and can later be changed apart from it through its own
    // setter.
    m_v.labelStyleSOFixed = TqTcStyleManager().styleStandard(
        TqTc::kStyleGeneralLabelSO, zcdbHostApplicationServices()->workingDatabase());
    m_v.markerStyleSO = ZcDbObjectId::kNull;
    m_v.markerStyleSOFixed = ZcDbObjectId::kNull;
    m_v.useStationFormatForDistance = 0;
    for (int i = 0; i < kTableLayerCount; ++i) m_v.tableLayers[i] = kGeneralTableLayerDefaults[i];
    for (const TqTc::StyleType type : kGeneralTableStyleTypes)
        if (type != TqTc::kStyleGeneralTableIntersection) setDefaultStyle(type);
    // Marks the values as complete, so that a later upgradeDefault returns at once and does not
    // put defaults over layers and styles the user has chosen since.
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// Each step below sets what one layout added, and the steps run in turn from the stored number up.
// With version 3 the first two are skipped, then the quantity tables (below 4) and the complex
// table (below 5) get their defaults. A new layout needs a further step at the end and a higher
// kCurrentSettingsVersion; changing an existing step would not reach drawings already past it.
void TqDbSettingsGeneral::upgradeDefault(ZcDbDatabase*) {
    assertWriteEnabled();
    const int version = m_v.savedSettingsVersion;
    if (version == kCurrentSettingsVersion) return;
    // Also taken by version 0, the value a newly constructed object holds until it is read or
    // filled.
    if (version < 2) {
        m_v.useStationFormatForDistance = 0;
        for (const TqTc::ObjectType type :
             {TqTc::kObjectTableCommonEntityPoint, TqTc::kObjectTableCommonEntityLine,
              TqTc::kObjectTableCommonEntityArea, TqTc::kObjectTableCommonEntitySummary,
              TqTc::kObjectTableCurveEntitySegment, TqTc::kObjectTableCurveEntityPointOn,
              TqTc::kObjectTableCurveEntityIntersection})
            setDefaultLayer(type);
        // The intersection table gets its layer above but no style here, in line with
        // createDefault, which passes over that style too.
        for (const TqTc::StyleType type :
             {TqTc::kStyleGeneralTableEntityPoint, TqTc::kStyleGeneralTableEntityLine,
              TqTc::kStyleGeneralTableEntityArea, TqTc::kStyleGeneralTableEntitySummary,
              TqTc::kStyleGeneralTableSegment, TqTc::kStyleGeneralTablePointOn})
            setDefaultStyle(type);
    }
    if (version < 3) {
        setDefaultLayer(TqTc::kObjectTableCommonLayerSummary);
        setDefaultStyle(TqTc::kStyleGeneralTableLayerSummary);
    }
    if (version < 4) {
        setDefaultLayer(TqTc::kObjectTableQuantitySummary);
        setDefaultLayer(TqTc::kObjectTableQuantityDetailed);
        setDefaultStyle(TqTc::kStyleGeneralTableQTOSummary);
        setDefaultStyle(TqTc::kStyleGeneralTableQTODetailed);
    }
    if (version < 5) {
        setDefaultLayer(TqTc::kObjectTableCommonComplex);
        setDefaultStyle(TqTc::kStyleGeneralTableComplexStyles);
    }
    // Written after the steps, which compare against the number read at the start.
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

CString TqDbSettingsGeneral::layerName(TqTc::ObjectType type) const {
    assertReadEnabled();
    // The slot functions are non-const because the setters write through them. The cast lets the
    // getter share the lookup, and the pointer is held as const, so nothing is changed here.
    const CString* slot = const_cast<TqDbSettingsGeneral*>(this)->layerSlot(type);
    // Layer "0" exists in every drawing, so the fallback is a name an entity can be put on.
    return slot ? *slot : CString(L"0");
}

void TqDbSettingsGeneral::setLayerName(TqTc::ObjectType type, const CString& name) {
    assertWriteEnabled();
    if (CString* slot = layerSlot(type)) *slot = name;
}

ZcDbObjectId TqDbSettingsGeneral::styleId(TqTc::StyleType type) const {
    assertReadEnabled();
    const ZcDbObjectId* slot = const_cast<TqDbSettingsGeneral*>(this)->styleSlot(type);
    // The null id means both "kind not kept here" and "no style chosen"; callers cannot tell the
    // two apart from the result.
    return slot ? *slot : ZcDbObjectId::kNull;
}

void TqDbSettingsGeneral::setStyleId(TqTc::StyleType type, const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (ZcDbObjectId* slot = styleSlot(type)) *slot = id;
}

int TqDbSettingsGeneral::useStationFormatForDistance() const {
    assertReadEnabled();
    return m_v.useStationFormatForDistance;
}

void TqDbSettingsGeneral::setUseStationFormatForDistance(const int& use) {
    // The comparison comes before assertWriteEnabled, so setting the value already held does not
    // mark the object as modified and needs no write access.
    if (m_v.useStationFormatForDistance == use) return;
    assertWriteEnabled();
    m_v.useStationFormatForDistance = use;
}

ZcDbObjectId TqDbSettingsGeneral::generalLabelStyleEntitySOFixed() const {
    assertReadEnabled();
    return m_v.labelStyleSOFixed;
}
void TqDbSettingsGeneral::setGeneralLabelStyleEntitySOFixed(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.labelStyleSOFixed = id;
}
ZcDbObjectId TqDbSettingsGeneral::generalMarkerStyleEntitySO() const {
    assertReadEnabled();
    return m_v.markerStyleSO;
}
void TqDbSettingsGeneral::setGeneralMarkerStyleEntitySO(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.markerStyleSO = id;
}
ZcDbObjectId TqDbSettingsGeneral::generalMarkerStyleEntitySOFixed() const {
    assertReadEnabled();
    return m_v.markerStyleSOFixed;
}
void TqDbSettingsGeneral::setGeneralMarkerStyleEntitySOFixed(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.markerStyleSOFixed = id;
}
ZcDbObjectId TqDbSettingsGeneral::generalMarkerStyleEntityPointOn() const {
    assertReadEnabled();
    return m_v.markerStylePointOn;
}
void TqDbSettingsGeneral::setGeneralMarkerStyleEntityPointOn(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.markerStylePointOn = id;
}

int TqDbSettingsGeneral::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

Zcad::ErrorStatus TqDbSettingsGeneral::dwgOutFields(ZcDbDwgFiler* filer) const {
    return tqtcsettings::writeWithVersion(*this, filer, kCurrentVersionNumber);
}

Zcad::ErrorStatus TqDbSettingsGeneral::dwgInFields(ZcDbDwgFiler* filer) {
    return tqtcsettings::readWithVersion(*this, filer, kCurrentVersionNumber);
}
