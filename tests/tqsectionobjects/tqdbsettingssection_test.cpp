/*
 * Checks the section settings object by what it holds after construction, copying, filing,
 * createDefault and upgradeDefault. Records travel through an in-memory filer: dwgOutFields writes
 * one, filedBytes takes out the bytes and readBack feeds them to another object, so equal bytes
 * stand for equal settings. Records of an older module come from savedAt, which files a smaller
 * set of keys and reads them into a section settings object. The tests that look styles up in a
 * drawing depend on SetUp having put a "Стандартный" entry under each listed style type, and
 * compare with the ids it kept in `standard`.
 */
#include "tqsectionobjects/tqdbsettingssection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx/zrxabort.h"
#include "support/recordtesting.h"

namespace {

// The order matters: it is that of the first 17 keys in the record, and tests hand out ids by
// position. With ids counted from 101, type 31 stands third and gets 103, type 51 stands fourth
// and gets 104.
constexpr int kSettingsTestStyleTypes[] = {15, 21, 31, 51, 52, 53, 55, 65, 70,
                                           81, 82, 83, 84, 85, 91, 92, 93};

// Casts without a check, so that a test can also pass numbers that have no style key, such as 0 or
// 94.
TqSc::StyleType styleType(int type) {
    return static_cast<TqSc::StyleType>(type);
}

// Makes an id from a bare number with no object behind it. That is enough where a test compares
// ids and never opens them.
ZcDbObjectId idOf(std::int64_t raw) {
    ZcDbObjectId id;
    id.setFromOldId(raw);
    return id;
}

// Files through the section class itself, so the bytes also hold the number it writes after the
// base class's part of the record.
std::vector<std::uint8_t> filedBytes(const TqDbSettingsSection& settings) {
    ZcDbDwgFiler filer;
    settings.dwgOutFields(&filer);
    return filer.bytes();
}

// Returns the status instead of asserting on it, because one test expects the reading to be
// refused.
Zcad::ErrorStatus readBack(TqDbSettings& settings, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    return settings.dwgInFields(&filer);
}

// A filer that notes every value written, so that a test sees the keys,
// type codes and values of a settings record in their order.
class NotingFiler : public ZcDbDwgFiler {
public:
    using ZcDbDwgFiler::writeString;
    // Notes the value first and then passes it on, so the filer still holds a readable record. A
    // null string is noted like an empty one. Overriding one overload would hide the others of
    // that name, hence the using-declaration above.
    Zcad::ErrorStatus writeString(const ZCHAR* value) override {
        items.push_back(L"S:" + std::wstring(value ? value : L""));
        return ZcDbDwgFiler::writeString(value);
    }
    Zcad::ErrorStatus writeInt32(std::int32_t value) override {
        items.push_back(L"I:" + std::to_wstring(value));
        return ZcDbDwgFiler::writeInt32(value);
    }
    // Unsigned numbers get their own letter, so that U:43 can be searched for without stopping at
    // a signed 43.
    Zcad::ErrorStatus writeUInt32(std::uint32_t value) override {
        items.push_back(L"U:" + std::to_wstring(value));
        return ZcDbDwgFiler::writeUInt32(value);
    }
    // std::to_wstring writes six decimals, so 0.1 is noted as D:0.100000. Expected values have to
    // be built with the same function.
    Zcad::ErrorStatus writeDouble(double value) override {
        items.push_back(L"D:" + std::to_wstring(value));
        return ZcDbDwgFiler::writeDouble(value);
    }
    // Notes the number of the id, so a null pointer appears as H:0.
    Zcad::ErrorStatus writeHardPointerId(const ZcDbHardPointerId& value) override {
        items.push_back(L"H:" + std::to_wstring(ZcDbObjectId(value).asOldId()));
        return ZcDbDwgFiler::writeHardPointerId(value);
    }
    // Holds one entry per write. A setting therefore takes three entries in a row: key, type code,
    // value.
    std::vector<std::wstring> items;
};

// What an older module filed: some of the keys, set apart from every
// default, and the saved layout `v` (none when negative).
struct SettingsSavedByOlderModule : TqDbSettings {
    // Registers the addresses of the object's own fields under the key names. The member
    // initialisers have run before this body, so the fields already hold their values here.
    explicit SettingsSavedByOlderModule(int saved) : version(saved) {
        registerValue(L"LineIbjectStyle", &lineStyle);
        registerValue(L"SectionLabelSet", &labelSet);
        registerValue(L"SectionLabelStyleOffset", &offsetStyle);
        registerValue(L"ViewLabelStyleAxe", &axeStyle);
        registerValue(L"ViewLabelStyleIntertracs", &intertrackStyle);
        registerValue(L"ViewLabelStyleProjection", &projectionStyle);
        registerValue(L"UpdateViewProjection", &updateProjection);
        registerValue(L"SampleLineNameContent", &lineName);
        registerValue(L"SourceManual_Layer", &manualLayer);
        registerValue(L"SourceRelief_OutBorderMode", &borderMode);
        registerValue(L"SourceRedSection_Style", &redStyle);
        registerValue(L"ViewLabelStyleOEOnSection", &oeLabel);
        registerValue(L"ViewMarkerStyleOE", &oeMarker);
        // A negative number leaves the key out altogether: 13 keys are filed instead of 14. That
        // differs from filing 0, and the upgrade test covers both.
        if (saved >= 0) registerValue(L"SectionSavedSettingsVersion", &version);
    }
    // The raw id is 900 plus the key's row in the full record: 901 is row 1, 904 row 4, 949 row
    // 49. A wrong id in a failure thus names the row it came from.
    ZcDbObjectId lineStyle = idOf(901);
    ZcDbObjectId labelSet = idOf(904);
    ZcDbObjectId offsetStyle = idOf(907);
    ZcDbObjectId axeStyle = idOf(912);
    ZcDbObjectId intertrackStyle = idOf(913);
    ZcDbObjectId projectionStyle = idOf(914);
    // Neither 0 nor 1 on purpose, to show how a flag is read when the file holds another number.
    int updateProjection = 7;
    CString lineName = L"Линия";
    CString manualLayer = L"СВОЙ";
    // Differs from the 2 that createDefault sets, so a test can tell a kept value from a replaced
    // one.
    int borderMode = 5;
    ZcDbObjectId redStyle = idOf(949);
    ZcDbObjectId oeLabel = idOf(954);
    ZcDbObjectId oeMarker = idOf(955);
    int version;
};

// Builds a section settings object as it looks right after reading an older record with layout
// `v`. It uses EXPECT, since the ASSERT macros return without a value and cannot stand in a
// function that returns one.
std::unique_ptr<TqDbSettingsSection> savedAt(int v) {
    SettingsSavedByOlderModule old(v);
    ZcDbDwgFiler filer;
    EXPECT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
    // The older record is filed by the base class alone. The section's reader also expects its own
    // number after that part, and 1 is what the section itself writes there.
    filer.writeUInt32(1);
    auto read = std::make_unique<TqDbSettingsSection>();
    EXPECT_EQ(readBack(*read, filer.bytes()), Zcad::eOk);
    return read;
}

// The field code a new value of the kind and name gives (station values
// at the width when one is given).
CString settingsFieldOf(int kind, const wchar_t* name, int width = 0) {
    // The pointer takes over the new value, so it is freed on each way out. If the call gives
    // null, the result is an empty string, which callers rule out before they rely on it.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    if (!value) return CString();
    // The width applies to station values alone. For another kind, or a width of 0, the value
    // keeps the format it was created with.
    if (auto* station = dynamic_cast<TqStValueStation*>(value.get()); station && width > 0)
        station->setMinimalDisplayWidth(width);
    return value->formatString();
}

// For tests that need no style entries in the drawing: they work on made-up ids or on none.
struct SectionSettingsObject : sctest::LoadedSections {};

// For tests that compare with the styles found in the drawing, or that need one to file from.
struct SectionSettings : sctest::LoadedSections {
    // A stand-in "Стандартный" in the node of every style type of the rows.
    void SetUp() override {
        // The base fixture comes first, because the loop works on its drawing.
        LoadedSections::SetUp();
        for (int type : kSettingsTestStyleTypes) {
            ZcDbObjectPointer<TqDbTreeNode> node(TqScStyleManager().styleRoot(type, db()),
                                                 ZcDb::kForWrite);
            // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
            // on a half-filled `standard`.
            ASSERT_EQ(node.openStatus(), Zcad::eOk) << type;
            // An entry the drawing already has is kept and its id noted, so the expectations
            // follow what a lookup by name will find.
            if (node->isKeyExist(CString(L"Стандартный"))) {
                standard[type] = node->at(CString(L"Стандартный"));
                continue;
            }
            const ZcDbObjectId id = tqtest::addObject(db(), new ZcDbXrecord());
            node->setAt(CString(L"Стандартный"), id, true);
            standard[type] = id;
        }
    }
    // Style type to the id of its standard entry. Indexing with a type that SetUp did not fill in
    // yields a null id, so a null check has to go with any comparison that could pass by accident.
    std::map<int, ZcDbObjectId> standard;
};

// Construction alone sets the three name templates. Styles, layers and the saved layout number are
// left for createDefault or for a record being read.
TEST_F(SectionSettingsObject, AFreshObjectHoldsOnlyTheNameTemplates) {
    TqDbSettingsSection settings;
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsSection::kRegisteredValueCount);
    for (int type : kSettingsTestStyleTypes)
        EXPECT_TRUE(settings.styleId(styleType(type)).isNull());
    EXPECT_TRUE(settings.sourceRelief_Style().isNull());
    EXPECT_TRUE(settings.sourceRedSection_LabelSet().isNull());
    EXPECT_TRUE(settings.viewLabelStyleOEOnSection().isNull());
    EXPECT_TRUE(settings.sourceManual_Layer().IsEmpty());
    EXPECT_TRUE(settings.sourceRelief_NameContent().IsEmpty());
    EXPECT_TRUE(settings.sourceRedSection_Layer().IsEmpty());
    // 0 stands for settings that never went through createDefault, which sets 3.
    EXPECT_EQ(settings.savedSettingsVersion(), 0);

    const CString station = settingsFieldOf(11, L"Пикет линии сечения");
    const CString wideStation = settingsFieldOf(11, L"Пикет линии сечения", 9);
    ASSERT_FALSE(station.IsEmpty());
    // The two widths must give different fields. Otherwise the next two checks could not tell
    // which template uses the wide station.
    EXPECT_NE(station, wideStation);
    EXPECT_EQ(settings.sampleLineNameContent(), CString(L"ПК - ") + wideStation);
    EXPECT_EQ(settings.sectionViewNameContent(), CString(L"Окно сечения - ") + station);
    const CString counter = settingsFieldOf(0, L"Следующий счетчик");
    // Guards the check below: with an empty field, a template made of the bare prefix would pass.
    ASSERT_NE(counter.Find(L"Следующий счетчик"), -1);
    EXPECT_EQ(settings.sampleGroupNameContent(), CString(L"ГЛС - ") + counter);
}

TEST_F(SectionSettingsObject, StyleTypesReachOnlyTheirOwnKey) {
    TqDbSettingsSection settings;
    int raw = 100;
    // The counter is raised before use, so the ids are 101 to 117, each one different. A value
    // that lands under a wrong key shows up in the loop that reads them back.
    for (int type : kSettingsTestStyleTypes) settings.setStyleId(styleType(type), idOf(++raw));
    raw = 100;
    for (int type : kSettingsTestStyleTypes)
        EXPECT_EQ(settings.styleId(styleType(type)), idOf(++raw)) << type;
    // Rows 3 and 4 are also the manual source's style and label set.
    EXPECT_EQ(settings.sourceManual_Style(), idOf(103));
    EXPECT_EQ(settings.sourceManual_LabelSet(), idOf(104));
    // Numbers without a key, several of them right beside a real type: 16 after 15, 54 between 53
    // and 55, 94 after 93. Setting such a type is ignored and reading it gives null.
    for (int other : {0, 1, 10, 16, 20, 30, 35, 50, 54, 60, 80, 90, 94}) {
        settings.setStyleId(styleType(other), idOf(1));
        EXPECT_TRUE(settings.styleId(styleType(other)).isNull()) << other;
    }
    // Reads the real types once more, to show that none of the ignored writes ended up in a
    // neighbouring key.
    raw = 100;
    for (int type : kSettingsTestStyleTypes)
        EXPECT_EQ(settings.styleId(styleType(type)), idOf(++raw)) << type;
}

TEST_F(SectionSettingsObject, FlagsStoreZeroOrOneAndReadAnyOtherNumberAsOn) {
    TqDbSettingsSection settings;
    settings.setUpdateViewProjection(true);
    settings.setAutoCreateSection(true);
    settings.setUpdateSectionSurface(false);
    NotingFiler filer;
    ASSERT_EQ(settings.dwgOutFields(&filer), Zcad::eOk);
    // Finds the key's entry and returns the one two places on, stepping over the type code. The
    // bound i + 2 keeps that access inside the list. An unknown key gives an empty string, which
    // matches no expected value.
    auto valueOf = [&](const wchar_t* key) {
        for (std::size_t i = 0; i + 2 < filer.items.size(); ++i)
            if (filer.items[i] == std::wstring(L"S:") + key) return filer.items[i + 2];
        return std::wstring();
    };
    EXPECT_EQ(valueOf(L"UpdateViewProjection"), L"I:1");
    EXPECT_EQ(valueOf(L"AutoCreateSection"), L"I:1");
    EXPECT_EQ(valueOf(L"UpdateSectionSurface"), L"I:0");

    // 7 stored by an older module reads as on.
    const auto read = savedAt(1);
    EXPECT_TRUE(read->updateViewProjection());
    // The stored 7 must not stick: switching off has to replace the whole number.
    read->setUpdateViewProjection(false);
    EXPECT_FALSE(read->updateViewProjection());
}

TEST_F(SectionSettingsObject, ACopyAndASavedCopyHoldEveryValue) {
    TqDbSettingsSection settings;
    int raw = 200;
    for (int type : kSettingsTestStyleTypes) settings.setStyleId(styleType(type), idOf(++raw));
    settings.setUpdateViewOnRegenAll(true);
    settings.setSectionViewNameContent(L"Окно");
    settings.setSourceRelief_Layer(L"Р");
    settings.setSourceRelief_OutBorderElevation(12.5);
    settings.setSourceRelief_PrecitionElevation(4);
    settings.setSourceRedSection_AdditionalCondition(3);
    settings.setViewMarkerStyleOEOnSection(idOf(303));

    const TqDbSettingsSection copy(settings);
    // Each registered value is tied to a field, so a copy needs its own full set. The count shows
    // that copying neither loses registrations nor doubles them.
    EXPECT_EQ(copy.registeredCount(), TqDbSettingsSection::kRegisteredValueCount);
    // Comparing bytes covers the values that have no check of their own below.
    EXPECT_SAME_RECORD(filedBytes(copy), filedBytes(settings));
    TqDbSettingsSection assigned;
    // The target has already been constructed and registered its values, which is a different path
    // from the copy constructor.
    assigned = settings;
    EXPECT_SAME_RECORD(filedBytes(assigned), filedBytes(settings));

    TqDbSettingsSection read;
    // Reads the bytes of the copy, not of the source, so the values checked below have passed
    // through copying and filing both.
    ASSERT_EQ(readBack(read, filedBytes(copy)), Zcad::eOk);
    EXPECT_SAME_RECORD(filedBytes(read), filedBytes(settings));
    raw = 200;
    for (int type : kSettingsTestStyleTypes)
        EXPECT_EQ(read.styleId(styleType(type)), idOf(++raw)) << type;
    EXPECT_TRUE(read.updateViewOnRegenAll());
    EXPECT_EQ(read.sectionViewNameContent(), CString(L"Окно"));
    EXPECT_EQ(read.sourceRelief_Layer(), CString(L"Р"));
    // Exact comparison is right here, as 12.5 has an exact binary form and is filed as a double.
    EXPECT_EQ(read.sourceRelief_OutBorderElevation(), 12.5);
    EXPECT_EQ(read.sourceRelief_PrecitionElevation(), 4);
    EXPECT_EQ(read.sourceRedSection_AdditionalCondition(), 3);
    EXPECT_EQ(read.viewMarkerStyleOEOnSection(), idOf(303));
}

TEST_F(SectionSettingsObject, ANewerRecordIsRefused) {
    TqDbSettingsSection settings;
    ZcDbDwgFiler filer;
    // The qualified call files the base part alone and leaves out the section's closing number, so
    // that the test can write a different one.
    ASSERT_EQ(settings.TqDbSettings::dwgOutFields(&filer), Zcad::eOk);
    // One higher than the 1 the section writes itself, as a later module might file.
    filer.writeUInt32(2);
    TqDbSettingsSection read;
    // The status is kept and compared as a plain number, 301.
    const Zcad::ErrorStatus es = readBack(read, filer.bytes());
    EXPECT_EQ(static_cast<int>(es), 301);
}

TEST_F(SectionSettingsObject, KeysMissingFromTheFileKeepTheirValues) {
    const auto read = savedAt(-1);
    EXPECT_EQ(read->styleId(styleType(15)), idOf(901));
    EXPECT_EQ(read->sourceManual_Layer(), CString(L"СВОЙ"));
    // The key of type 31 is not among the filed ones, so the id stays as the constructor left it.
    EXPECT_TRUE(read->styleId(styleType(31)).isNull());
    EXPECT_EQ(read->savedSettingsVersion(), 0);
    // The template set at construction survives reading, because the record has no such key to
    // overwrite it.
    EXPECT_EQ(read->sectionViewNameContent(),
              CString(L"Окно сечения - ") + settingsFieldOf(11, L"Пикет линии сечения"));
}

TEST_F(SectionSettings, CreateDefaultTakesTheStandardStylesAndTheSourcesDefaults) {
    TqDbSettingsSection settings(db());
    settings.createDefault(db());
    for (int type : kSettingsTestStyleTypes) {
        EXPECT_FALSE(standard[type].isNull());
        EXPECT_EQ(settings.styleId(styleType(type)), standard[type]) << type;
    }
    EXPECT_FALSE(settings.updateSectionOnUpdateDrawing());
    EXPECT_TRUE(settings.updateSectionSurface());
    EXPECT_FALSE(settings.updateViewOnRegenAll());
    EXPECT_TRUE(settings.updateViewProjection());
    EXPECT_TRUE(settings.updateViewAlignment());
    EXPECT_FALSE(settings.autoCreateSection());
    EXPECT_EQ(settings.sourceManual_NameContent(), CString(L"Сечение"));
    EXPECT_EQ(settings.sourceManual_Layer(), CString(L"Т_СЕЧЕНИЕ"));
    // The manual source has no style key of its own: it answers with the slot of type 31, and its
    // label set with that of type 51. The relief and corridor sources file separate keys that
    // start with the same ids.
    EXPECT_EQ(settings.sourceManual_Style(), standard[31]);
    EXPECT_EQ(settings.sourceManual_LabelSet(), standard[51]);
    EXPECT_EQ(settings.sourceRelief_NameContent(),
              CString(L"<[Название поверхности рельефа(Cp)]>"));
    EXPECT_EQ(settings.sourceRelief_Layer(), CString(L"СЕЧЕНИЕ_ПО_РЕЛЬЕФУ"));
    EXPECT_EQ(settings.sourceRelief_Style(), standard[31]);
    EXPECT_EQ(settings.sourceRelief_LabelSet(), standard[51]);
    EXPECT_EQ(settings.sourceRelief_OutBorderMode(), 2);
    EXPECT_EQ(settings.sourceRelief_CleanupGradeValue(), 0.1);
    EXPECT_EQ(settings.sourceRelief_CleanupOffsetValue(), 0.5);
    EXPECT_EQ(settings.sourceRelief_PrecitionElevation(), 2);
    EXPECT_EQ(settings.sourceRedSection_NameContent(), CString(L"Коридор"));
    EXPECT_EQ(settings.sourceRedSection_Layer(), CString(L"СЕЧЕНИЕ_ПО_КОРИДОРУ"));
    EXPECT_EQ(settings.sourceRedSection_Style(), standard[31]);
    EXPECT_EQ(settings.sourceRedSection_LabelSet(), standard[51]);
    EXPECT_EQ(settings.viewLabelStyleOEOnSection(), standard[81]);
    // The two marker styles get no default even with a drawing at hand, unlike the label style
    // above them.
    EXPECT_TRUE(settings.viewMarkerStyleOE().isNull());
    EXPECT_TRUE(settings.viewMarkerStyleOEOnSection().isNull());
    // 3 is the current layout. Settings saved with it are left alone by upgradeDefault.
    EXPECT_EQ(settings.savedSettingsVersion(), 3);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(SectionSettings, WithoutTheTreeTheStylesStayNullAndNothingStops) {
    TqDbSettingsSection settings;
    // With no drawing there is nothing to look styles up in. The texts, numbers and the layout are
    // still set, and the call must return without an abort being logged.
    settings.createDefault(nullptr);
    for (int type : kSettingsTestStyleTypes)
        EXPECT_TRUE(settings.styleId(styleType(type)).isNull());
    EXPECT_EQ(settings.sourceManual_Layer(), CString(L"Т_СЕЧЕНИЕ"));
    EXPECT_EQ(settings.savedSettingsVersion(), 3);
    EXPECT_TRUE(zrx::abortLog().empty());
}

// The 57 keys with their type codes and the values of createDefault in a
// drawing, in filing order; "#t" stands for the standard style of type t.
struct FiledSetting {
    const wchar_t* key;
    // In the table below, 0 goes with a 32-bit integer, 1 with a double, 2 with a string and 3
    // with a hard pointer.
    int type;
    // Either the entry just as NotingFiler words it, such as I:1, or "#31", which the comparison
    // loop turns into H: and the number of that standard style's id.
    std::wstring value;
};

TEST_F(SectionSettings, TheRecordFilesTheKeysTypesAndValuesInOrder) {
    auto* settings = new TqDbSettingsSection();
    settings->createDefault(db());
    const ZcDbObjectId id = tqtest::addObject(db(), settings);
    // The settings are filed from the object as it stands in the drawing, opened for read.
    ZcDbObjectPointer<TqDbSettingsSection> open(id, ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    NotingFiler filer;
    ASSERT_EQ(open->dwgOutFields(&filer), Zcad::eOk);

    // Built from the live field text rather than a literal. The width of 9 belongs to the line
    // name alone; the view name uses the plain station field.
    const std::wstring lineName =
        std::wstring(L"ПК - ") + settingsFieldOf(11, L"Пикет линии сечения", 9).GetString();
    const std::wstring viewName =
        std::wstring(L"Окно сечения - ") + settingsFieldOf(11, L"Пикет линии сечения").GetString();
    const std::wstring groupName =
        std::wstring(L"ГЛС - ") + settingsFieldOf(0, L"Следующий счетчик").GetString();
    const std::vector<FiledSetting> expected = {
        {L"LineIbjectStyle", 3, L"#15"},
        {L"LineLabelStyleLine", 3, L"#21"},
        {L"SectionObjectStyleSurface", 3, L"#31"},
        {L"SectionLabelSet", 3, L"#51"},
        {L"SectionLabelStylePoint", 3, L"#52"},
        {L"SectionLabelStyleSurface", 3, L"#53"},
        {L"SectionLabelStyleOffset", 3, L"#55"},
        {L"ViewObjectStyle", 3, L"#65"},
        {L"ViewGroupPlotStyle", 3, L"#70"},
        {L"ViewLabelStyleOffsetElevation", 3, L"#81"},
        {L"ViewLabelStyleGrade", 3, L"#82"},
        {L"ViewLabelStyleAxe", 3, L"#83"},
        {L"ViewLabelStyleIntertracs", 3, L"#84"},
        {L"ViewLabelStyleProjection", 3, L"#85"},
        {L"ViewBandSet", 3, L"#91"},
        {L"ViewBandStyleSection", 3, L"#92"},
        {L"ViewBandStyleSegment", 3, L"#93"},
        {L"UpdateSectionOnRegenAll", 0, L"I:0"},
        {L"UpdateSectionSurface", 0, L"I:1"},
        {L"UpdateViewOnRegenAll", 0, L"I:0"},
        {L"UpdateViewProjection", 0, L"I:1"},
        {L"UpdateViewAlignment", 0, L"I:1"},
        {L"AutoCreateSection", 0, L"I:0"},
        {L"SampleLineNameContent", 2, L"S:" + lineName},
        {L"SectionViewNameContent", 2, L"S:" + viewName},
        {L"SampleGroupNameContent", 2, L"S:" + groupName},
        {L"SourceManual_NameContent", 2, L"S:Сечение"},
        {L"SourceManual_Layer", 2, L"S:Т_СЕЧЕНИЕ"},
        {L"SourceManual_ShowTooltip", 0, L"I:1"},
        {L"SourceRelief_NameContent", 2, L"S:<[Название поверхности рельефа(Cp)]>"},
        {L"SourceRelief_Layer", 2, L"S:СЕЧЕНИЕ_ПО_РЕЛЬЕФУ"},
        {L"SourceRelief_Style", 3, L"#31"},
        {L"SourceRelief_LabelSet", 3, L"#51"},
        {L"SourceRelief_ShowTooltip", 0, L"I:1"},
        {L"SourceRelief_AddThisAlignPoint", 0, L"I:1"},
        {L"SourceRelief_MarkPointType", 0, L"I:0"},
        {L"SourceRelief_OutBorderMode", 0, L"I:2"},
        {L"SourceRelief_OutBorderElevation", 1, L"D:" + std::to_wstring(0.0)},
        {L"SourceRelief_CleanupByGrade", 0, L"I:0"},
        {L"SourceRelief_CleanupByOffset", 0, L"I:0"},
        {L"SourceRelief_CleanupGradeValue", 1, L"D:" + std::to_wstring(0.1)},
        {L"SourceRelief_CleanupOffsetValue", 1, L"D:" + std::to_wstring(0.5)},
        {L"SourceRelief_RoundElevation", 0, L"I:0"},
        {L"SourceRelief_PrecitionElevation", 0, L"I:2"},
        {L"SourceRelief_UpdateOnlyInterpolation", 0, L"I:0"},
        {L"SourceRelief_AutoUpdate", 0, L"I:0"},
        {L"SourceRedSection_NameContent", 2, L"S:Коридор"},
        {L"SourceRedSection_Layer", 2, L"S:СЕЧЕНИЕ_ПО_КОРИДОРУ"},
        {L"SourceRedSection_Style", 3, L"#31"},
        {L"SourceRedSection_LabelSet", 3, L"#51"},
        {L"SourceRedSection_ShowTooltip", 0, L"I:1"},
        {L"SourceRedSection_AdditionalCondition", 0, L"I:0"},
        {L"SourceRedSection_AutoUpdate", 0, L"I:0"},
        {L"ViewLabelStyleOEOnSection", 3, L"#81"},
        {L"ViewMarkerStyleOE", 3, L"H:0"},
        {L"ViewMarkerStyleOEOnSection", 3, L"H:0"},
        {L"SectionSavedSettingsVersion", 0, L"I:3"},
    };
    // Catches a row lost from the table itself. The record's own count is checked separately
    // below.
    ASSERT_EQ(expected.size(), 57u);

    const auto& items = filer.items;
    // What is written ahead of the entry U:43 is skipped and not compared. If that entry is
    // missing, the search stops at the end of the list and the assertion after it fails.
    std::size_t at = 0;
    while (at < items.size() && items[at] != L"U:43") ++at;
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1], L"I:57");
    at += 2;
    // Three entries per setting and one closing number: 3 * 57 + 1 = 172 entries from here on.
    // Checking this first keeps the indexing in the loop within the list.
    ASSERT_EQ(items.size(), at + 3 * expected.size() + 1);
    for (const FiledSetting& row : expected) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(items[at], std::wstring(L"S:") + row.key);
        EXPECT_EQ(items[at + 1], L"I:" + std::to_wstring(row.type));
        std::wstring value = row.value;
        // For example "#31" becomes 31, then the id noted in `standard`, then H: with its number.
        // The row values are never empty, so looking at the first character is valid.
        if (value[0] == L'#')
            value = L"H:" + std::to_wstring(standard[std::stoi(value.substr(1))].asOldId());
        EXPECT_EQ(items[at + 2], value);
        at += 3;
    }
    // The section's own closing number, the same one savedAt adds by hand.
    EXPECT_EQ(items[at], L"U:1");
}

TEST_F(SectionSettings, UpgradeDefaultRunsTheStepsTheSavedLayoutLacks) {
    struct Case {
        int saved;  // negative: no key stored
        // Which groups of rows the upgrade is expected to replace with defaults.
        bool layoutOne, sources, oe;
        int after;
    };
    // The steps build on each other: from layout 2 the last group is missing, from 1 the last two,
    // from 0 or no number all three. Layouts 3 and 5 need none, yet each case ends with 3.
    for (const Case& c : {Case{3, false, false, false, 3}, Case{2, false, false, true, 3},
                          Case{1, false, true, true, 3}, Case{0, true, true, true, 3},
                          Case{-1, true, true, true, 3}, Case{5, false, false, false, 3}}) {
        SCOPED_TRACE(c.saved);
        const auto s = savedAt(c.saved);
        // Taken before the upgrade, to show later that the object did change.
        const std::vector<std::uint8_t> before = filedBytes(*s);
        s->upgradeDefault(db());
        EXPECT_EQ(s->savedSettingsVersion(), c.after);
        // Rows 1-26 outside the layout-one rows are always kept.
        EXPECT_EQ(s->styleId(styleType(15)), idOf(901));
        EXPECT_TRUE(s->updateViewProjection());
        EXPECT_EQ(s->sampleLineNameContent(), CString(L"Линия"));
        // This key was absent from the file and stays null in each case. The upgrade goes by the
        // layout number and does not fill in whatever is empty.
        EXPECT_TRUE(s->styleId(styleType(31)).isNull());
        // Rows 4, 7, 12, 13, 14.
        EXPECT_EQ(s->styleId(styleType(51)), c.layoutOne ? standard[51] : idOf(904));
        EXPECT_EQ(s->styleId(styleType(55)), c.layoutOne ? standard[55] : idOf(907));
        EXPECT_EQ(s->styleId(styleType(83)), c.layoutOne ? standard[83] : idOf(912));
        EXPECT_EQ(s->styleId(styleType(84)), c.layoutOne ? standard[84] : idOf(913));
        EXPECT_EQ(s->styleId(styleType(85)), c.layoutOne ? standard[85] : idOf(914));
        // Rows 27-53.
        EXPECT_EQ(s->sourceManual_Layer(), CString(c.sources ? L"Т_СЕЧЕНИЕ" : L"СВОЙ"));
        EXPECT_EQ(s->sourceRelief_OutBorderMode(), c.sources ? 2 : 5);
        EXPECT_EQ(s->sourceRedSection_Style(), c.sources ? standard[31] : idOf(949));
        // The older record has no relief layer, so without the sources step it stays empty and
        // does not get the default.
        EXPECT_EQ(s->sourceRelief_Layer(), CString(c.sources ? L"СЕЧЕНИЕ_ПО_РЕЛЬЕФУ" : L""));
        // Rows 54-56.
        EXPECT_EQ(s->viewLabelStyleOEOnSection(), c.oe ? standard[81] : idOf(954));
        // This step clears the stored id 955, since the default of this marker is null.
        EXPECT_EQ(s->viewMarkerStyleOE(), c.oe ? ZcDbObjectId::kNull : idOf(955));
        // A layout newer than the module's changes nothing but its number.
        if (c.saved > 3) {
            // The bytes have to differ because the number went from 5 to 3. The next check shows
            // that nothing else did, as the result equals a layout 3 record that was merely read.
            EXPECT_NE(filedBytes(*s), before);
            EXPECT_SAME_RECORD(filedBytes(*s), filedBytes(*savedAt(3)));
        }
    }
}

}  // namespace
