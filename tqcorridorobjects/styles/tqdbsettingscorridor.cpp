/*
 * Keeps the corridor settings, supplies their defaults, and builds subassembly names and element
 * tooltips from templates. Values live in m_v and are registered with TqDbSettings under text
 * keys; the keyed list is filed by the base, so the DWG methods here add just a version. The
 * formatters fill one module-wide feature record, connect a TqStFeatureData to
 * layout_FeatureGetValue and have tqstContentToDisplay expand the template, which gets its texts
 * through that callback. The record must therefore be complete before the expansion starts, and
 * two formatters must not run at once.
 */
#include "tqcorridorobjects/tqdbsettingscorridor.h"

#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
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
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The feature names of the name and tooltip templates.
constexpr const wchar_t* kCorridorFeatureLibraryName = L"Название элемента в библиотеке";
// "Type name". These Russian texts stand inside <[...]> in the templates, and templates are filed
// with the drawing. The callback compares them exactly, so a changed text here no longer matches a
// template saved earlier.
constexpr const wchar_t* kCorridorFeatureTypeName = L"Название типа";
// "Direction"; offered to the name template and not to the tooltips.
constexpr const wchar_t* kCorridorFeatureDirection = L"Направление";
// "Next counter", the one feature with an integer value, which is why the callback answers it
// apart from the texts.
constexpr const wchar_t* kCorridorFeatureCounter = L"Следующий счетчик";
constexpr const wchar_t* kCorridorFeatureElementName = L"Имя элемента конструкции";
constexpr const wchar_t* kCorridorFeatureDescription = L"Описание";
constexpr const wchar_t* kCorridorFeatureObjectType = L"Тип объекта элемента конструкции";
constexpr const wchar_t* kCorridorFeatureCodes = L"Коды объекта";
constexpr const wchar_t* kCorridorFeatureLayer = L"Слой";
constexpr const wchar_t* kCorridorFeatureStyleSet = L"Набор стилей кодов";

// The ten feature values the module keeps once; the last formatting leaves
// its values for the next.
struct CorridorSettingsFeatures {
    // Set by the name formatter from its argument and by the tooltip formatters from the
    // subassembly.
    CString libraryName;
    CString typeName;
    CString direction;
    // Starts at 1 for each name being formatted and rises while the result is already taken.
    // Tooltips neither set nor offer it.
    int counter = 0;
    CString elementName;
    CString description;
    CString objectType;
    // The element's codes joined with a comma and a space, or a fixed text when there are none.
    CString codes;
    CString layer;
    CString styleSet;
};
// The feature callback is static and gets no object, so this record is how a formatter passes
// values to it. Each formatter has to set or empty every feature its own template can name, or a
// text from the previous element would show up.
CorridorSettingsFeatures g_corridorSettingsFeatures;

// The value kinds of the twelve format keys, in registration order.
constexpr int kCorridorSettingsSlopeValue = 13;
// Ties the key under which a format is filed to the value kind it serves.
struct CorridorFormatKey {
    const wchar_t* key;
    int valueType;
};
// The position in this table is also the slot in m_v.formats. Registration, defaults and the
// lookup by kind all index with it, so an entry and its slot have to move together. The keys are
// filed in drawings, the two ending in _Truncated included, so they must keep their spelling.
constexpr CorridorFormatKey kCorridorFormatKeys[] = {
    {L"FormatInteger", TqSt::kValueInteger},
    {L"FormatString", TqSt::kValueString},
    {L"FormatDouble", TqSt::kValueDouble},
    {L"FormatDistance", TqSt::kValueDistance},
    {L"FormatCoordinate", TqSt::kValueCoordinate},
    {L"FormatElevation", TqSt::kValueElevation},
    {L"FormatAngle", TqSt::kValueAngle},
    {L"FormatDirection", TqSt::kValueDirection},
    {L"FormatArea", TqSt::kValueArea},
    {L"FormatGrade_Truncated", TqSt::kValueGrade},
    {L"FormatSlope_Truncated", kCorridorSettingsSlopeValue},
    {L"FormatStation", TqSt::kValueStation},
};
// Loops run to kFormatCount and index this table. A kind added on one side alone stops the build
// here instead of reading past the end.
static_assert(std::size(kCorridorFormatKeys) == TqDbSettingsCorridor::kFormatCount);

// Searches the table for the kind and returns its position: distance gives 3, station 11. An
// unlisted kind gives -1, which callers must test before indexing.
int corridorFormatSlot(int valueType) {
    for (int i = 0; i < TqDbSettingsCorridor::kFormatCount; ++i)
        if (kCorridorFormatKeys[i].valueType == valueType) return i;
    return -1;
}

// Sets the form on a temporary grade value and asks it for the resulting format string. This is
// how grade and slope get different defaults out of one value class.
CString corridorGradeFormat(TqSt::GradeFormatType form) {
    TqStValueGrade grade;
    grade.setFormat(form);
    return grade.formatString();
}

// The default format string of the kind (elevations take the distance's).
CString corridorDefaultFormat(int valueType) {
    // Each kind in kCorridorFormatKeys needs a case here, otherwise its default format would be
    // empty.
    switch (valueType) {
        case TqSt::kValueInteger:
            return TqStValueInteger::formatStringDefault();
        case TqSt::kValueString:
            return TqStValueString::formatStringDefault();
        case TqSt::kValueDouble:
            return TqStValueDouble::formatStringDefault();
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
        // Grades start with the per mille sign, and the slope kind below with the rise form.
        case TqSt::kValueGrade:
            return corridorGradeFormat(TqSt::kGradePerMilleSign);
        case kCorridorSettingsSlopeValue:
            return corridorGradeFormat(TqSt::kGradeRise);
        case TqSt::kValueStation:
            return TqStValueStation::formatStringDefault();
        default:
            return CString();
    }
}

// Default layer for assemblies and subassemblies; the next one is for red sections. Both are
// starting values that setLayerName can replace.
constexpr const wchar_t* kCorridorLayerAssembly = L"Т_КОРИДОРЫ_КОНСТРУКЦИИ";
constexpr const wchar_t* kCorridorLayerRedSection = L"Т_КОРИДОРЫ_СЕЧЕНИЯ";

// "Стандартный" of the kind's node; null where the node or the style is
// missing.
ZcDbObjectId corridorSettingsStandardStyle(TqCr::StyleType type, ZcDbDatabase* db) {
    // The null test comes first, so the style manager is not asked without a database.
    return db ? TqCrStyleManager().styleStandard(type, db) : ZcDbObjectId::kNull;
}

// Adds a text feature under the given name, holding the default string value. The actual text
// comes later, through the callback.
void appendCorridorTextFeature(TqStFeatureData& data, const wchar_t* name) {
    data.valueAppend(tqstDefaultValue(TqSt::kValueString, name), 1, 0, 0);
}

// Clears the list before filling it, so connecting the same data twice does not double the
// features. Both kinds of tooltip use it; direction and counter are left out because the tooltip
// formatters do not set them.
void connectCorridorTooltipData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbSettingsCorridor::layout_FeatureGetValue);
    for (const wchar_t* name :
         {kCorridorFeatureTypeName, kCorridorFeatureLibraryName, kCorridorFeatureElementName,
          kCorridorFeatureDescription, kCorridorFeatureObjectType, kCorridorFeatureCodes,
          kCorridorFeatureLayer, kCorridorFeatureStyleSet})
        appendCorridorTextFeature(data, name);
}

// Layer and code style set of the assembly; both empty when it does not
// open, the set's name empty when the set does not.
void setCorridorAssemblyFeatures(const ZcDbObjectId& assemblyId) {
    // Emptied before anything can fail, so an early return leaves blanks and not the layer and
    // style set of the element shown before.
    g_corridorSettingsFeatures.layer.Empty();
    g_corridorSettingsFeatures.styleSet.Empty();
    ZcDbObjectId styleSetId;
    {
        // The inner block ends the read access to the assembly before the style set is opened;
        // only the set's id is carried out of it.
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        if (assembly.openStatus() != Zcad::eOk) return;
        g_corridorSettingsFeatures.layer = assembly->layer();
        styleSetId = assembly->corridorStyleSet();
    }
    // An assembly without a style set leaves a null id. The open then fails and the name stays
    // empty.
    ZcDbObjectPointer<TqDbStyleObject> styleSet(styleSetId, ZcDb::kForRead);
    if (styleSet.openStatus() == Zcad::eOk) g_corridorSettingsFeatures.styleSet = styleSet->name();
}

// The codes of the point or link of the record, by index or by number;
// null when the record has no such element.
const ZcArray<CString>* corridorElementCodes(const TqRsAppliedSubassembly* record, int elementType,
                                             int at, bool byNumber, ZcArray<CString>& codes) {
    // A subassembly may have no applied record; the tooltip then shows the text for an element
    // without codes.
    if (!record) return nullptr;
    // Whatever is not a point is looked up as a link, so callers have to filter the type with
    // isCorridorTooltipElement first.
    if (elementType == TqCr::kElementPoint) {
        const TqRsCorridorPoint* point = nullptr;
        // A number is the element's own identifier and is searched for; an index is a position in
        // the list and is range-checked. Mixing them up would give the codes of another element.
        if (byNumber)
            point = record->pointByNumber(at);
        else if (at >= 0 && at < record->points().length())
            point = record->points().at(at);
        if (!point) return nullptr;
        // The codes land in the caller's array and the returned pointer refers to it, so that
        // array must outlive the pointer's use.
        point->getCodes(codes);
        return &codes;
    }
    const TqRsCorridorLink* link = nullptr;
    if (byNumber)
        link = record->linkByNumber(at);
    else if (at >= 0 && at < record->links().length())
        link = record->links().at(at);
    if (!link) return nullptr;
    link->getCodes(codes);
    return &codes;
}

// Points and links are the two kinds with codes to show. The tooltip formatters return an empty
// string for the rest.
bool isCorridorTooltipElement(int elementType) {
    return elementType == TqCr::kElementPoint || elementType == TqCr::kElementLink;
}

CString corridorCalculatorName(const TqDbSubassembly& subassembly) {
    // Without a registered calculator there is no name to show.
    const TqCrSubassembly* calculator = subassembly.subassemblyBaseClass();
    return calculator ? calculator->name() : CString();
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettingsCorridor, L"TqDbSettings", 0, L"TQDBSETTINGSCORRIDOR",
                     {TqCr::kModuleName, L"Установки коридора ", TqCr::kFillerTabs})

const CString& TqDbSettingsCorridor::defaultNameContent() {
    // Built on the first call and kept, so the returned reference stays valid. The counter is not
    // part of this template, hence default names carry no number; see the loop in
    // formatSubassemblyName.
    static const CString content = CString(L"<[") + kCorridorFeatureLibraryName + L"(Cp)]>(<[" +
                                   kCorridorFeatureDirection + L"(Cp)]>)";
    return content;
}

const CString& TqDbSettingsCorridor::defaultTooltipContent() {
    // Built once like the name template. The last line joins two features, the kind of the element
    // before the colon and its codes after it.
    static const CString content =
        CString(
            L"-------------------------- Элемент конструкции ----------------------\r\nИмя: <[") +
        kCorridorFeatureElementName + L"]>\r\nТип:  <[" + kCorridorFeatureLibraryName +
        L"]>\r\nСлой: <[" + kCorridorFeatureLayer + L"]>\r\nНабор стилей кодов: <[" +
        kCorridorFeatureStyleSet + L"]>\r\n<[" + kCorridorFeatureObjectType + L"]>: <[" +
        kCorridorFeatureCodes + L"]>";
    return content;
}

// Gives m_v its defaults and binds its members to their keys. The database is not used; style ids
// from a drawing arrive through createDefault or by reading.
TqDbSettingsCorridor::TqDbSettingsCorridor(ZcDbDatabase*) {
    setDefaultValues();
    registerValues();
}

// The keys are bound anew to this object's own m_v, so the copy files its own values and not those
// of the source.
TqDbSettingsCorridor::TqDbSettingsCorridor(const TqDbSettingsCorridor& other)
    : TqDbSettings(), m_v(other.m_v) {
    // A copy without keys would file none of its values.
    registerValues();
}

// The keys need no new registration: they refer to members of m_v, and assignment changes their
// content but not their addresses.
TqDbSettingsCorridor& TqDbSettingsCorridor::operator=(const TqDbSettingsCorridor& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_v = other.m_v;
    return *this;
}

TqDbSettingsCorridor::~TqDbSettingsCorridor() = default;

// Binds a key to the address of each value. A member of m_v without a line here takes no part in
// filing, and a changed key no longer finds what older drawings hold.
void TqDbSettingsCorridor::registerValues() {
    registerValue(L"ShowSubassemblyTooltip", &m_v.showSubassemblyTooltip);
    registerValue(L"ShowRedSectionTooltip", &m_v.showRedSectionTooltip);
    // The keys' spellings are what drawings keep.
    registerValue(L"SubassemblyTooltopContent", &m_v.subassemblyTooltipContent);
    registerValue(L"RedSectionTooltopContent", &m_v.redSectionTooltipContent);
    registerValue(L"UpdateAutomatically", &m_v.updateAutomatically);
    registerValue(L"AssemblyStyle", &m_v.assemblyStyle);
    registerValue(L"AssemblyStyleSet", &m_v.assemblyStyleSet);
    // Slot i takes key i of the table, the same pairing that valueFormat and setValueFormat rely
    // on.
    for (int i = 0; i < kFormatCount; ++i)
        registerValue(kCorridorFormatKeys[i].key, &m_v.formats[i]);
    registerValue(L"LayerAssembly", &m_v.layerAssembly);
    registerValue(L"LayerRedSection", &m_v.layerRedSection);
    registerValue(L"DeleteRealSurfaceWithSufrfaceDescription", &m_v.deleteRealSurface);
    registerValue(L"DeleteRealSurfaceWithSufrfaceDescriptionEdit", &m_v.deleteRealSurfaceEdit);
    registerValue(L"NumMaxSubassemblyStrings", &m_v.numMaxSubassemblyStrings);
    registerValue(L"NumMaxRedSectionStrings", &m_v.numMaxRedSectionStrings);
    registerValue(L"ShowSubassemblyGripPoints", &m_v.showSubassemblyGripPoints);
    registerValue(L"ShowRedSectionGripPoints", &m_v.showRedSectionGripPoints);
    registerValue(L"HatchScaleType", &m_v.scaleTypeHatch);
    registerValue(L"LineScaleType", &m_v.scaleTypeLine);
    registerValue(L"LabelScaleType", &m_v.scaleTypeLabel);
    registerValue(L"SurfacePrefix", &m_v.surfacePrefix);
    registerValue(L"SurfaceSeparator", &m_v.surfaceSeparator);
    registerValue(L"TargetOffsetMaxDistanceLeft", &m_v.targetOffsetMaxLeft);
    registerValue(L"TargetOffsetMaxDistanceRight", &m_v.targetOffsetMaxRight);
    registerValue(L"SubassemblyNameContent", &m_v.subassemblyNameContent);
    registerValue(L"SurfaceExtrapolateType", &m_v.surfaceExtrapolateType);
    registerValue(L"TransientCorridorBorderShowType", &m_v.borderShowType);
    registerValue(L"TransientCorridorBorderColor", &m_v.borderColor);
    registerValue(L"TransientCorridorBorderWeight", &m_v.borderWeight);
    registerValue(L"TransientSampleLineShow", &m_v.sampleLineShow);
    registerValue(L"TransientSampleLineColor", &m_v.sampleLineColor);
    registerValue(L"TransientSampleLineWeight", &m_v.sampleLineWeight);
}

// Builds a complete Values aside, adds the defaults that need a call or a constant from this
// source, and assigns it in one step. Reassigning the struct keeps the registered addresses valid.
void TqDbSettingsCorridor::setDefaultValues() {
    // The values a drawing lacking a key keeps are the defaults too.
    Values defaults;
    defaults.subassemblyTooltipContent = defaultTooltipContent();
    defaults.redSectionTooltipContent = defaultTooltipContent();
    for (int i = 0; i < kFormatCount; ++i)
        defaults.formats[i] = corridorDefaultFormat(kCorridorFormatKeys[i].valueType);
    defaults.layerAssembly = kCorridorLayerAssembly;
    defaults.layerRedSection = kCorridorLayerRedSection;
    defaults.surfacePrefix = L"_CRD";
    defaults.surfaceSeparator = L"_";
    defaults.subassemblyNameContent = defaultNameContent();
    // The style ids are carried over because they belong to a drawing and none is known here;
    // resetting them would drop the chosen styles.
    defaults.assemblyStyle = m_v.assemblyStyle;
    defaults.assemblyStyleSet = m_v.assemblyStyleSet;
    m_v = defaults;
}

// Resets the values and then looks up the standard assembly style and code style set in the given
// database. Either id is null when its style cannot be found.
void TqDbSettingsCorridor::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    setDefaultValues();
    m_v.assemblyStyle = corridorSettingsStandardStyle(TqCr::kStyleAssembly, database);
    m_v.assemblyStyleSet = corridorSettingsStandardStyle(TqCr::kStyleCodeStyleSet, database);
}

// Asserts write access and changes nothing, so settings already in a drawing keep their values.
void TqDbSettingsCorridor::upgradeDefault(ZcDbDatabase*) {
    assertWriteEnabled();
}

int TqDbSettingsCorridor::showSubassemblyTooltip() const {
    assertReadEnabled();
    return m_v.showSubassemblyTooltip;
}
void TqDbSettingsCorridor::setShowSubassemblyTooltip(int show) {
    assertWriteEnabled();
    m_v.showSubassemblyTooltip = show;
}
int TqDbSettingsCorridor::showRedSectionTooltip() const {
    assertReadEnabled();
    return m_v.showRedSectionTooltip;
}
void TqDbSettingsCorridor::setShowRedSectionTooltip(int show) {
    assertWriteEnabled();
    m_v.showRedSectionTooltip = show;
}
CString TqDbSettingsCorridor::subassemblyTooltipContent() const {
    assertReadEnabled();
    return m_v.subassemblyTooltipContent;
}
void TqDbSettingsCorridor::setSubassemblyTooltipContent(const CString& content) {
    assertWriteEnabled();
    m_v.subassemblyTooltipContent = content;
}
CString TqDbSettingsCorridor::redSectionTooltipContent() const {
    assertReadEnabled();
    return m_v.redSectionTooltipContent;
}
void TqDbSettingsCorridor::setRedSectionTooltipContent(const CString& content) {
    assertWriteEnabled();
    m_v.redSectionTooltipContent = content;
}
CString TqDbSettingsCorridor::subassemblyNameContent() const {
    assertReadEnabled();
    return m_v.subassemblyNameContent;
}
void TqDbSettingsCorridor::setSubassemblyNameContent(const CString& content) {
    assertWriteEnabled();
    m_v.subassemblyNameContent = content;
}
int TqDbSettingsCorridor::updateAutomatically() const {
    assertReadEnabled();
    return m_v.updateAutomatically;
}
void TqDbSettingsCorridor::setUpdateAutomatically(int update) {
    assertWriteEnabled();
    m_v.updateAutomatically = update;
}
int TqDbSettingsCorridor::deleteRealSurfaceWithSufrfaceDescription() const {
    assertReadEnabled();
    return m_v.deleteRealSurface;
}
void TqDbSettingsCorridor::setDeleteRealSurfaceWithSufrfaceDescription(int remove) {
    assertWriteEnabled();
    m_v.deleteRealSurface = remove;
}
int TqDbSettingsCorridor::deleteRealSurfaceWithSufrfaceDescriptionEdit() const {
    assertReadEnabled();
    return m_v.deleteRealSurfaceEdit;
}
void TqDbSettingsCorridor::setDeleteRealSurfaceWithSufrfaceDescriptionEdit(int remove) {
    assertWriteEnabled();
    m_v.deleteRealSurfaceEdit = remove;
}
int TqDbSettingsCorridor::numMaxSubassemblyStrings() const {
    assertReadEnabled();
    return m_v.numMaxSubassemblyStrings;
}
// The sign is dropped, so -5 is stored as 5, and 0 stays 0.
void TqDbSettingsCorridor::setNumMaxSubassemblyStrings(int count) {
    assertWriteEnabled();
    m_v.numMaxSubassemblyStrings = std::abs(count);
}
int TqDbSettingsCorridor::numMaxRedSectionStrings() const {
    assertReadEnabled();
    return m_v.numMaxRedSectionStrings;
}
void TqDbSettingsCorridor::setNumMaxRedSectionStrings(int count) {
    assertWriteEnabled();
    m_v.numMaxRedSectionStrings = std::abs(count);
}
int TqDbSettingsCorridor::showSubassemblyGripPoints() const {
    assertReadEnabled();
    return m_v.showSubassemblyGripPoints;
}
void TqDbSettingsCorridor::setShowSubassemblyGripPoints(int show) {
    assertWriteEnabled();
    m_v.showSubassemblyGripPoints = show;
}
int TqDbSettingsCorridor::showRedSectionGripPoints() const {
    assertReadEnabled();
    return m_v.showRedSectionGripPoints;
}
void TqDbSettingsCorridor::setShowRedSectionGripPoints(int show) {
    assertWriteEnabled();
    m_v.showRedSectionGripPoints = show;
}

// The stored number is cast back without a range check here, so a value read from a drawing
// reaches the caller as it is. The line and label scale types follow the same pattern.
TqCr::ScaleType TqDbSettingsCorridor::scaleTypeHatch() const {
    assertReadEnabled();
    return static_cast<TqCr::ScaleType>(m_v.scaleTypeHatch);
}
void TqDbSettingsCorridor::setScaleTypeHatch(TqCr::ScaleType type) {
    assertWriteEnabled();
    m_v.scaleTypeHatch = type;
}
TqCr::ScaleType TqDbSettingsCorridor::scaleTypeLine() const {
    assertReadEnabled();
    return static_cast<TqCr::ScaleType>(m_v.scaleTypeLine);
}
void TqDbSettingsCorridor::setScaleTypeLine(TqCr::ScaleType type) {
    assertWriteEnabled();
    m_v.scaleTypeLine = type;
}
TqCr::ScaleType TqDbSettingsCorridor::scaleTypeLabel() const {
    assertReadEnabled();
    return static_cast<TqCr::ScaleType>(m_v.scaleTypeLabel);
}
void TqDbSettingsCorridor::setScaleTypeLabel(TqCr::ScaleType type) {
    assertWriteEnabled();
    m_v.scaleTypeLabel = type;
}

CString TqDbSettingsCorridor::surfaceNamePrefix() const {
    assertReadEnabled();
    return m_v.surfacePrefix;
}
void TqDbSettingsCorridor::setSurfaceNamePrefix(const CString& prefix) {
    assertWriteEnabled();
    m_v.surfacePrefix = prefix;
}
CString TqDbSettingsCorridor::surfaceNameSeparator() const {
    assertReadEnabled();
    return m_v.surfaceSeparator;
}
void TqDbSettingsCorridor::setSurfaceNameSeparator(const CString& separator) {
    assertWriteEnabled();
    m_v.surfaceSeparator = separator;
}
double TqDbSettingsCorridor::targetOffsetMaxDistanceLeft() const {
    assertReadEnabled();
    return m_v.targetOffsetMaxLeft;
}
// The left and right limits are independent values. Neither setter checks the sign or compares the
// distance with the other side.
void TqDbSettingsCorridor::setTargetOffsetMaxDistanceLeft(double distance) {
    assertWriteEnabled();
    m_v.targetOffsetMaxLeft = distance;
}
double TqDbSettingsCorridor::targetOffsetMaxDistanceRight() const {
    assertReadEnabled();
    return m_v.targetOffsetMaxRight;
}
void TqDbSettingsCorridor::setTargetOffsetMaxDistanceRight(double distance) {
    assertWriteEnabled();
    m_v.targetOffsetMaxRight = distance;
}
int TqDbSettingsCorridor::surfaceCalculationExtrapolateType() const {
    return m_v.surfaceExtrapolateType;
}
// Returns 1 when the type was stored and 0 when it was refused.
int TqDbSettingsCorridor::setSurfaceCalculationExtrapolateType(int type) {
    // Only 0 and 2 are accepted. Passing 1, for example, returns 0 and leaves the previous type in
    // place.
    if (type != 0 && type != 2) return 0;
    m_v.surfaceExtrapolateType = type;
    return 1;
}

TqCr::CorridorBorderShowType TqDbSettingsCorridor::transientCorridorBorderShowType() const {
    assertReadEnabled();
    return static_cast<TqCr::CorridorBorderShowType>(m_v.borderShowType);
}
void TqDbSettingsCorridor::setTransientCorridorBorerShowType(TqCr::CorridorBorderShowType type) {
    assertWriteEnabled();
    m_v.borderShowType = type;
}
int TqDbSettingsCorridor::transientCorridorBorderColor() const {
    assertReadEnabled();
    return m_v.borderColor;
}
void TqDbSettingsCorridor::setTransientCorridorBorderColor(int color) {
    assertWriteEnabled();
    m_v.borderColor = color;
}
ZcDb::LineWeight TqDbSettingsCorridor::transientCorridorBorderWeight() const {
    assertReadEnabled();
    return static_cast<ZcDb::LineWeight>(m_v.borderWeight);
}
void TqDbSettingsCorridor::setTransientCorridorBorderWeight(ZcDb::LineWeight weight) {
    assertWriteEnabled();
    m_v.borderWeight = weight;
}
int TqDbSettingsCorridor::transientSampleLineShow() const {
    assertReadEnabled();
    return m_v.sampleLineShow;
}
void TqDbSettingsCorridor::setTransientSampleLineShow(int show) {
    assertWriteEnabled();
    m_v.sampleLineShow = show;
}
int TqDbSettingsCorridor::transientSampleLineColor() const {
    assertReadEnabled();
    return m_v.sampleLineColor;
}
void TqDbSettingsCorridor::setTransientSampleLineColor(int color) {
    assertWriteEnabled();
    m_v.sampleLineColor = color;
}
ZcDb::LineWeight TqDbSettingsCorridor::transientSampleLineWeight() const {
    assertReadEnabled();
    return static_cast<ZcDb::LineWeight>(m_v.sampleLineWeight);
}
void TqDbSettingsCorridor::setTransientSampleLineWeight(ZcDb::LineWeight weight) {
    assertWriteEnabled();
    m_v.sampleLineWeight = weight;
}

// Translates the kind into a slot: direction is entry 7 of the key table and so reads formats[7].
// A kind without an entry answers an empty string.
CString TqDbSettingsCorridor::valueFormat(TqSt::ValueType type) const {
    assertReadEnabled();
    const int slot = corridorFormatSlot(type);
    return slot < 0 ? CString() : m_v.formats[slot];
}

void TqDbSettingsCorridor::setValueFormat(TqSt::ValueType type, const CString& format) {
    const int slot = corridorFormatSlot(type);
    // An unlisted kind is ignored before the write assertion, so such a call changes nothing and
    // needs no write access.
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.formats[slot] = format;
}

// Two style types are kept here, and other types answer a null id, which callers have to expect.
ZcDbObjectId TqDbSettingsCorridor::styleId(TqCr::StyleType type) const {
    assertReadEnabled();
    switch (type) {
        case TqCr::kStyleCodeStyleSet:
            return m_v.assemblyStyleSet;
        case TqCr::kStyleAssembly:
            return m_v.assemblyStyle;
        default:
            return ZcDbObjectId::kNull;
    }
}

// The write assertion sits inside the two supported cases, so a call with another type does
// nothing at all.
void TqDbSettingsCorridor::setStyleId(TqCr::StyleType type, const ZcDbObjectId& id) {
    switch (type) {
        case TqCr::kStyleCodeStyleSet:
            assertWriteEnabled();
            m_v.assemblyStyleSet = id;
            break;
        case TqCr::kStyleAssembly:
            assertWriteEnabled();
            m_v.assemblyStyle = id;
            break;
        default:
            break;
    }
}

// Subassemblies and assemblies share one layer name; object types without a setting give an empty
// string.
CString TqDbSettingsCorridor::layerName(TqCr::ObjectType type) const {
    assertReadEnabled();
    switch (type) {
        case TqCr::kObjectSubassembly:
        case TqCr::kObjectAssembly:
            return m_v.layerAssembly;
        case TqCr::kObjectRedSection:
            return m_v.layerRedSection;
        default:
            return CString();
    }
}

// Because of the shared value, setting the layer for a subassembly also sets it for assemblies.
// Other types are ignored.
void TqDbSettingsCorridor::setLayerName(TqCr::ObjectType type, const CString& name) {
    switch (type) {
        case TqCr::kObjectSubassembly:
        case TqCr::kObjectAssembly:
            m_v.layerAssembly = name;
            break;
        case TqCr::kObjectRedSection:
            m_v.layerRedSection = name;
            break;
        default:
            break;
    }
}

// Offers the four features that formatSubassemblyName fills: three texts and the counter. One
// added here must be filled there too, or it would show what an earlier formatting left behind.
void TqDbSettingsCorridor::connectToViewNameData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbSettingsCorridor::layout_FeatureGetValue);
    appendCorridorTextFeature(data, kCorridorFeatureTypeName);
    appendCorridorTextFeature(data, kCorridorFeatureLibraryName);
    appendCorridorTextFeature(data, kCorridorFeatureDirection);
    // Added as an integer, in line with the integer variant the callback returns for this name.
    data.valueAppend(tqstDefaultValue(TqSt::kValueInteger, kCorridorFeatureCounter), 1, 0, 0);
}

void TqDbSettingsCorridor::connectToSubassemblyTooltipData(TqStFeatureData& data) {
    connectCorridorTooltipData(data);
}

void TqDbSettingsCorridor::connectToRedSectionTooltipData(TqStFeatureData& data) {
    connectCorridorTooltipData(data);
}

// The callback for connected feature data: matches the feature's name and hands out its current
// value from the module's record. It answers 1 in every case, and an unknown name leaves the value
// as it came in.
int TqDbSettingsCorridor::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue*) {
    const CorridorSettingsFeatures& f = g_corridorSettingsFeatures;
    // Pairs the nine text features with pointers into the record. A new text feature needs a row
    // here besides its field and its place in a connect function.
    const struct {
        const wchar_t* name;
        const CString* text;
    } texts[] = {
        {kCorridorFeatureLibraryName, &f.libraryName},
        {kCorridorFeatureTypeName, &f.typeName},
        {kCorridorFeatureDirection, &f.direction},
        {kCorridorFeatureElementName, &f.elementName},
        {kCorridorFeatureDescription, &f.description},
        {kCorridorFeatureObjectType, &f.objectType},
        {kCorridorFeatureCodes, &f.codes},
        {kCorridorFeatureLayer, &f.layer},
        {kCorridorFeatureStyleSet, &f.styleSet},
    };
    if (name.Compare(kCorridorFeatureCounter) == 0) {
        value = COleVariant(f.counter);
        return 1;
    }
    for (const auto& text : texts) {
        // Compare is case-sensitive, so a template has to spell the feature exactly like the
        // constants at the top.
        if (name.Compare(text.name) == 0) {
            value = COleVariant(*text.text);
            break;
        }
    }
    return 1;
}

// Expands the name template for a new subassembly, then expands it again with a higher counter
// while the assembly already has that name. The result can still be a taken name, so a caller that
// needs a unique one has to check it.
CString TqDbSettingsCorridor::formatSubassemblyName(const CString& libraryItemName,
                                                    const CString& typeName,
                                                    const CString& direction,
                                                    const ZcDbObjectId& assemblyId) const {
    TqStFeatureData data;
    connectToViewNameData(data);
    CorridorSettingsFeatures& f = g_corridorSettingsFeatures;
    f.libraryName = libraryItemName;
    f.typeName = typeName;
    // An empty direction becomes "Серединный", meaning middle, so the brackets of the default
    // template are not left empty.
    f.direction = direction.IsEmpty() ? CString(L"Серединный") : direction;
    // Restarted on each call, because the record still holds the number from the previous name.
    f.counter = 1;
    const CString content = subassemblyNameContent();
    const CString first = tqstContentToDisplay(content, &data);
    CString name = first;
    // Without an object manager no name counts as taken and the first expansion is returned.
    TqCrObjectManager* manager = tqcrObjectManager();
    auto taken = [&](CString candidate) {
        return manager && manager->isSubassemblyExist(assemblyId, candidate, 0);
    };
    // With a counter in the template and numbers 1 and 2 taken, the loop tries 1, 2 and 3 and
    // returns the third name. With 1 to 99 taken it stops at 100 and returns that name unchecked.
    // The default template has no counter, so its second expansion equals the first and ends the
    // loop.
    while (taken(name)) {
        ++f.counter;
        name = tqstContentToDisplay(content, &data);
        // A template without the counter gives the first name again.
        if (f.counter >= 100 || name == first) break;
    }
    return name;
}

// The common last step of both tooltips: sets the codes and the element kind, then expands the
// template. The caller must have filled the other six features beforehand.
CString TqDbSettingsCorridor::elementTooltip(const CString& content, const ZcArray<CString>* codes,
                                             int elementType) {
    CorridorSettingsFeatures& f = g_corridorSettingsFeatures;
    f.codes.Empty();
    if (codes) {
        for (int i = 0; i < codes->length(); ++i) {
            // The separator goes before each code but the first: codes A and B give "A, B".
            if (i > 0) f.codes += L", ";
            f.codes += codes->at(i);
        }
    }
    // "Точка" is a point and "Звено" a link. Any type other than a point is called a link, which
    // holds because both tooltip formatters filter the type first.
    f.objectType = elementType == TqCr::kElementPoint ? L"Точка" : L"Звено";
    // A missing array and an empty one both end here with the same text, meaning "no code".
    if (f.codes.IsEmpty()) f.codes = L"<Без кода>";
    TqStFeatureData data;
    connectCorridorTooltipData(data);
    return tqstContentToDisplay(content, &data);
}

// Goes from the graphics marker to the element type and index, and from there to the codes in the
// applied record. A null subassembly, an unknown marker or an element that is neither point nor
// link gives an empty string.
CString TqDbSettingsCorridor::formatSubassemblyTooltip(TqDbSubassembly* subassembly,
                                                       int marker) const {
    if (!subassembly) return CString();
    const CString content = subassemblyTooltipContent();
    CorridorSettingsFeatures& f = g_corridorSettingsFeatures;
    f.elementName = subassembly->name();
    f.libraryName = subassembly->libraryItemName();
    f.typeName = corridorCalculatorName(*subassembly);
    f.description = subassembly->description();
    f.objectType.Empty();
    // Adds the layer and style set of the owning assembly; the remaining feature, the codes, is
    // filled by elementTooltip.
    setCorridorAssemblyFeatures(subassembly->idAssembly());

    const auto found = subassembly->gsMarkers().find(marker);
    // Tested before the iterator is used, since a marker may have no entry in the map.
    if (found == subassembly->gsMarkers().end()) return CString();
    const int elementType = found->second.elementType;
    if (!isCorridorTooltipElement(elementType)) return CString();
    // Declared here because elementCodes points into it and is still read in the last call.
    ZcArray<CString> codes;
    const ZcArray<CString>* elementCodes = corridorElementCodes(
        subassembly->appliedSubassembly(), elementType, found->second.index, false, codes);
    return elementTooltip(content, elementCodes, elementType);
}

// Unlike the other tooltip, this one gets the element's type and number directly and takes its
// codes from the applied assembly. The subassembly object supplies just the names.
CString TqDbSettingsCorridor::formatRedSectionTooltip(const CString& description,
                                                      const ZcDbObjectId& assemblyId,
                                                      const TqRsAppliedAssembly& applied,
                                                      const ZcDbObjectId& subassemblyId,
                                                      int elementType, int number) const {
    const CString content = redSectionTooltipContent();
    CorridorSettingsFeatures& f = g_corridorSettingsFeatures;
    // Emptied up front because the returns below can leave before they are set, and the record
    // outlives this call.
    f.elementName.Empty();
    f.libraryName.Empty();
    f.typeName.Empty();
    f.description = description;
    f.codes.Empty();
    f.objectType.Empty();
    setCorridorAssemblyFeatures(assemblyId);
    if (!isCorridorTooltipElement(elementType)) return CString();

    ZcArray<CString> codes;
    const ZcArray<CString>* elementCodes = nullptr;
    // An element of the section can belong to no subassembly. The three names then read "<Нет>",
    // meaning none, and the codes are still looked up under the null id.
    if (subassemblyId.isNull()) {
        f.elementName = f.libraryName = f.typeName = L"<Нет>";
    } else {
        ZcDbObjectPointer<TqDbSubassembly> subassembly(subassemblyId, ZcDb::kForRead);
        // An id that is set but cannot be opened gives no tooltip at all, unlike the null id
        // above.
        if (subassembly.openStatus() != Zcad::eOk) return CString();
        f.elementName = subassembly->name();
        f.libraryName = subassembly->libraryItemName();
        f.typeName = corridorCalculatorName(*subassembly);
    }
    // The element the section drew: its own record of the subassembly.
    elementCodes = corridorElementCodes(applied.appliedSubassembly(subassemblyId), elementType,
                                        number, true, codes);
    return elementTooltip(content, elementCodes, elementType);
}

// The base writes the keyed values and this class adds its version after them, so a new setting
// needs a registered key and no line here.
Zcad::ErrorStatus TqDbSettingsCorridor::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsCorridor::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base part comes first because it was written first; the version can be read only after
    // the keyed list has been passed.
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // All data lies in the keyed list; the version only guards newer writers.
    std::uint32_t version = 0;
    // A status other than eOk from the version check is handed on, which is how a record from a
    // newer version is turned down.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
