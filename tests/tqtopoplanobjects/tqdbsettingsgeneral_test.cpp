// The general and topographic plan settings: their values in filing order
// with the defaults of a new drawing, the accessors by kind, the upgrade of
// older settings, the filing by name followed by the own version, and
// copies that file what they hold.
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"
#include "support/recordtesting.h"

namespace {

using SettingsDrawing = tqtptest::LoadedTopoPlan;

// A filed value: key, type, and the expected text, integer or style kind
// (0: a null id).
struct SettingsRow {
    // The type decides which of the other two members is compared: text for type 2, number for
    // types 0 and 3. The unused member is filled with nullptr or 0 and is not looked at.
    const wchar_t* key;
    // 0 is filed as a 32-bit integer, 2 as a string and 3 as a hard pointer id.
    int type;
    const wchar_t* text;
    // For type 0 this is the filed integer itself. For type 3 it is the kind that styleStandard
    // turns into an id in the test drawing.
    int number;
};

// The general settings after createDefault, in filing order.
const SettingsRow kGeneralSettingsRows[] = {
    {L"LayerNameGeneralLabelNote", 2, L"A_ОБЩИЕ_ПОДПИСИ_ЗАМЕТКА", 0},
    {L"LayerNameGeneralLabelTwoPoints", 2, L"A_ОБЩИЕ_ПОДПИСИ_ДВЕ_ТОЧКИ", 0},
    {L"LayerNameGeneralLabelEntity", 2, L"A_ОБЩИЕ_ПОДПИСИ_ОБЪЕКТ", 0},
    {L"GeneralObjectStyleMarker", 3, nullptr, 21},
    {L"GeneralLabelStyleNote", 3, nullptr, 31},
    {L"GeneralLabelStyleTwoPoints", 3, nullptr, 32},
    {L"GeneralLabelStyleEntityTangent", 3, nullptr, 33},
    {L"GeneralLabelStyleEntityCurve", 3, nullptr, 34},
    {L"GeneralLabelStyleEntitySO", 3, nullptr, 35},
    {L"GeneralLabelStyleEntityPointOn", 3, nullptr, 36},
    {L"GeneralLabelStyleEntitySOFixed", 3, nullptr, 35},
    {L"GeneralMarkerStyleEntitySO", 3, nullptr, 0},
    {L"GeneralMarkerStyleEntitySOFixed", 3, nullptr, 0},
    {L"GeneralMarkerStyleEntityPointOn", 3, nullptr, 0},
    {L"UseStationFormatForDistance", 0, nullptr, 0},
    {L"LayerNameTableCommonEntityPoint", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ТОЧЕЧНЫЕ_ОБЪЕКТЫ", 0},
    {L"LayerNameTableCommonEntityLine", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ЛИНЕЙНЫЕ_ОБЪЕКТЫ", 0},
    {L"LayerNameTableCommonEntityArea", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ПЛОЩАДНЫЕ_ОБЪЕКТЫ", 0},
    {L"LayerNameTableCommonEntitySummary", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ОБЪЕКТЫ_ЧЕРТЕЖА", 0},
    {L"LayerNameTableCommonLayerSummary", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_СУММАРНАЯ_ПО_СЛОЯМ", 0},
    {L"LayerNameTableCurveEntitySegment", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_СЕГМЕНТЫ_ОБЪЕКТА", 0},
    {L"LayerNameTableCurveEntityPointOn", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ТОЧКИ_НА_ОБЪЕКТЕ", 0},
    {L"LayerNameTableCurveEntityIntersection", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ПЕРЕСЕЧЕНИЯ_С_ОБЪЕКТОМ", 0},
    {L"LayerNameTableQuantitySummary", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_СУММАРНАЯ_ПО_МАТЕРИАЛАМ", 0},
    {L"LayerNameTableQuantityDetailed", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ДЕТАЛЬНАЯ_ПО_ОБЪЕКТАМ", 0},
    {L"LayerNameTableCommonComplex", 2, L"A_ОБЩИЕ_ВЕДОМОСТИ_ОБОБЩЕННАЯ", 0},
    {L"GeneralTableStyleCommonEntityPoint", 3, nullptr, 41},
    {L"GeneralTableStyleCommonEntityLine", 3, nullptr, 42},
    {L"GeneralTableStyleCommonEntityArea", 3, nullptr, 43},
    {L"GeneralTableStyleCommonEntitySummary", 3, nullptr, 44},
    {L"GeneralTableStyleCommonLayerSummary", 3, nullptr, 45},
    {L"GeneralTableStyleCurveEntitySegment", 3, nullptr, 46},
    {L"GeneralTableStyleCurveEntityPointOn", 3, nullptr, 47},
    {L"GeneralTableStyleCurveEntityIntersection", 3, nullptr, 0},
    {L"GeneralTableStyleCommonComplex", 3, nullptr, 81},
    {L"GeneralTableStyleQuantitySummary", 3, nullptr, 73},
    {L"GeneralTableStyleQuantityDetailed", 3, nullptr, 74},
    {L"SavedSettingsVersion", 0, nullptr, 5},
};

// Filed by a class of its own, whose layout version counts separately: 1 here against 5 in the
// general rows. Each list ends with its version row, so a new value goes above that row and raises
// the registered count.
const SettingsRow kTopoplanSettingsRows[] = {
    {L"LayerNameSlope2d", 2, L"А_2D_ОТКОС", 0},
    {L"Slope2dStyle", 3, nullptr, 120},
    {L"SavedSettingsVersion", 0, nullptr, 1},
};

// Reads the record the settings filed and checks count, keys, types and
// values against the rows, then the own version 1.
template <std::size_t N>
void expectFiledRows(const TqDbSettings& settings, const SettingsRow (&rows)[N], ZcDbDatabase* db) {
    // N is deduced from the array, so the expected count follows the table. A failed ASSERT leaves
    // only this helper; the calling test carries on with its next statement.
    ZcDbDwgFiler filer;
    ASSERT_EQ(settings.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // The qualified call reads just the ZcDbObject part of the record and skips the settings' own
    // override. That leaves the filer at the first value TqDbSettings wrote: a version, the count,
    // then key, type and value for each entry.
    TqDbSettings plain;
    ASSERT_EQ(plain.ZcDbObject::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, TqDbSettings::kCurrentVersionNumber);
    std::int32_t count = 0;
    filer.readInt32(&count);
    ASSERT_EQ(count, static_cast<std::int32_t>(N));
    const TqTcStyleManager styles;
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE(row.key);
        std::wstring key;
        // The start value -1 is no type code of the tables, so it cannot pass for a value that was
        // read.
        std::int32_t type = -1;
        filer.readString(key);
        filer.readInt32(&type);
        EXPECT_EQ(key, row.key);
        // This has to stop the helper: the type decides how the next item is read, and after a
        // wrong guess every later row would be read from the wrong place.
        ASSERT_EQ(type, row.type);
        if (type == 0) {
            std::int32_t value = -1;
            filer.readInt32(&value);
            EXPECT_EQ(value, row.number);
        } else if (type == 2) {
            std::wstring value;
            filer.readString(value);
            EXPECT_EQ(value, row.text);
        } else {
            ZcDbHardPointerId value;
            filer.readHardPointerId(&value);
            const ZcDbObjectId expected =
                row.number ? styles.styleStandard(row.number, db) : ZcDbObjectId::kNull;
            // Without this check a missing standard style would go unnoticed, since a null id
            // filed and a null id expected compare equal. Rows with number 0 want exactly that
            // null.
            if (row.number) EXPECT_FALSE(expected.isNull());
            EXPECT_EQ(ZcDbObjectId(value), expected);
        }
    }
    std::uint32_t own = 0;
    // The own version of the derived class comes after all the values, separate from both the
    // TqDbSettings version at the front and the SavedSettingsVersion entry.
    filer.readUInt32(&own);
    EXPECT_EQ(own, 1u);
    // Catches anything filed beyond the expected layout, which the count and the rows alone would
    // not show.
    EXPECT_TRUE(filer.atEnd());
}

// A record of only these values as an older build wrote it, then the own
// version.
void fileGeneralValues(ZcDbDwgFiler& filer,
                       const std::vector<std::pair<std::wstring, std::wstring>>& layers,
                       std::int32_t settingsVersion, std::uint32_t ownVersion = 1) {
    // Writes the ZcDbObject part through a plain settings object, the mirror of how
    // expectFiledRows reads it, so that the hand-made values start where dwgInFields looks for
    // them.
    TqDbSettings plain;
    plain.ZcDbObject::dwgOutFields(&filer);
    filer.writeUInt32(TqDbSettings::kCurrentVersionNumber);
    // One more than the layers, for the SavedSettingsVersion entry written after the loop: two
    // layers give a count of 3. The count must match the entries, or the own version would be read
    // from the wrong place.
    filer.writeInt32(static_cast<std::int32_t>(layers.size() + 1));
    for (const auto& [key, text] : layers) {
        filer.writeString(key);
        filer.writeInt32(2);
        filer.writeString(text);
    }
    filer.writeString(L"SavedSettingsVersion");
    filer.writeInt32(0);
    filer.writeInt32(settingsVersion);
    // The default of 1 is the version the classes file themselves; passing 2 makes a record from a
    // later layout.
    filer.writeUInt32(ownVersion);
    // Leaves the filer at its start, so callers can hand it straight to dwgInFields.
    filer.rewind();
}

// The expected 38 entries are 14 layer names, 22 style ids and 2 integers. createDefault is given
// no database, yet the ids must be those of the standard styles in the fixture's drawing.
TEST_F(SettingsDrawing, TheGeneralSettingsFileTheirThirtyEightValuesInOrderWithTheirDefaults) {
    TqDbSettingsGeneral settings;
    // Checked before createDefault: the constructor registers the values, and createDefault only
    // fills them.
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsGeneral::kRegisteredValueCount);
    settings.createDefault(nullptr);
    expectFiledRows(settings, kGeneralSettingsRows, db());
    // Two separate values that start out with the same standard style, kind 35. The fixed one is
    // reached by its own accessor, the other by its kind.
    EXPECT_EQ(settings.generalLabelStyleEntitySOFixed(),
              settings.styleId(TqTc::kStyleGeneralLabelSO));
}

TEST_F(SettingsDrawing, TheTopoplanSettingsFileTheSlopeLayerStyleAndVersion) {
    TqDbSettingsTopoplan settings;
    // Three values: the layer, the style and the layout version, all registered by the
    // constructor.
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsTopoplan::kRegisteredValueCount);
    settings.createDefault(nullptr);
    expectFiledRows(settings, kTopoplanSettingsRows, db());
    // The slope layer begins with the Cyrillic А; the general layers with the Latin A.
    EXPECT_EQ(settings.layerName(TqTc::kObjectSlope2d).GetString()[0], L'\x0410');
    TqDbSettingsGeneral general;
    general.createDefault(nullptr);
    EXPECT_EQ(general.layerName(TqTc::kObjectGeneralLabelNote).GetString()[0], L'A');
}

// Needs no drawing: the accessors only store and return names and ids. Each kind gets a distinct
// value, and reading starts after all the writing, so two kinds sharing one value or swapped with
// each other would show up.
TEST(SettingsGeneralKinds, LayersAndStylesAreReachedByTheirKindsAlone) {
    TqDbSettingsGeneral general;
    TqDbSettingsTopoplan topoplan;
    // The 14 kinds match the 14 layer names among the default rows: three labels and eleven
    // tables.
    const int layerKinds[] = {11, 12, 13, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 40};
    for (const int kind : layerKinds)
        general.setLayerName(static_cast<TqTc::ObjectType>(kind),
                             CString(std::to_wstring(kind).c_str()));
    for (const int kind : layerKinds)
        EXPECT_EQ(general.layerName(static_cast<TqTc::ObjectType>(kind)),
                  CString(std::to_wstring(kind).c_str()));
    // Changing one kind must leave the others alone, so 40 still answers the text the loop gave
    // it.
    general.setLayerName(TqTc::kObjectTableQuantityDetailed, L"Материалы");
    EXPECT_EQ(general.layerName(TqTc::kObjectTableQuantityDetailed), L"Материалы");
    EXPECT_EQ(general.layerName(TqTc::kObjectTableCommonComplex), L"40");
    // Kinds just outside the ranges in use: 10 lies before 11, 30 after 29 and 41 after 40.
    // Setting them is ignored, and reading answers layer 0, not the empty text of a known kind
    // that was never set.
    for (const int kind : {-1, 10, 30, 41}) {
        general.setLayerName(static_cast<TqTc::ObjectType>(kind), L"Чужой");
        EXPECT_EQ(general.layerName(static_cast<TqTc::ObjectType>(kind)), L"0") << kind;
    }
    topoplan.setLayerName(TqTc::kObjectSlope2d, L"Откосы");
    topoplan.setLayerName(TqTc::kObjectTableCommonComplex, L"Чужой");
    EXPECT_EQ(topoplan.layerName(TqTc::kObjectSlope2d), L"Откосы");
    EXPECT_EQ(topoplan.layerName(TqTc::kObjectTableCommonComplex), L"0");

    // Kind 48 can be stored like the others although no default row uses it.
    const int styleKinds[] = {21, 31, 32, 33, 34, 35, 36, 41, 42,
                              43, 44, 45, 46, 47, 48, 73, 74, 81};
    for (const int kind : styleKinds) {
        ZcDbObjectId id;
        // The ids are bare numbers that stand for no object, which works because the settings keep
        // an id without opening it. Adding 1000 keeps the id apart from the kind, so kind 35 must
        // answer 1035.
        id.setFromOldId(1000 + kind);
        general.setStyleId(static_cast<TqTc::StyleType>(kind), id);
    }
    for (const int kind : styleKinds)
        EXPECT_EQ(general.styleId(static_cast<TqTc::StyleType>(kind)).asOldId(), 1000 + kind);
    // 20 is a layer kind but no style kind, and 120 belongs to the topographic plan settings. The
    // id 7 must not be stored for any of the four, so reading answers a null id.
    for (const int kind : {10, 20, 30, 120}) {
        ZcDbObjectId id;
        id.setFromOldId(7);
        general.setStyleId(static_cast<TqTc::StyleType>(kind), id);
        EXPECT_TRUE(general.styleId(static_cast<TqTc::StyleType>(kind)).isNull()) << kind;
    }
    // The own accessors are apart from the kinds.
    EXPECT_TRUE(general.generalLabelStyleEntitySOFixed().isNull());
    // Each style kind holds a non-null id by now, so a null here shows that no kind writes to this
    // value.
    EXPECT_TRUE(general.generalMarkerStyleEntityPointOn().isNull());
    ZcDbObjectId slope;
    slope.setFromOldId(120);
    topoplan.setStyleId(TqTc::kStyleSlope2dStyles, slope);
    // A kind of the other class is passed over, so the slope style set just before must still be
    // there.
    topoplan.setStyleId(TqTc::kStyleGeneralMarker, ZcDbObjectId::kNull);
    EXPECT_EQ(topoplan.styleId(TqTc::kStyleSlope2dStyles), slope);
    EXPECT_TRUE(topoplan.styleId(TqTc::kStyleGeneralMarker).isNull());
}

TEST_F(SettingsDrawing, SettingsOfVersionThreeGainTheMaterialAndComplexTablesOnly) {
    ZcDbDwgFiler filer;
    // The two layers stand in the opposite of the filing order, and most keys are absent. Reading
    // has to find values by key, not by position.
    fileGeneralValues(filer,
                      {{L"LayerNameTableCommonLayerSummary", L"Мой слой"},
                       {L"LayerNameGeneralLabelNote", L"Заметки"}},
                      3);
    TqDbSettingsGeneral settings;
    ASSERT_EQ(settings.dwgInFields(&filer), Zcad::eOk);
    // Reading keeps the old version number. The upgrade is a separate call and needs that number
    // to know which steps are still due.
    EXPECT_EQ(settings.savedSettingsVersion(), 3);
    settings.upgradeDefault(nullptr);
    EXPECT_EQ(settings.savedSettingsVersion(), 5);
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableCommonLayerSummary), L"Мой слой");
    EXPECT_EQ(settings.layerName(TqTc::kObjectGeneralLabelNote), L"Заметки");
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableQuantitySummary),
              L"A_ОБЩИЕ_ВЕДОМОСТИ_СУММАРНАЯ_ПО_МАТЕРИАЛАМ");
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableQuantityDetailed),
              L"A_ОБЩИЕ_ВЕДОМОСТИ_ДЕТАЛЬНАЯ_ПО_ОБЪЕКТАМ");
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableCommonComplex), L"A_ОБЩИЕ_ВЕДОМОСТИ_ОБОБЩЕННАЯ");
    // Layers of the tables an older layout had stay as read (empty here).
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableCommonEntityPoint), L"");
    const TqTcStyleManager styles;
    // The steps after version 3 add the styles of these three tables. The null check comes first
    // because two null ids would also compare equal.
    for (const int kind : {73, 74, 81}) {
        const auto type = static_cast<TqTc::StyleType>(kind);
        EXPECT_FALSE(settings.styleId(type).isNull()) << kind;
        EXPECT_EQ(settings.styleId(type), styles.styleStandard(kind, db())) << kind;
    }
    // None of these styles was in the record, and the steps after version 3 do not supply them, so
    // they stay null. Version 1 settings do get 41 and 45, as the next test shows.
    for (const int kind : {31, 41, 45}) {
        EXPECT_TRUE(settings.styleId(static_cast<TqTc::StyleType>(kind)).isNull()) << kind;
    }
}

TEST_F(SettingsDrawing, SettingsOfTheOldestLayoutPassEveryUpgradeStep) {
    ZcDbDwgFiler filer;
    // A record with one layer and version 1, so the upgrade has to add all the tables and not just
    // the last three.
    fileGeneralValues(filer, {{L"LayerNameGeneralLabelEntity", L"Подписи"}}, 1);
    TqDbSettingsGeneral settings;
    ASSERT_EQ(settings.dwgInFields(&filer), Zcad::eOk);
    settings.upgradeDefault(nullptr);
    const TqTcStyleManager styles;
    for (const int kind : {41, 42, 43, 44, 45, 46, 47, 73, 74, 81})
        EXPECT_EQ(settings.styleId(static_cast<TqTc::StyleType>(kind)),
                  styles.styleStandard(kind, db()))
            << kind;
    // This table gains only its layer name. Its style has no default even in a new drawing, which
    // is why 48 is not among the kinds checked above.
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableCurveEntityIntersection),
              L"A_ОБЩИЕ_ВЕДОМОСТИ_ПЕРЕСЕЧЕНИЯ_С_ОБЪЕКТОМ");
    EXPECT_EQ(settings.layerName(TqTc::kObjectGeneralLabelEntity), L"Подписи");
    // The upgrade fills in tables only. A label style absent from the record stays null, where
    // createDefault would have set it.
    EXPECT_TRUE(settings.styleId(TqTc::kStyleGeneralLabelNote).isNull());
    // A current layout is left alone.
    settings.setLayerName(TqTc::kObjectTableCommonComplex, L"Своя");
    settings.upgradeDefault(nullptr);
    EXPECT_EQ(settings.layerName(TqTc::kObjectTableCommonComplex), L"Своя");
}

TEST_F(SettingsDrawing, TheTopoplanUpgradeOnlyMarksTheLayout) {
    TqDbSettingsTopoplan settings;
    // createDefault fills in the layer and the style, but the upgrade must not: on settings that
    // never had them it sets the version to 1 and leaves the name empty and the style null.
    settings.upgradeDefault(nullptr);
    EXPECT_EQ(settings.savedSettingsVersion(), 1);
    EXPECT_EQ(settings.layerName(TqTc::kObjectSlope2d), L"");
    EXPECT_TRUE(settings.styleId(TqTc::kStyleSlope2dStyles).isNull());
}

TEST_F(SettingsDrawing, FilingOutAndInReproducesEveryValue) {
    TqDbSettingsGeneral source;
    source.createDefault(nullptr);
    // The values changed here differ from the defaults, so a reader that ignored the record and
    // kept defaults would fail the comparisons below.
    source.setLayerName(TqTc::kObjectGeneralLabelTwoPoints, L"Две");
    source.setUseStationFormatForDistance(1);
    ZcDbObjectId marker;
    marker.setFromOldId(4242);
    source.setGeneralMarkerStyleEntitySO(marker);
    source.setGeneralMarkerStyleEntityPointOn(marker);
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettingsGeneral read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // Filed again, the copy read back writes the same record.
    ZcDbDwgFiler again, original;
    ASSERT_EQ(read.dwgOutFields(&again), Zcad::eOk);
    ASSERT_EQ(source.dwgOutFields(&original), Zcad::eOk);
    // Comparing whole records covers all 38 values at once; the single checks that follow name the
    // changed ones, so a failure is easier to place.
    EXPECT_SAME_RECORD(again.bytes(), original.bytes());
    EXPECT_EQ(read.layerName(TqTc::kObjectGeneralLabelTwoPoints), L"Две");
    EXPECT_EQ(read.useStationFormatForDistance(), 1);
    EXPECT_EQ(read.generalMarkerStyleEntitySO(), marker);
    EXPECT_EQ(read.generalMarkerStyleEntityPointOn(), marker);
    EXPECT_EQ(read.savedSettingsVersion(), 5);
}

// The values themselves are readable and carry the current layout version, so the refusal comes
// from the own version 2 alone. The host keeps an object that answers eMakeMeProxy as a proxy, and
// its data is not lost.
TEST(SettingsGeneralFiling, ANewerOwnVersionIsRefused) {
    ZcDbDwgFiler filer;
    fileGeneralValues(filer, {{L"LayerNameGeneralLabelNote", L"Новее"}}, 5, 2);
    TqDbSettingsGeneral general;
    EXPECT_EQ(general.dwgInFields(&filer), Zcad::eMakeMeProxy);
    ZcDbDwgFiler topoFiler;
    // The helper writes whatever layer keys it is given, so it serves the topographic plan
    // settings as well.
    fileGeneralValues(topoFiler, {{L"LayerNameSlope2d", L"Новее"}}, 1, 2);
    TqDbSettingsTopoplan topoplan;
    EXPECT_EQ(topoplan.dwgInFields(&topoFiler), Zcad::eMakeMeProxy);
}

TEST(SettingsGeneralFiling, ACopyFilesEveryValueItHolds) {
    TqDbSettingsGeneral source;
    source.setLayerName(TqTc::kObjectTableCommonComplex, L"Обобщенная");
    ZcDbObjectId style;
    style.setFromOldId(81);
    source.setStyleId(TqTc::kStyleGeneralTableComplexStyles, style);
    source.setUseStationFormatForDistance(1);
    // Only the copy is filed, and the result is read into a third object. The values can arrive
    // there only if the copy's registered entries lead to what the copy itself holds.
    const TqDbSettingsGeneral copy(source);
    EXPECT_EQ(copy.registeredCount(), TqDbSettingsGeneral::kRegisteredValueCount);
    ZcDbDwgFiler filer;
    ASSERT_EQ(copy.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettingsGeneral read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.layerName(TqTc::kObjectTableCommonComplex), L"Обобщенная");
    EXPECT_EQ(read.styleId(TqTc::kStyleGeneralTableComplexStyles), style);
    EXPECT_EQ(read.useStationFormatForDistance(), 1);

    TqDbSettingsTopoplan slopes;
    slopes.setLayerName(TqTc::kObjectSlope2d, L"Откосы");
    const TqDbSettingsTopoplan slopesCopy(slopes);
    ZcDbDwgFiler slopeFiler;
    ASSERT_EQ(slopesCopy.dwgOutFields(&slopeFiler), Zcad::eOk);
    slopeFiler.rewind();
    TqDbSettingsTopoplan slopesRead;
    ASSERT_EQ(slopesRead.dwgInFields(&slopeFiler), Zcad::eOk);
    EXPECT_EQ(slopesRead.layerName(TqTc::kObjectSlope2d), L"Откосы");

    TqDbSettingsGeneral assigned;
    // The target has already registered its 38 values in its constructor. Assignment must replace
    // what they hold and not register them again, which would make 76.
    assigned = source;
    EXPECT_EQ(assigned.layerName(TqTc::kObjectTableCommonComplex), L"Обобщенная");
    EXPECT_EQ(assigned.registeredCount(), TqDbSettingsGeneral::kRegisteredValueCount);
}

TEST_F(SettingsDrawing, TheFlagIsStoredOnlyWhenItChanges) {
    const ZcDbObjectId id = app()->styleManager().settingsGeneral(db());
    // Open for reading only, so storing the flag would need write access the object does not have.
    // The flag is 0 by default; setting 0 again must return before any write, and the empty abort
    // log shows that it did.
    ZcDbObjectPointer<TqDbSettingsGeneral> settings(id, ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    // Entries left by earlier calls would otherwise be taken for the setter's.
    zrx::clearAbortLog();
    settings->setUseStationFormatForDistance(0);
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(settings->useStationFormatForDistance(), 0);
}

}  // namespace
