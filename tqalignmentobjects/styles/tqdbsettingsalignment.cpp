/*
 * Keeps a drawing's defaults for alignments and related objects: tooltip flags, layer names, style
 * ids, table captions and snap steps. The constructor registers each value with the base class
 * under a text key, and the filing methods here add only a version number of their own.
 * createDefault fills the values for a new object, while upgradeDefault fills in what older
 * settings lack, guided by the saved settings version. Layers and styles are reached by type
 * through two slot lookups, shared by the getters and setters. The key, default and type tables
 * are matched by position, so entries must be added or moved in all of them together.
 */
#include "tqalignmentobjects/tqdbsettingsalignment.h"

#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Where a style root that does not open is reported.
constexpr int kSettingsStyleRootLine = 628;

// The position is the object type's number, which showTooltip uses directly as an index into the
// values registered under these keys.
constexpr const wchar_t* kSettingsShowTooltipKeys[] = {
    L"ShowTooltipAlignment",  L"ShowTooltipProfile", L"ShowTooltipProfileView",
    L"ShowTooltipSampleLine", L"ShowTooltipSection", L"ShowTooltipSectionView",
    L"ShowTooltipCorridor"};
constexpr const wchar_t* kSettingsNewObjectTooltipKeys[] = {
    L"NewObjectTooltipAlignment",  L"NewObjectTooltipProfile", L"NewObjectTooltipProfileView",
    L"NewObjectTooltipSampleLine", L"NewObjectTooltipSection", L"NewObjectTooltipSectionView",
    L"NewObjectTooltipCorridor"};

// Object types 0-6, then the label types 10-12.
constexpr const wchar_t* kSettingsLayerKeys[] = {
    L"LayerNameAlignment",       L"LayerNameProfile",        L"LayerNameProfileView",
    L"LayerNameSampleLine",      L"LayerNameSection",        L"LayerNameSectionView",
    L"LayerNameCorridor",        L"LayerNameLabelAlignment", L"LayerNameLabelProfileView",
    L"LayerNameLabelSectionView"};
// Runs parallel to the layer keys: the first seven are object layers, and the last three, from
// index 7, are label layers.
constexpr const wchar_t* kSettingsLayerDefaults[] = {L"Т_ТРАССА",
                                                     L"Т_ПРОФИЛЬ",
                                                     L"Т_ОКНО_ПРОФИЛЯ",
                                                     L"Т_ЛИНИЯ_СЕЧЕНИЯ",
                                                     L"Т_СЕЧЕНИЕ",
                                                     L"Т_ОКНО_СЕЧЕНИЯ",
                                                     L"Т_КОРИДОР",
                                                     L"Т_ТРАССА_ПОДПИСИ",
                                                     L"Т_ОКНО_ПРОФИЛЯ_ПОДПИСИ",
                                                     L"Т_ОКНО_СЕЧЕНИЯ_ПОДПИСИ"};
// The first of the label layers in the list above.
constexpr int kSettingsFirstLabelLayer = 7;

// Style types 20, 31-43 and 60.
constexpr const wchar_t* kSettingsStyleKeys[] = {L"AlignmentObjectStyle",
                                                 L"AlignmentLabelSet",
                                                 L"AlignmentLabelStyleStation",
                                                 L"AlignmentLabelStyleHGP",
                                                 L"AlignmentLabelStylePI",
                                                 L"AlignmentLabelStyleEquation",
                                                 L"AlignmentLabelStyleProfileVGP",
                                                 L"AlignmentLabelStyleProfilePVI",
                                                 L"AlignmentLabelStyleSO",
                                                 L"AlignmentLabelStylePointOn",
                                                 L"AlignmentLabelStyleTangent",
                                                 L"AlignmentLabelStyleCurve",
                                                 L"AlignmentLabelStyleSpiral",
                                                 L"AlignmentLabelStyleBreak",
                                                 L"AlignmentErrorStyle"};
// Gives the type for each entry of kSettingsStyleKeys. styleSlot searches this list and
// createDefault walks it, so a type that is out of place would put a style under another one's
// key.
constexpr TqAg::StyleType kSettingsStyleTypes[] = {
    TqAg::kStyleAlignment,       TqAg::kStyleLabelSet,        TqAg::kStyleLabelStation,
    TqAg::kStyleLabelHGP,        TqAg::kStyleLabelPI,         TqAg::kStyleLabelEquation,
    TqAg::kStyleLabelProfileVGP, TqAg::kStyleLabelProfilePVI, TqAg::kStyleLabelSO,
    TqAg::kStyleLabelPointOn,    TqAg::kStyleLabelTangent,    TqAg::kStyleLabelCurve,
    TqAg::kStyleLabelSpiral,     TqAg::kStyleLabelBreak,      TqAg::kStyleError};

// Object types 13-19.
constexpr const wchar_t* kSettingsTableLayerKeys[] = {
    L"LayerNameTableAlignmentEntity",   L"LayerNameTableAlignmentPI",
    L"LayerNameTableAlignmentSegment",  L"LayerNameTableAlignmentAlongPoint",
    L"LayerNameTableProfileElevation",  L"LayerNameTableProfileEntity",
    L"LayerNameTableProfileStationData"};
// Parallel to the table layer keys; layerSlot reaches an entry by its distance from the first
// table type.
constexpr const wchar_t* kSettingsTableLayerDefaults[] = {
    L"Т_ВЕДОМОСТИ_РАЗБИВОЧНАЯ",      L"Т_ВЕДОМОСТИ_УГЛЫ_ПОВОРОТА",
    L"Т_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ПЛАНА",   L"Т_ВЕДОМОСТИ_ОБЪЕКТЫ_ВДОЛЬ_ТРАССЫ",
    L"Т_ВЕДОМОСТИ_ОТМЕТКИ_ПРОФИЛЯ",  L"Т_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ПРОФИЛЯ",
    L"Т_ВЕДОМОСТИ_ПИКЕТАЖНЫЕ_ДАННЫЕ"};

// Style types 51-54.
constexpr const wchar_t* kSettingsTableStyleKeys[] = {
    L"AlignmentTableStyleEntity", L"AlignmentTableStylePI", L"AlignmentTableStyleSegment",
    L"AlignmentTableStyleAlongPoint"};

constexpr const wchar_t* kSettingsPointCaptionKeys[] = {
    L"AlignmentTablePointStart",      L"AlignmentTablePointPI",
    L"AlignmentTablePointEnd",        L"AlignmentTablePointTangentStart",
    L"AlignmentTablePointTangentEnd", L"AlignmentTablePointCurveStart",
    L"AlignmentTablePointCurveEnd",   L"AlignmentTablePointSpiralStart",
    L"AlignmentTablePointSpiralEnd",  L"AlignmentTablePointOnCurve"};
// Parallel to the caption keys above, with the point type's number as the index.
constexpr const wchar_t* kSettingsPointCaptionDefaults[] = {L"НТ",  L"ВУ",  L"КТ",  L"НП",  L"КП",
                                                            L"НКК", L"ККК", L"НПК", L"КПК", L"ТК"};

constexpr const wchar_t* kSettingsEntityCaptionKeys[] = {
    L"AlignmentTableEntityTangent", L"AlignmentTableEntityCurve", L"AlignmentTableEntitySpiral"};
// The order has to match the plan entity types, because the caption getter indexes by the type
// itself.
constexpr const wchar_t* kSettingsEntityCaptionDefaults[] = {L"Прямая", L"Круговая кривая",
                                                             L"Переходная кривая"};

// Style types 71-73.
constexpr const wchar_t* kSettingsCorridorStyleKeys[] = {
    L"CorridorStyleSet", L"CorridorStylePolyline", L"CorridorStyleSurface"};

// The style named "Стандартный" in the root of the kind. A root that does
// not open is fatal to the host; the id is null then.
ZcDbObjectId settingsStandardStyle(TqAg::StyleType type, ZcDbDatabase* database) {
    // The pointer object opens the root node for reading and closes it again on every return.
    ZcDbObjectPointer<TqDbTreeNode> node(TqAgStyleManager::styleRoot(type, database),
                                         ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        zcrx_abort(L"!%s@%d: %s", L"tqalignmentobjects/tqagstylemanager", kSettingsStyleRootLine,
                   zcadErrorStatusText(node.openStatus()));
        return ZcDbObjectId::kNull;
    }
    return node->at(L"Стандартный");
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettingsAlignment, L"TqDbSettings", 0, L"TQDBSETTINGSALIGNMENT",
                     {TqAg::kModuleName, L"Установки трассы ", TqAg::kFillerTabs})

TqDbSettingsAlignment::TqDbSettingsAlignment(ZcDbDatabase*) {
    // Every value is registered by the address of its member in m_v, so the members have to stay
    // in place for as long as the object lives. The key is what ties a value to its name; a member
    // can be renamed freely, a key cannot be changed without losing that tie.
    for (int i = 0; i < kTooltipTypeCount; ++i)
        registerValue(kSettingsShowTooltipKeys[i], &m_v.showTooltip[i]);
    for (int i = 0; i < kTooltipTypeCount; ++i)
        registerValue(kSettingsNewObjectTooltipKeys[i], &m_v.newObjectTooltip[i]);
    registerValue(L"UseCurrentAlignment", &m_v.useCurrentAlignment);
    registerValue(L"CurrentAlignment", &m_v.currentAlignment);
    registerValue(L"UseCurrentProfile", &m_v.useCurrentProfile);
    registerValue(L"CheckErrorAlignment", &m_v.checkErrorAlignment);
    registerValue(L"UseFullLength", &m_v.useFullLength);
    // The key ends in Length while the member ends in Last. The two belong together as they stand.
    registerValue(L"UseFullLengthExcludeLength", &m_v.useFullLengthExcludeLast);
    registerValue(L"NegativeValue", &m_v.negativeSymbol);
    for (int i = 0; i < kLayerNameCount; ++i)
        registerValue(kSettingsLayerKeys[i], &m_v.layerNames[i]);
    // One loop covers the fifteen styles of kSettingsStyleTypes; the table and corridor styles are
    // registered separately below because they live in arrays of their own.
    for (int i = 0; i < kStyleIdCount; ++i) registerValue(kSettingsStyleKeys[i], &m_v.styleIds[i]);
    // These four ids have no style type in styleSlot, so they are registered singly and have their
    // own getters and setters.
    registerValue(L"AlignmentLabelStyleSOFixed", &m_v.labelStyleSOFixed);
    registerValue(L"AlignmentLabelStyleSOSwitch", &m_v.labelStyleSOSwitch);
    registerValue(L"AlignmentMarkerStyleSO", &m_v.markerStyleSO);
    registerValue(L"AlignmentMarkerStyleSOFixed", &m_v.markerStyleSOFixed);
    for (int i = 0; i < kTableLayerNameCount; ++i)
        registerValue(kSettingsTableLayerKeys[i], &m_v.tableLayerNames[i]);
    for (int i = 0; i < kTableStyleCount; ++i)
        registerValue(kSettingsTableStyleKeys[i], &m_v.tableStyles[i]);
    for (int i = 0; i < kPointCaptionCount; ++i)
        registerValue(kSettingsPointCaptionKeys[i], &m_v.pointCaptions[i]);
    for (int i = 0; i < kEntityCaptionCount; ++i)
        registerValue(kSettingsEntityCaptionKeys[i], &m_v.entityCaptions[i]);
    for (int i = 0; i < kCorridorStyleCount; ++i)
        registerValue(kSettingsCorridorStyleKeys[i], &m_v.corridorStyles[i]);
    registerValue(L"UseStationSnap", &m_v.useStationSnap);
    registerValue(L"StationSnapStep", &m_v.stationSnapStep);
    registerValue(L"UseOffsetSnap", &m_v.useOffsetSnap);
    registerValue(L"OffsetSnapStep", &m_v.offsetSnapStep);
    // Registered like the other values; upgradeDefault compares it with the current number to see
    // what still has to be filled.
    registerValue(L"SavedSettingsVersion", &m_v.savedSettingsVersion);
}

TqDbSettingsAlignment::TqDbSettingsAlignment(const TqDbSettingsAlignment& other)
    : TqDbSettings(), m_v(other.m_v) {}

TqDbSettingsAlignment& TqDbSettingsAlignment::operator=(const TqDbSettingsAlignment& other) {
    // Only the values are copied. The addresses registered in the constructor point into this
    // object's own m_v and do not change.
    if (this != &other) m_v = other.m_v;
    return *this;
}

TqDbSettingsAlignment::~TqDbSettingsAlignment() = default;

// Resets the label layers, indexes 7 to 9, and leaves the object layers alone. With onlyEmpty a
// name that is already set is kept, which is how upgradeDefault calls it.
void TqDbSettingsAlignment::setDefaultLabelLayers(bool onlyEmpty) {
    for (int i = kSettingsFirstLabelLayer; i < kLayerNameCount; ++i)
        if (!onlyEmpty || m_v.layerNames[i].IsEmpty())
            m_v.layerNames[i] = kSettingsLayerDefaults[i];
}

// Both label ids get the standard style of the same type, while the marker ids are set to null.
// Existing choices are overwritten, so upgradeDefault calls this only for settings with a version
// of 0 or less.
void TqDbSettingsAlignment::setDefaultSOStyles(ZcDbDatabase* database) {
    m_v.labelStyleSOFixed = settingsStandardStyle(TqAg::kStyleLabelSO, database);
    m_v.labelStyleSOSwitch = settingsStandardStyle(TqAg::kStyleLabelSO, database);
    m_v.markerStyleSO = ZcDbObjectId::kNull;
    m_v.markerStyleSOFixed = ZcDbObjectId::kNull;
}

// The table layer names, then (after the caller's own step) the table styles
// and the captions.
void TqDbSettingsAlignment::setDefaultTables(ZcDbDatabase* database) {
    // Names are replaced whether or not they were set; there is no counterpart here to the
    // onlyEmpty choice of the label layers.
    for (int i = 0; i < kTableLayerNameCount; ++i)
        m_v.tableLayerNames[i] = kSettingsTableLayerDefaults[i];
    // The type is counted up from the first table type, so the four types must be consecutive:
    // with 51 as the first, i = 2 asks for the standard style of type 53.
    for (int i = 0; i < kTableStyleCount; ++i)
        m_v.tableStyles[i] = settingsStandardStyle(
            static_cast<TqAg::StyleType>(TqAg::kStyleTableEntity + i), database);
    for (int i = 0; i < kPointCaptionCount; ++i)
        m_v.pointCaptions[i] = kSettingsPointCaptionDefaults[i];
    for (int i = 0; i < kEntityCaptionCount; ++i)
        m_v.entityCaptions[i] = kSettingsEntityCaptionDefaults[i];
}

// Sets the defaults for a new settings object, replacing whatever was there. The style roots of
// the database must already exist, because settingsStandardStyle aborts the host when a root does
// not open.
void TqDbSettingsAlignment::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    for (int i = 0; i < kTooltipTypeCount; ++i) {
        // Tooltips start switched on for every type, while the use, check and snap flags below
        // start at 0.
        m_v.showTooltip[i] = 1;
        m_v.newObjectTooltip[i] = 1;
    }
    m_v.useCurrentAlignment = 0;
    m_v.currentAlignment = ZcDbObjectId::kNull;
    m_v.useCurrentProfile = 0;
    m_v.checkErrorAlignment = 0;
    m_v.useFullLength = 0;
    m_v.useFullLengthExcludeLast = 0;
    m_v.useStationSnap = 0;
    m_v.stationSnapStep = 1.0;
    m_v.useOffsetSnap = 0;
    m_v.offsetSnapStep = 1.0;
    m_v.negativeSymbol = L"-";
    // This covers all ten layers, the label layers included, so setDefaultLabelLayers is not
    // needed here.
    for (int i = 0; i < kLayerNameCount; ++i) m_v.layerNames[i] = kSettingsLayerDefaults[i];
    for (int i = 0; i < kStyleIdCount; ++i)
        m_v.styleIds[i] = settingsStandardStyle(kSettingsStyleTypes[i], database);
    setDefaultSOStyles(database);
    setDefaultTables(database);
    // Stamping the current version makes a later upgradeDefault return at once and leave these
    // values alone.
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// Brings older settings up to date in steps chosen by the saved version, then stamps the current
// one so that the steps run once. Like createDefault, it needs style roots that open.
void TqDbSettingsAlignment::upgradeDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    if (m_v.savedSettingsVersion == kCurrentSettingsVersion) return;
    // Runs for any version other than the current one, yet fills only empty names, so layers that
    // were already chosen survive.
    setDefaultLabelLayers(true);
    if (m_v.savedSettingsVersion <= 0) setDefaultSOStyles(database);
    // Older settings get their table layers, table styles and captions replaced. A saved number
    // above the current one skips this step but is still stamped with the current number.
    if (m_v.savedSettingsVersion < kCurrentSettingsVersion) setDefaultTables(database);
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// A type outside the tooltip range reads as 0, the same as a tooltip that is switched off.
int TqDbSettingsAlignment::showTooltip(TqAg::ObjectType type) const {
    assertReadEnabled();
    return type >= 0 && type < kTooltipTypeCount ? m_v.showTooltip[type] : 0;
}

void TqDbSettingsAlignment::setShowTooltip(TqAg::ObjectType type, int value) {
    // The range test comes before the write check, so a type without a tooltip is ignored without
    // the object being marked as modified.
    if (type < 0 || type >= kTooltipTypeCount) return;
    assertWriteEnabled();
    m_v.showTooltip[type] = value;
}

// Follows showTooltip: the type is the index, and a type out of range gives 0.
int TqDbSettingsAlignment::newObjectTooltip(TqAg::ObjectType type) const {
    assertReadEnabled();
    return type >= 0 && type < kTooltipTypeCount ? m_v.newObjectTooltip[type] : 0;
}

void TqDbSettingsAlignment::setNewObjectTooltip(TqAg::ObjectType type, int value) {
    if (type < 0 || type >= kTooltipTypeCount) return;
    assertWriteEnabled();
    m_v.newObjectTooltip[type] = value;
}

// Maps an object type to the string that holds its layer, or to null when the type has none.
// layerName and setLayerName both go through it, so they always agree on the place.
CString* TqDbSettingsAlignment::layerSlot(TqAg::ObjectType type) {
    if (type >= TqAg::kObjectAlignment && type <= TqAg::kObjectCorridor)
        return &m_v.layerNames[type];
    // The label types start at 10 and their names at index 7. Type 11 therefore gives 7 + 11 - 10
    // = 8, the second label layer.
    if (type >= TqAg::kObjectAlignmentLabel && type <= TqAg::kObjectSectionViewLabel)
        return &m_v.layerNames[kSettingsFirstLabelLayer + type - TqAg::kObjectAlignmentLabel];
    // The table types have an array of their own, counted from the first of them: type 15 is the
    // third entry, index 2.
    if (type >= TqAg::kObjectTableAlignmentEntity && type <= TqAg::kObjectTableProfileStationData)
        return &m_v.tableLayerNames[type - TqAg::kObjectTableAlignmentEntity];
    return nullptr;
}

CString TqDbSettingsAlignment::layerName(TqAg::ObjectType type) const {
    assertReadEnabled();
    // The cast only lets the const getter share the lookup; nothing is written through the
    // pointer. A type without a slot gives an empty name.
    const CString* slot = const_cast<TqDbSettingsAlignment*>(this)->layerSlot(type);
    return slot ? *slot : CString();
}

void TqDbSettingsAlignment::setLayerName(TqAg::ObjectType type, const CString& name) {
    CString* slot = layerSlot(type);
    // An unknown type returns before the write check and changes nothing.
    if (!slot) return;
    assertWriteEnabled();
    *slot = name;
}

// Finds where a style type's id is kept, or null for a type that has no place here. styleId and
// setStyleId share it.
ZcDbObjectId* TqDbSettingsAlignment::styleSlot(TqAg::StyleType type) {
    // These types are not consecutive (20, 31 to 43, 60), so the position is searched for: type 60
    // is found last, at index 14.
    for (int i = 0; i < kStyleIdCount; ++i)
        if (kSettingsStyleTypes[i] == type) return &m_v.styleIds[i];
    if (type >= TqAg::kStyleTableEntity && type <= TqAg::kStyleTableAlongPoint)
        return &m_v.tableStyles[type - TqAg::kStyleTableEntity];
    // The table and corridor types are consecutive, so plain subtraction gives the index: corridor
    // type 72 is entry 1, counted from 71.
    if (type >= TqAg::kStyleCorridorStyleSet && type <= TqAg::kStyleCorridorSurface)
        return &m_v.corridorStyles[type - TqAg::kStyleCorridorStyleSet];
    return nullptr;
}

ZcDbObjectId TqDbSettingsAlignment::styleId(TqAg::StyleType type) const {
    assertReadEnabled();
    const ZcDbObjectId* slot = const_cast<TqDbSettingsAlignment*>(this)->styleSlot(type);
    // A null id can mean either an unknown type or a style that was never set; the caller cannot
    // tell the two apart.
    return slot ? *slot : ZcDbObjectId::kNull;
}

void TqDbSettingsAlignment::setStyleId(TqAg::StyleType type, const ZcDbObjectId& id) {
    ZcDbObjectId* slot = styleSlot(type);
    if (!slot) return;
    // Reached only with a slot, after the write check, since the object has to be writable and its
    // change recorded before the value is replaced.
    assertWriteEnabled();
    *slot = id;
}

ZcDbObjectId TqDbSettingsAlignment::alignmentLabelStyleSOFixed() const {
    assertReadEnabled();
    return m_v.labelStyleSOFixed;
}
// The id is stored as given, with no check of what kind of object it names. The three setters that
// follow do the same.
void TqDbSettingsAlignment::setAlignmentLabelStyleSOFixed(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.labelStyleSOFixed = id;
}
ZcDbObjectId TqDbSettingsAlignment::alignmentLabelStyleSOSwitch() const {
    assertReadEnabled();
    return m_v.labelStyleSOSwitch;
}
void TqDbSettingsAlignment::setAlignmentLabelStyleSOSwitch(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.labelStyleSOSwitch = id;
}
ZcDbObjectId TqDbSettingsAlignment::alignmentMarkerStyleSO() const {
    assertReadEnabled();
    return m_v.markerStyleSO;
}
void TqDbSettingsAlignment::setAlignmentMarkerStyleSO(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.markerStyleSO = id;
}
ZcDbObjectId TqDbSettingsAlignment::alignmentMarkerStyleSOFixed() const {
    assertReadEnabled();
    return m_v.markerStyleSOFixed;
}
void TqDbSettingsAlignment::setAlignmentMarkerStyleSOFixed(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.markerStyleSOFixed = id;
}

// The caption is looked up by the point type's number; a number outside the table gives an empty
// string.
CString TqDbSettingsAlignment::alignmentTablePointTypeCaption(TqAg::AlignmentPointType type) const {
    assertReadEnabled();
    return type >= 0 && type < kPointCaptionCount ? m_v.pointCaptions[type] : CString();
}

void TqDbSettingsAlignment::setAlignmentTablePointTypeCaption(TqAg::AlignmentPointType type,
                                                              const CString& caption) {
    if (type < 0 || type >= kPointCaptionCount) return;
    assertWriteEnabled();
    m_v.pointCaptions[type] = caption;
}

// Tangent, curve and spiral have captions; any other entity type gives an empty string.
CString TqDbSettingsAlignment::alignmentTableEntityTypeCaption(TqSt::PlanEntityType type) const {
    assertReadEnabled();
    return type >= 0 && type < kEntityCaptionCount ? m_v.entityCaptions[type] : CString();
}

void TqDbSettingsAlignment::setAlignmentTableEntityTypeCaption(TqSt::PlanEntityType type,
                                                               const CString& caption) {
    // A type without a caption is dropped here, before the object is touched.
    if (type < 0 || type >= kEntityCaptionCount) return;
    assertWriteEnabled();
    m_v.entityCaptions[type] = caption;
}

int TqDbSettingsAlignment::useCurrentAlignment() const {
    assertReadEnabled();
    return m_v.useCurrentAlignment;
}
// The flag is kept as an int exactly as passed, not reduced to 0 or 1. The other int flags below
// are kept in the same way.
void TqDbSettingsAlignment::setUseCurrentAlignment(int value) {
    assertWriteEnabled();
    m_v.useCurrentAlignment = value;
}
ZcDbObjectId TqDbSettingsAlignment::currentAlignment() const {
    assertReadEnabled();
    return m_v.currentAlignment;
}
// Sets only the id; useCurrentAlignment is a separate value and has to be set on its own.
void TqDbSettingsAlignment::setCurrentAlignment(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_v.currentAlignment = id;
}
int TqDbSettingsAlignment::useCurrentProfile() const {
    assertReadEnabled();
    return m_v.useCurrentProfile;
}
void TqDbSettingsAlignment::setUseCurrentProfile(int value) {
    assertWriteEnabled();
    m_v.useCurrentProfile = value;
}
int TqDbSettingsAlignment::checkErrorAlignment() const {
    assertReadEnabled();
    return m_v.checkErrorAlignment;
}
void TqDbSettingsAlignment::setCheckErrorAlignment(int value) {
    assertWriteEnabled();
    m_v.checkErrorAlignment = value;
}
int TqDbSettingsAlignment::useFullLength() const {
    assertReadEnabled();
    return m_v.useFullLength;
}
void TqDbSettingsAlignment::setUseFullLength(int value) {
    assertWriteEnabled();
    m_v.useFullLength = value;
}
int TqDbSettingsAlignment::useFullLengthExcludeLast() const {
    assertReadEnabled();
    return m_v.useFullLengthExcludeLast;
}
void TqDbSettingsAlignment::setUseFullLengthExcludeLast(int value) {
    assertWriteEnabled();
    m_v.useFullLengthExcludeLast = value;
}
int TqDbSettingsAlignment::useStationSnap() const {
    assertReadEnabled();
    return m_v.useStationSnap;
}
void TqDbSettingsAlignment::setUseStationSnap(int value) {
    assertWriteEnabled();
    m_v.useStationSnap = value;
}
double TqDbSettingsAlignment::stationSnapStep() const {
    assertReadEnabled();
    return m_v.stationSnapStep;
}
// The step is stored unchecked, zero and negative values included, and whether it applies is kept
// apart in useStationSnap.
void TqDbSettingsAlignment::setStationSnapStep(double step) {
    assertWriteEnabled();
    m_v.stationSnapStep = step;
}
int TqDbSettingsAlignment::useOffsetSnap() const {
    assertReadEnabled();
    return m_v.useOffsetSnap;
}
void TqDbSettingsAlignment::setUseOffsetSnap(int value) {
    assertWriteEnabled();
    m_v.useOffsetSnap = value;
}
double TqDbSettingsAlignment::offsetSnapStep() const {
    assertReadEnabled();
    return m_v.offsetSnapStep;
}
// Stored unchecked like the station step, with useOffsetSnap as its separate switch.
void TqDbSettingsAlignment::setOffsetSnapStep(double step) {
    assertWriteEnabled();
    m_v.offsetSnapStep = step;
}
CString TqDbSettingsAlignment::negativeSymbol() const {
    assertReadEnabled();
    return m_v.negativeSymbol;
}
void TqDbSettingsAlignment::setNegativeSymbol(const CString& symbol) {
    assertWriteEnabled();
    m_v.negativeSymbol = symbol;
}
// This number records which defaults have been filled in. It is not the version number written by
// dwgOutFields.
int TqDbSettingsAlignment::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

// The base part goes first, then this class's own version number. No value from m_v is written
// here; they are known to the base through the constructor's registrations.
Zcad::ErrorStatus TqDbSettingsAlignment::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kOwnVersionNumber);
    return filer->filerStatus();
}

// Mirrors dwgOutFields: base part first, then the version number. The number has to be read even
// though nothing else here depends on it, or whatever follows in the record would be read out of
// step.
Zcad::ErrorStatus TqDbSettingsAlignment::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kOwnVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
