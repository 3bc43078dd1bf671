/*
 * Holds one drawing's settings for sections as a single block of plain values, m_v, and hands the
 * base class the address of each member under a text key, so that the base can file them. A
 * constructed object has only name templates and the struct's initial values; createDefault then
 * looks up the drawing's standard styles, or upgradeDefault fills in what an older saved layout
 * lacked. Both stamp the layout number last. The accessors come from macros that check the
 * object's open mode before touching m_v. Copying moves m_v alone, because registrations belong to
 * the object whose members they point at.
 */
#include "tqsectionobjects/tqdbsettingssection.h"

#include <iterator>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSettingsSection, L"TqDbSettings", 0, L"TQDBSETTINGSSECTION",
                     {TqSc::kModuleName, L"Установки сечения ", TqSc::kFillerTabs})

namespace {

// Keys 1-17 with the style type each holds, in registration order.
struct SettingsSectionStyleKey {
    // The text under which the style id is filed; changing it would cut the setting off from ids
    // already saved in drawings.
    const wchar_t* key;
    int type;
};
// A row's index is also its index in m_v.styles, and the slot constants below count on it, so
// inserting or reordering rows moves ids to other kinds as well as changing the filing order.
constexpr SettingsSectionStyleKey kSettingsSectionStyleKeys[] = {
    // Drawings hold the first key so misspelt.
    {L"LineIbjectStyle", 15},
    {L"LineLabelStyleLine", 21},
    {L"SectionObjectStyleSurface", 31},
    {L"SectionLabelSet", 51},
    {L"SectionLabelStylePoint", 52},
    {L"SectionLabelStyleSurface", 53},
    {L"SectionLabelStyleOffset", 55},
    {L"ViewObjectStyle", 65},
    {L"ViewGroupPlotStyle", 70},
    {L"ViewLabelStyleOffsetElevation", 81},
    {L"ViewLabelStyleGrade", 82},
    {L"ViewLabelStyleAxe", 83},
    {L"ViewLabelStyleIntertracs", 84},
    {L"ViewLabelStyleProjection", 85},
    {L"ViewBandSet", 91},
    {L"ViewBandStyleSection", 92},
    {L"ViewBandStyleSegment", 93},
};
// The table takes its length from its rows, while m_v.styles and the loops use kStyleKeyCount.
// Were the two to differ, a loop would run past the table's end or leave rows unregistered.
static_assert(std::size(kSettingsSectionStyleKeys) == TqDbSettingsSection::kStyleKeyCount);

// The positions of the manual source's style and label set among the keys,
// and of the keys that saved layout 0 lacked.
constexpr int kManualStyleSlot = 2;
// Index 3 is the row of type 51, as index 2 above is the row of type 31. The manual source has no
// style ids of its own: setting one through styleId's counterpart or through the manual source's
// setter changes the same id.
constexpr int kManualLabelSetSlot = 3;
// These are zero-based indices, not key numbers: 3, 6, 11, 12 and 13 are the rows of types 51, 55,
// 83, 84 and 85.
constexpr int kLayoutOneSlots[] = {3, 6, 11, 12, 13};

// The kinds the sources' styles and label sets, and the views'
// offset-elevation labels, default to.
constexpr int kSectionStyles = 31;
// The same numbers as in the key table, so the sources' label set default is looked up exactly as
// slot 3 is.
constexpr int kSectionLabelSets = 51;
constexpr int kViewLabelsOffsetElevation = 81;

// The value kinds of the name templates' fields.
constexpr int kValueInteger = 0;
constexpr int kValueStation = 11;
constexpr int kLineStationWidth = 9;

// Searches the table for the type and gives its zero-based row: 31 gives 2, 55 gives 6, and a type
// without a row, such as 54, gives -1. Callers must test for -1 before indexing m_v.styles.
int settingsSectionStyleSlot(int type) {
    for (int i = 0; i < TqDbSettingsSection::kStyleKeyCount; ++i)
        if (kSettingsSectionStyleKeys[i].type == type) return i;
    return -1;
}

// The style "Стандартный" of the kind in the drawing's sections tree. A
// node that does not open (a drawing without the tree) leaves the setting
// null rather than ending the host.
ZcDbObjectId settingsSectionStandard(int type, ZcDbDatabase* database) {
    // Without a drawing there is no tree to search, so createDefault and upgradeDefault called
    // with null set the looked-up styles to null ids.
    if (!database) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(TqScStyleManager().styleRoot(type, database),
                                         ZcDb::kForRead);
    // The status has to be tested before the arrow below, since a pointer that failed to open has
    // no node behind it.
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(L"Стандартный"));
}

// The field of a new value of the kind and name in its default format; a
// station value shows at least `width` characters when a width is given.
CString settingsSectionField(int kind, const wchar_t* name, int width = 0) {
    // The unique_ptr takes ownership of the new value, which is needed only long enough to yield
    // its format string.
    const std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    // An empty field leaves the caller's prefix standing alone, so a template would then be just
    // "ПК - ".
    if (!value) return CString();
    if (width > 0)
        if (auto* station = dynamic_cast<TqStValueStation*>(value.get()))
            station->setMinimalDisplayWidth(width);
    // Taken after the width is set, so that the string is made from the value in its final state.
    // A kind other than a station passes through with the width ignored.
    return value->formatString();
}

}  // namespace

// The drawing argument is unnamed because no style is looked up here. The saved layout stays 0, so
// upgradeDefault on an object in this state would run its three steps.
TqDbSettingsSection::TqDbSettingsSection(ZcDbDatabase*) {
    registerValues();
    setDefaultNameContents();
}

// The base is default-constructed rather than copied, and the new object registers the addresses
// of its own members. Sharing the other object's registrations would make the base read and write
// the other's values.
TqDbSettingsSection::TqDbSettingsSection(const TqDbSettingsSection& other)
    : TqDbSettings(), m_v(other.m_v) {
    registerValues();
}

TqDbSettingsSection& TqDbSettingsSection::operator=(const TqDbSettingsSection& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Assigning in place keeps the members' addresses, so the registrations made at construction
    // still hold and must not be repeated.
    m_v = other.m_v;
    return *this;
}

TqDbSettingsSection::~TqDbSettingsSection() = default;

// Each constructor calls this once. The base receives pointers into m_v, so a value added to the
// struct is filed only if it gets a line here as well. The table gives 17 registrations and the
// lines after it 40, which makes the 57 of kRegisteredValueCount; a new value must raise that
// count too.
void TqDbSettingsSection::registerValues() {
    for (int i = 0; i < kStyleKeyCount; ++i)
        registerValue(kSettingsSectionStyleKeys[i].key, &m_v.styles[i]);
    registerValue(L"UpdateSectionOnRegenAll", &m_v.updateSectionOnRegenAll);
    registerValue(L"UpdateSectionSurface", &m_v.updateSectionSurface);
    registerValue(L"UpdateViewOnRegenAll", &m_v.updateViewOnRegenAll);
    registerValue(L"UpdateViewProjection", &m_v.updateViewProjection);
    registerValue(L"UpdateViewAlignment", &m_v.updateViewAlignment);
    registerValue(L"AutoCreateSection", &m_v.autoCreateSection);
    registerValue(L"SampleLineNameContent", &m_v.sampleLineNameContent);
    registerValue(L"SectionViewNameContent", &m_v.sectionViewNameContent);
    registerValue(L"SampleGroupNameContent", &m_v.sampleGroupNameContent);
    // The manual source registers no style or label set key, unlike the other two sources, because
    // those ids are already filed with the table's rows 2 and 3.
    registerValue(L"SourceManual_NameContent", &m_v.manualName);
    registerValue(L"SourceManual_Layer", &m_v.manualLayer);
    registerValue(L"SourceManual_ShowTooltip", &m_v.manualTooltip);
    registerValue(L"SourceRelief_NameContent", &m_v.reliefName);
    registerValue(L"SourceRelief_Layer", &m_v.reliefLayer);
    registerValue(L"SourceRelief_Style", &m_v.reliefStyle);
    registerValue(L"SourceRelief_LabelSet", &m_v.reliefLabelSet);
    registerValue(L"SourceRelief_ShowTooltip", &m_v.reliefTooltip);
    registerValue(L"SourceRelief_AddThisAlignPoint", &m_v.addThisAlignPoint);
    registerValue(L"SourceRelief_MarkPointType", &m_v.markPointType);
    registerValue(L"SourceRelief_OutBorderMode", &m_v.outBorderMode);
    registerValue(L"SourceRelief_OutBorderElevation", &m_v.outBorderElevation);
    registerValue(L"SourceRelief_CleanupByGrade", &m_v.cleanupByGrade);
    registerValue(L"SourceRelief_CleanupByOffset", &m_v.cleanupByOffset);
    registerValue(L"SourceRelief_CleanupGradeValue", &m_v.cleanupGradeValue);
    registerValue(L"SourceRelief_CleanupOffsetValue", &m_v.cleanupOffsetValue);
    registerValue(L"SourceRelief_RoundElevation", &m_v.roundElevation);
    // Drawings hold this key so misspelt.
    registerValue(L"SourceRelief_PrecitionElevation", &m_v.precision);
    registerValue(L"SourceRelief_UpdateOnlyInterpolation", &m_v.updateOnlyInterpolation);
    registerValue(L"SourceRelief_AutoUpdate", &m_v.reliefAutoUpdate);
    registerValue(L"SourceRedSection_NameContent", &m_v.redName);
    registerValue(L"SourceRedSection_Layer", &m_v.redLayer);
    registerValue(L"SourceRedSection_Style", &m_v.redStyle);
    registerValue(L"SourceRedSection_LabelSet", &m_v.redLabelSet);
    registerValue(L"SourceRedSection_ShowTooltip", &m_v.redTooltip);
    registerValue(L"SourceRedSection_AdditionalCondition", &m_v.redCondition);
    registerValue(L"SourceRedSection_AutoUpdate", &m_v.redAutoUpdate);
    registerValue(L"ViewLabelStyleOEOnSection", &m_v.labelStyleOEOnSection);
    registerValue(L"ViewMarkerStyleOE", &m_v.markerStyleOE);
    registerValue(L"ViewMarkerStyleOEOnSection", &m_v.markerStyleOEOnSection);
    // This number is filed among the values themselves and tells upgradeDefault which of them the
    // saving module knew. It is separate from the version that dwgOutFields writes.
    registerValue(L"SectionSavedSettingsVersion", &m_v.savedSettingsVersion);
}

// Repeats the initial values of the struct, since createDefault may be called on an object whose
// flags were changed. A new default has to be entered in both places. Like the other setDefault
// helpers it does not assert write access; that is left to the caller.
void TqDbSettingsSection::setDefaultFlags() {
    m_v.updateViewOnRegenAll = 0;
    m_v.updateViewProjection = 1;
    m_v.updateViewAlignment = 1;
    m_v.updateSectionOnRegenAll = 0;
    m_v.updateSectionSurface = 1;
    m_v.autoCreateSection = 0;
}

// Joins a fixed prefix to a field's format string, so what is stored is a template and not a
// finished name. Only the sample line asks for a minimum width, 9 characters; the view's station
// field keeps its default width. It needs no drawing, which lets the constructor call it.
void TqDbSettingsSection::setDefaultNameContents() {
    m_v.sampleLineNameContent =
        CString(L"ПК - ") +
        settingsSectionField(kValueStation, TqSc::kFeatureLineStation, kLineStationWidth);
    m_v.sectionViewNameContent = CString(L"Окно сечения - ") +
                                 settingsSectionField(kValueStation, TqSc::kFeatureLineStation);
    m_v.sampleGroupNameContent =
        CString(L"ГЛС - ") + settingsSectionField(kValueInteger, TqSc::kFeatureNextCounter);
}

// Resets the values of the three source kinds. The manual style and label set are left out because
// they live in m_v.styles: createDefault fills them in its loop, and an upgrade from layout 1
// keeps the ids they already hold.
void TqDbSettingsSection::setDefaultSources(ZcDbDatabase* database) {
    // Looked up once and shared by the relief and red sources, which store separate copies of the
    // id and can later be set apart.
    const ZcDbObjectId style = settingsSectionStandard(kSectionStyles, database);
    const ZcDbObjectId labelSet = settingsSectionStandard(kSectionLabelSets, database);
    m_v.manualName = L"Сечение";
    m_v.manualLayer = L"Т_СЕЧЕНИЕ";
    m_v.manualTooltip = 1;
    // A field written out literally, where the sample line's template gets its field from
    // settingsSectionField. It is stored as text and not resolved here.
    m_v.reliefName = L"<[Название поверхности рельефа(Cp)]>";
    m_v.reliefLayer = L"СЕЧЕНИЕ_ПО_РЕЛЬЕФУ";
    m_v.reliefStyle = style;
    m_v.reliefLabelSet = labelSet;
    m_v.reliefTooltip = 1;
    m_v.addThisAlignPoint = 1;
    m_v.markPointType = 0;
    m_v.outBorderMode = 2;
    m_v.outBorderElevation = 0.0;
    m_v.cleanupByGrade = 0;
    m_v.cleanupByOffset = 0;
    // The two cleanup amounts get usable numbers although both switches start at 0, so turning a
    // switch on later finds an amount in place. The precision of 2 beside the rounding switch
    // works the same way.
    m_v.cleanupGradeValue = 0.1;
    m_v.cleanupOffsetValue = 0.5;
    m_v.roundElevation = 0;
    m_v.precision = 2;
    m_v.updateOnlyInterpolation = 0;
    m_v.reliefAutoUpdate = 0;
    m_v.redName = L"Коридор";
    m_v.redLayer = L"СЕЧЕНИЕ_ПО_КОРИДОРУ";
    m_v.redStyle = style;
    m_v.redLabelSet = labelSet;
    m_v.redTooltip = 1;
    m_v.redCondition = 0;
    m_v.redAutoUpdate = 0;
}

// Only the label has a standard style to look up; it starts as the same style as slot 9 but is
// kept as its own id. Both markers start null.
void TqDbSettingsSection::setDefaultOE(ZcDbDatabase* database) {
    m_v.labelStyleOEOnSection = settingsSectionStandard(kViewLabelsOffsetElevation, database);
    m_v.markerStyleOE = ZcDbObjectId::kNull;
    m_v.markerStyleOEOnSection = ZcDbObjectId::kNull;
}

// Resets the whole of m_v: the 17 styles, the flags, the name templates, the sources, the
// offset-elevation styles and the layout number. Anything the user had set is lost, so saved
// settings go through upgradeDefault instead.
void TqDbSettingsSection::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    for (int i = 0; i < kStyleKeyCount; ++i)
        m_v.styles[i] = settingsSectionStandard(kSettingsSectionStyleKeys[i].type, database);
    setDefaultFlags();
    setDefaultNameContents();
    setDefaultSources(database);
    setDefaultOE(database);
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// Runs the steps the saved layout has not had, oldest first. Layout 0 gets the five added styles,
// the sources and the offset-elevation styles; layout 1 gets the last two; layout 2 gets only the
// last; a layout of 5 skips them all and is stamped 3.
void TqDbSettingsSection::upgradeDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    const int saved = m_v.savedSettingsVersion;
    // The write check has already run, so the object must be open for write even when there is
    // nothing to upgrade.
    if (saved == kCurrentSettingsVersion) return;
    // A number above the current one changes nothing but the number itself:
    // the values this module knows are all there.
    if (saved < 1)
        for (int slot : kLayoutOneSlots)
            m_v.styles[slot] =
                settingsSectionStandard(kSettingsSectionStyleKeys[slot].type, database);
    // The tests are separate, not chained with else, so an old layout passes through each later
    // step too. A new layout needs its own test here, a higher kCurrentSettingsVersion, and a
    // matching default in createDefault.
    if (saved < 2) setDefaultSources(database);
    if (saved < 3) setDefaultOE(database);
    m_v.savedSettingsVersion = kCurrentSettingsVersion;
}

// An unknown type and a known type whose style was not found both give the null id, so the result
// alone does not tell them apart.
ZcDbObjectId TqDbSettingsSection::styleId(TqSc::StyleType type) const {
    assertReadEnabled();
    const int slot = settingsSectionStyleSlot(type);
    return slot < 0 ? ZcDbObjectId::kNull : m_v.styles[slot];
}

void TqDbSettingsSection::setStyleId(TqSc::StyleType type, const ZcDbObjectId& id) {
    const int slot = settingsSectionStyleSlot(type);
    // Leaves before the write check, so an unknown type does not even mark the object as modified.
    if (slot < 0) return;
    assertWriteEnabled();
    m_v.styles[slot] = id;
}

// Makes one getter and setter pair. MEMBER is pasted after "m_v.", so it may also be an array
// element such as styles[kManualStyleSlot]. The write check precedes the assignment so that the
// database can record the old state for undo.
#define TQSC_SETTINGS_VALUE(TYPE, PARAM, NAME, SETTER, MEMBER) \
    TYPE TqDbSettingsSection::NAME() const {                   \
        assertReadEnabled();                                   \
        return m_v.MEMBER;                                     \
    }                                                          \
    void TqDbSettingsSection::SETTER(PARAM value) {            \
        assertWriteEnabled();                                  \
        m_v.MEMBER = value;                                    \
    }
// The setter stores only 0 or 1, but the getter tests for nonzero: a filed 5 reads as true and
// stays 5 until the setter is called.
#define TQSC_SETTINGS_FLAG(NAME, SETTER, MEMBER) \
    bool TqDbSettingsSection::NAME() const {     \
        assertReadEnabled();                     \
        return m_v.MEMBER != 0;                  \
    }                                            \
    void TqDbSettingsSection::SETTER(bool on) {  \
        assertWriteEnabled();                    \
        m_v.MEMBER = on ? 1 : 0;                 \
    }
#define TQSC_SETTINGS_TEXT(NAME, SETTER, MEMBER) \
    TQSC_SETTINGS_VALUE(CString, const CString&, NAME, SETTER, MEMBER)
#define TQSC_SETTINGS_ID(NAME, SETTER, MEMBER) \
    TQSC_SETTINGS_VALUE(ZcDbObjectId, const ZcDbObjectId&, NAME, SETTER, MEMBER)
// Integers pass through unchanged, with no range check. Switches such as the tooltips also use
// this form, so their callers get the stored number and not a bool.
#define TQSC_SETTINGS_INT(NAME, SETTER, MEMBER) TQSC_SETTINGS_VALUE(int, int, NAME, SETTER, MEMBER)
#define TQSC_SETTINGS_DOUBLE(NAME, SETTER, MEMBER) \
    TQSC_SETTINGS_VALUE(double, double, NAME, SETTER, MEMBER)

// The accessor's name differs from the member and its key: it reads and writes
// updateSectionOnRegenAll, filed as "UpdateSectionOnRegenAll".
TQSC_SETTINGS_FLAG(updateSectionOnUpdateDrawing, setUpdateSectionOnUpdateDrawing,
                   updateSectionOnRegenAll)
TQSC_SETTINGS_FLAG(updateSectionSurface, setUpdateSectionSurface, updateSectionSurface)
TQSC_SETTINGS_FLAG(updateViewOnRegenAll, setUpdateViewOnRegenAll, updateViewOnRegenAll)
TQSC_SETTINGS_FLAG(updateViewProjection, setUpdateViewProjection, updateViewProjection)
TQSC_SETTINGS_FLAG(updateViewAlignment, setUpdateViewAlignment, updateViewAlignment)
TQSC_SETTINGS_FLAG(autoCreateSection, setAutoCreateSection, autoCreateSection)

TQSC_SETTINGS_TEXT(sampleLineNameContent, setSampleLineNameContent, sampleLineNameContent)
TQSC_SETTINGS_TEXT(sectionViewNameContent, setSectionViewNameContent, sectionViewNameContent)
TQSC_SETTINGS_TEXT(sampleGroupNameContent, setSampleGroupNameContent, sampleGroupNameContent)

TQSC_SETTINGS_TEXT(sourceManual_NameContent, setSourceManual_NameContent, manualName)
TQSC_SETTINGS_TEXT(sourceManual_Layer, setSourceManual_Layer, manualLayer)
TQSC_SETTINGS_ID(sourceManual_Style, setSourceManual_Style, styles[kManualStyleSlot])
TQSC_SETTINGS_ID(sourceManual_LabelSet, setSourceManual_LabelSet, styles[kManualLabelSetSlot])
TQSC_SETTINGS_INT(sourceManual_ShowTooltip, setSourceManual_ShowTooltip, manualTooltip)

TQSC_SETTINGS_TEXT(sourceRelief_NameContent, setSourceRelief_NameContent, reliefName)
TQSC_SETTINGS_TEXT(sourceRelief_Layer, setSourceRelief_Layer, reliefLayer)
TQSC_SETTINGS_ID(sourceRelief_Style, setSourceRelief_Style, reliefStyle)
TQSC_SETTINGS_ID(sourceRelief_LabelSet, setSourceRelief_LabelSet, reliefLabelSet)
TQSC_SETTINGS_INT(sourceRelief_ShowTooltip, setSourceRelief_ShowTooltip, reliefTooltip)
TQSC_SETTINGS_INT(sourceRelief_AddThisAlignPoint, setSourceRelief_AddThisAlignPoint,
                  addThisAlignPoint)
TQSC_SETTINGS_INT(sourceRelief_MarkPointType, setSourceRelief_MarkPointType, markPointType)
TQSC_SETTINGS_INT(sourceRelief_OutBorderMode, setSourceRelief_OutBorderMode, outBorderMode)
TQSC_SETTINGS_DOUBLE(sourceRelief_OutBorderElevation, setSourceRelief_OutBorderElevation,
                     outBorderElevation)
TQSC_SETTINGS_INT(sourceRelief_CleanupByGrade, setSourceRelief_CleanupByGrade, cleanupByGrade)
TQSC_SETTINGS_INT(sourceRelief_CleanupByOffset, setSourceRelief_CleanupByOffset, cleanupByOffset)
TQSC_SETTINGS_DOUBLE(sourceRelief_CleanupGradeValue, setSourceRelief_CleanupGradeValue,
                     cleanupGradeValue)
TQSC_SETTINGS_DOUBLE(sourceRelief_CleanupOffsetValue, setSourceRelief_CleanupOffsetValue,
                     cleanupOffsetValue)
TQSC_SETTINGS_INT(sourceRelief_RoundElevation, setSourceRelief_RoundElevation, roundElevation)
TQSC_SETTINGS_INT(sourceRelief_PrecitionElevation, setSourceRelief_PrecitionElevation, precision)
TQSC_SETTINGS_INT(sourceRelief_UpdateOnlyInterpolation, setSourceRelief_UpdateOnlyInterpolation,
                  updateOnlyInterpolation)
TQSC_SETTINGS_INT(sourceRelief_AutoUpdate, setSourceRelief_AutoUpdate, reliefAutoUpdate)

TQSC_SETTINGS_TEXT(sourceRedSection_NameContent, setSourceRedSection_NameContent, redName)
TQSC_SETTINGS_TEXT(sourceRedSection_Layer, setSourceRedSection_Layer, redLayer)
TQSC_SETTINGS_ID(sourceRedSection_Style, setSourceRedSection_Style, redStyle)
TQSC_SETTINGS_ID(sourceRedSection_LabelSet, setSourceRedSection_LabelSet, redLabelSet)
TQSC_SETTINGS_INT(sourceRedSection_ShowTooltip, setSourceRedSection_ShowTooltip, redTooltip)
TQSC_SETTINGS_INT(sourceRedSection_AdditionalCondition, setSourceRedSection_AdditionalCondition,
                  redCondition)
TQSC_SETTINGS_INT(sourceRedSection_AutoUpdate, setSourceRedSection_AutoUpdate, redAutoUpdate)

TQSC_SETTINGS_ID(viewLabelStyleOEOnSection, setViewLabelStyleOEOnSection, labelStyleOEOnSection)
TQSC_SETTINGS_ID(viewMarkerStyleOE, setViewMarkerStyleOE, markerStyleOE)
TQSC_SETTINGS_ID(viewMarkerStyleOEOnSection, setViewMarkerStyleOEOnSection, markerStyleOEOnSection)

#undef TQSC_SETTINGS_DOUBLE
#undef TQSC_SETTINGS_INT
#undef TQSC_SETTINGS_ID
#undef TQSC_SETTINGS_TEXT
#undef TQSC_SETTINGS_FLAG
#undef TQSC_SETTINGS_VALUE

int TqDbSettingsSection::savedSettingsVersion() const {
    assertReadEnabled();
    return m_v.savedSettingsVersion;
}

// The base writes its part first and this class's version number follows it. dwgInFields must read
// in the same order, or the filer's position would slip for whatever comes next.
Zcad::ErrorStatus TqDbSettingsSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The number is read even though nothing below branches on it, because it takes up space in
    // the stream. A failed read or a refused version is returned to the caller, by which time the
    // base has already read its part.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
