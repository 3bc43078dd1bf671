/*
 * Keeps the geology settings of a drawing (tooltip flags, styles, value formats and layer names)
 * in the arrays of m_v and registers each slot with the base class under a text key. Static tables
 * tie a slot to its key, type and default, and small lookups turn a type into a slot or -1.
 * createDefault fills all the slots, upgradeDefault only two that may be empty, and the getters
 * and setters reach a slot by type. Filing leaves the values to the base class and adds a version
 * number after them.
 */
#include "tqgeologyobjects/tqdbsettingsgeology.h"

#include <iterator>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluevolume.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// A key's place is its slot in m_v.flags, so the order must match GeologyFlag below:
// NewObjectTooltipSection stands at 5, the value of kFlagNewSection.
constexpr const wchar_t* kGeologyFlagKeys[] = {
    L"ShowTooltipSampleLine",       L"ShowTooltipSection",         L"ShowTooltipSectionView",
    L"ShowTooltipBorehole",         L"NewObjectTooltipSampleLine", L"NewObjectTooltipSection",
    L"NewObjectTooltipSectionView",
};
// The values serve directly as indexes into m_v.flags.
enum GeologyFlag : int {
    kFlagTooltipSampleLine = 0,
    kFlagTooltipSection = 1,
    kFlagTooltipSectionView = 2,
    kFlagTooltipBorehole = 3,
    kFlagNewSampleLine = 4,
    kFlagNewSection = 5,
    kFlagNewSectionView = 6,
};

// The style keys in registration order, each with its kind.
struct GeologyStyleKey {
    const wchar_t* key;
    TqGo::StyleType type;
};
// The row number is the slot in m_v.styles. Each type may stand in one row only, since
// geologyStyleSlot returns the first match and a second row would never be reached by type.
constexpr GeologyStyleKey kGeologyStyleKeys[] = {
    {L"ClassGround", TqGo::kClassGround},
    {L"ClassGeoindex", TqGo::kClassGeoindex},
    {L"ElementObjectStyle", TqGo::kElementObjectStyles},
    {L"BoreholeObjectStyle", TqGo::kBoreholeObjectStyles},
    {L"BoreholeViewObjectStyle", TqGo::kBoreholeViewObjectStyles},
    {L"LineObjectStyle", TqGo::kLineObjectStyles},
    {L"SectionObjectStyle", TqGo::kSectionObjectStyles},
    {L"SectionLabelStyleProbe", TqGo::kSectionLabelProbe},
    {L"SectionLabelStyleAquifer", TqGo::kSectionLabelAquifer},
    {L"SectionLabelStyleElement", TqGo::kSectionLabelElement},
    {L"SectionLabelStyleBorehole", TqGo::kSectionLabelBorehole},
    {L"SectionViewObjectStyle", TqGo::kSectionViewObjectStyles},
    {L"BoreholeLabelStyleBorehole", TqGo::kBoreholeLabelBorehole},
    {L"LineLabelStyle", TqGo::kLineLabelLine},
    {L"SectionViewLabelStylePoint", TqGo::kSectionViewLabelPoint},
    {L"BoreholeViewColumnStyleElement", TqGo::kBoreholeViewColumnElement},
    {L"BoreholeViewColumnStyleConsistency", TqGo::kBoreholeViewColumnConsistency},
    {L"BoreholeViewColumnStyleProbe", TqGo::kBoreholeViewColumnProbe},
    {L"BoreholeViewColumnStyleAquifer", TqGo::kBoreholeViewColumnAquifer},
    {L"BoreholeViewColumnStyleGraph", TqGo::kBoreholeViewColumnGraph},
    {L"SectionViewBandStyleSection", TqGo::kSectionViewBandSection},
    {L"BoreholeViewColumnSet", TqGo::kBoreholeViewColumnSet},
    {L"SectionViewBandSet", TqGo::kSectionViewBandSet},
};
// The loops over this table run to kStyleCount, so a shorter table would be read past its end.
static_assert(std::size(kGeologyStyleKeys) == TqDbSettingsGeology::kStyleCount);

// The order in which a new drawing's defaults are looked up.
constexpr TqGo::StyleType kGeologyDefaultOrder[] = {
    TqGo::kClassGround,
    TqGo::kClassGeoindex,
    TqGo::kElementObjectStyles,
    TqGo::kBoreholeObjectStyles,
    TqGo::kBoreholeViewObjectStyles,
    TqGo::kLineObjectStyles,
    TqGo::kSectionObjectStyles,
    TqGo::kSectionLabelBorehole,
    TqGo::kSectionLabelProbe,
    TqGo::kSectionLabelAquifer,
    TqGo::kSectionLabelElement,
    TqGo::kSectionViewObjectStyles,
    TqGo::kBoreholeLabelBorehole,
    TqGo::kLineLabelLine,
    TqGo::kSectionViewLabelPoint,
    TqGo::kBoreholeViewColumnElement,
    TqGo::kBoreholeViewColumnConsistency,
    TqGo::kBoreholeViewColumnProbe,
    TqGo::kBoreholeViewColumnAquifer,
    TqGo::kBoreholeViewColumnGraph,
    TqGo::kSectionViewBandSection,
    TqGo::kBoreholeViewColumnSet,
    TqGo::kSectionViewBandSet,
};
// Only the count is checked here. Each kind must also have a row in kGeologyStyleKeys, because
// createDefault uses the slot it gets without testing for -1, and a kind listed twice would leave
// another one without its default.
static_assert(std::size(kGeologyDefaultOrder) == TqDbSettingsGeology::kStyleCount);

// Formats have no lookup by type: the number of a TqSt::ValueType is the index itself, so the keys
// must follow the order of that enumeration.
constexpr const wchar_t* kGeologyFormatKeys[] = {
    L"FormatInteger",    L"FormatString",    L"FormatDouble", L"FormatDistance",
    L"FormatCoordinate", L"FormatElevation", L"FormatAngle",  L"FormatDirection",
    L"FormatArea",       L"FormatVolume",    L"FormatGrade",  L"FormatStation",
    L"FormatPaper",
};
static_assert(std::size(kGeologyFormatKeys) == TqDbSettingsGeology::kFormatCount);

// One layer setting: its key, the object type it serves and the layer name it gets by default.
struct GeologyLayerKey {
    const wchar_t* key;
    TqGo::ObjectType type;
    const wchar_t* name;
};
constexpr GeologyLayerKey kGeologyLayerKeys[] = {
    {L"LayerElement", TqGo::kObjectElement, L"Т_ГЕОЛОГИЯ_ИГЭ"},
    {L"LayerBorehole", TqGo::kObjectBorehole, L"Т_ГЕОЛОГИЯ_ВЫРАБОТКА"},
    {L"LayerBoreholeView", TqGo::kObjectBoreholeView, L"Т_ГЕОЛОГИЯ_ОКНО_КОЛОНКИ"},
    {L"LayerSampleLine", TqGo::kObjectSampleLine, L"Т_ГЕОЛОГИЯ_ЛИНИЯ_РАЗРЕЗА"},
    {L"LayerSection", TqGo::kObjectSection, L"Т_ГЕОЛОГИЯ_РАЗРЕЗ"},
    {L"LayerSectionView", TqGo::kObjectSectionView, L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА"},
    // The key's spelling is what drawings keep.
    {L"LayerSectionViewLable", TqGo::kObjectSectionViewLabel, L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА_ПОДПИСИ"},
};
static_assert(std::size(kGeologyLayerKeys) == TqDbSettingsGeology::kLayerCount);
// The row of LayerSectionViewLable in the table above, counted from 0; it must change with that
// row's place, since upgradeDefault uses it for both the slot and the default name.
constexpr int kGeologySectionViewLabelLayer = 6;

// The slot of a style kind, or -1 for a kind without a setting; the getters answer that with a
// null id and the setter ignores it.
int geologyStyleSlot(TqGo::StyleType type) {
    for (int i = 0; i < TqDbSettingsGeology::kStyleCount; ++i)
        if (kGeologyStyleKeys[i].type == type) return i;
    return -1;
}

int geologyLayerSlot(TqGo::ObjectType type) {
    for (int i = 0; i < TqDbSettingsGeology::kLayerCount; ++i)
        if (kGeologyLayerKeys[i].type == type) return i;
    return -1;
}

// Only four object types have a tooltip flag; an element or a borehole view, for example, gives
// -1.
int geologyTooltipSlot(TqGo::ObjectType type) {
    switch (type) {
        case TqGo::kObjectBorehole:
            return kFlagTooltipBorehole;
        case TqGo::kObjectSampleLine:
            return kFlagTooltipSampleLine;
        case TqGo::kObjectSection:
            return kFlagTooltipSection;
        case TqGo::kObjectSectionView:
            return kFlagTooltipSectionView;
        default:
            return -1;
    }
}

// Boreholes have no flag of this sort, though they have one in geologyTooltipSlot, so the two
// lookups cannot be merged.
int geologyNewObjectSlot(TqGo::ObjectType type) {
    switch (type) {
        case TqGo::kObjectSampleLine:
            return kFlagNewSampleLine;
        case TqGo::kObjectSection:
            return kFlagNewSection;
        case TqGo::kObjectSectionView:
            return kFlagNewSectionView;
        default:
            return -1;
    }
}

// Guards the direct indexing of m_v.formats; both ends are tested because an enumeration value may
// come from a cast number.
bool geologyValueKind(TqSt::ValueType type) {
    return type >= 0 && type < TqDbSettingsGeology::kFormatCount;
}

ZcDbObjectId geologyStandardStyle(TqGo::StyleType type, ZcDbDatabase* database) {
    return TqGoStyleManager().styleStandard(type, database);
}

}  // namespace

// Gives the built-in format of a value kind, and an empty string for a kind not listed. A kind
// added to the settings needs a case here, or createDefault will store an empty format for it.
CString tqgoDefaultValueFormat(TqSt::ValueType type) {
    switch (type) {
        case TqSt::kValueInteger:
            return TqStValueInteger::formatStringDefault();
        case TqSt::kValueString:
            return TqStValueString::formatStringDefault();
        // The plain-number kind serves paper lengths too.
        case TqSt::kValueDouble:
        case TqSt::kValuePaper:
            return TqStValueDouble::formatStringDefault();
        // Elevations take the distance kind's default.
        case TqSt::kValueDistance:
        case TqSt::kValueElevation:
            return TqStValueDistance::formatStringDefault();
        case TqSt::kValueCoordinate:
            return TqStValueCoordinate::formatStringDefault();
        case TqSt::kValueAngle:
            return TqStValueAngle::formatStringDefault();
        case TqSt::kValueDirection:
            return TqStValueDirection::formatStringDefault();
        case TqSt::kValueArea:
            return TqStValueArea::formatStringDefault();
        case TqSt::kValueVolume:
            return TqStValueVolume::formatStringDefault();
        case TqSt::kValueGrade:
            return TqStValueGrade::formatStringDefault();
        case TqSt::kValueStation:
            return TqStValueStation::formatStringDefault();
        default:
            return CString();
    }
}

TQBS_DEFINE_RX_CLASS(TqDbSettingsGeology, L"TqDbSettings", 0, L"TQDBSETTINGSGEOLOGY",
                     {TqGo::kModuleName, L"Установки геологии ", TqGo::kFillerTabs})

TqDbSettingsGeology::TqDbSettingsGeology(ZcDbDatabase*) {
    registerValues();
}

// The base part is built anew instead of copied, and this object's own slots are registered, so
// that the keys lead to its m_v and not to that of the other object.
TqDbSettingsGeology::TqDbSettingsGeology(const TqDbSettingsGeology& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsGeology& TqDbSettingsGeology::operator=(const TqDbSettingsGeology& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Only the values are copied. The registered addresses stay right because the arrays of this
    // object do not move.
    m_v = other.m_v;
    return *this;
}

TqDbSettingsGeology::~TqDbSettingsGeology() = default;

// Hands the base class the address of every slot, so each constructor must call this once and the
// arrays must stay in place for the object's life.
void TqDbSettingsGeology::registerValues() {
    for (int i = 0; i < kFlagCount; ++i) registerValue(kGeologyFlagKeys[i], &m_v.flags[i]);
    for (int i = 0; i < kStyleCount; ++i) registerValue(kGeologyStyleKeys[i].key, &m_v.styles[i]);
    for (int i = 0; i < kFormatCount; ++i) registerValue(kGeologyFormatKeys[i], &m_v.formats[i]);
    for (int i = 0; i < kLayerCount; ++i) registerValue(kGeologyLayerKeys[i].key, &m_v.layers[i]);
}

void TqDbSettingsGeology::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    for (int& flag : m_v.flags) flag = 1;
    // The walk follows the lookup order, not the slot order: kSectionLabelBorehole comes eighth,
    // yet its style goes to slot 10, its row in the key table.
    for (TqGo::StyleType type : kGeologyDefaultOrder)
        m_v.styles[geologyStyleSlot(type)] = geologyStandardStyle(type, database);
    // The cast holds because the formats are indexed by the value kind itself.
    for (int i = 0; i < kFormatCount; ++i)
        m_v.formats[i] = tqgoDefaultValueFormat(static_cast<TqSt::ValueType>(i));
    for (int i = 0; i < kLayerCount; ++i) m_v.layers[i] = kGeologyLayerKeys[i].name;
}

// Fills the borehole label style of sections and the layer of section view labels, each only when
// empty, so a value already chosen is kept. Other slots are left alone even if they are empty.
void TqDbSettingsGeology::upgradeDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    ZcDbObjectId& borehole = m_v.styles[geologyStyleSlot(TqGo::kSectionLabelBorehole)];
    if (borehole.isNull()) borehole = geologyStandardStyle(TqGo::kSectionLabelBorehole, database);
    CString& layer = m_v.layers[kGeologySectionViewLabelLayer];
    if (layer.IsEmpty()) layer = kGeologyLayerKeys[kGeologySectionViewLabelLayer].name;
}

// The answer 0 means either that the tooltip is off or that the type has no flag.
int TqDbSettingsGeology::showTooltip(TqGo::ObjectType type) const {
    assertReadEnabled();
    const int slot = geologyTooltipSlot(type);
    return slot < 0 ? 0 : m_v.flags[slot];
}

void TqDbSettingsGeology::setShowTooltip(TqGo::ObjectType type, int show) {
    const int slot = geologyTooltipSlot(type);
    // The type is tested before write access is asserted, so a type without a flag leaves the
    // object untouched. The other setters by type keep this order too.
    if (slot < 0) return;
    assertWriteEnabled();
    // The number is stored as given, not reduced to 0 or 1.
    m_v.flags[slot] = show;
}

int TqDbSettingsGeology::newObjectTooltip(TqGo::ObjectType type) const {
    assertReadEnabled();
    const int slot = geologyNewObjectSlot(type);
    return slot < 0 ? 0 : m_v.flags[slot];
}

CString TqDbSettingsGeology::valueFormat(TqSt::ValueType type) const {
    assertReadEnabled();
    // An unknown kind and a format set to empty text look the same to the caller.
    return geologyValueKind(type) ? m_v.formats[type] : CString();
}

void TqDbSettingsGeology::setValueFormat(TqSt::ValueType type, const CString& format) {
    if (!geologyValueKind(type)) return;
    assertWriteEnabled();
    m_v.formats[type] = format;
}

ZcDbObjectId TqDbSettingsGeology::styleId(TqGo::StyleType type) const {
    assertReadEnabled();
    const int slot = geologyStyleSlot(type);
    // A null id likewise stands for a kind without a slot or for a style that is not set.
    return slot < 0 ? ZcDbObjectId::kNull : m_v.styles[slot];
}

void TqDbSettingsGeology::setStyleId(TqGo::StyleType type, const ZcDbObjectId& id) {
    const int slot = geologyStyleSlot(type);
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.styles[slot] = id;
}

CString TqDbSettingsGeology::layerName(TqGo::ObjectType type) const {
    assertReadEnabled();
    const int slot = geologyLayerSlot(type);
    return slot < 0 ? CString() : m_v.layers[slot];
}

// The name is stored as it comes; no layer is looked up or created here.
void TqDbSettingsGeology::setLayerName(TqGo::ObjectType type, const CString& name) {
    const int slot = geologyLayerSlot(type);
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.layers[slot] = name;
}

Zcad::ErrorStatus TqDbSettingsGeology::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base part goes first and the version after it; dwgInFields must read them in the same
    // order.
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsGeology::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base class reads the keyed values before the version is known, so a failure at the
    // version check returns an error with those values already read.
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // All data lies in the keyed list; the version only guards newer writers.
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
