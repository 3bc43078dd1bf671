/*
 * Checks the corridor settings object from four sides: the keys it files, the defaults it starts
 * with, what its accessors accept, and the names and tooltips it builds from templates. The filing
 * tests write to an in-memory filer, rewind it and read back, either key by key or into a second
 * settings object. Two helpers work as a pair, one moving the settings off their defaults and the
 * other expecting exactly those values after a copy, a read or an assignment. The later fixtures
 * build on each other: a drawing with an assembly, then a subassembly with marked elements for the
 * tooltips.
 */
#include "tqcorridorobjects/tqdbsettingscorridor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;
using tqcrtest::PlainCalculator;

// Makes an id out of a bare number. These ids are only stored, filed and compared here, never
// opened, so no object has to stand behind them.
ZcDbObjectId corridorSettingsId(int old) {
    ZcDbObjectId id;
    id.setFromOldId(old);
    return id;
}

// One filed value: key, kind (0 integer, 1 double, 2 text, 3 id).
struct FiledKey {
    std::wstring key;
    // Decides which read has to follow the key in the stream.
    std::int32_t kind;
};

// The keys of the filed object with their kinds, in filing order, and the
// own version word after them.
std::vector<FiledKey> filedCorridorKeys(const TqDbSettings& settings,
                                        std::uint32_t* own = nullptr) {
    // Files the settings and walks the raw stream by hand, so the layout itself is checked and not
    // merely that writing and reading agree with each other.
    ZcDbDwgFiler filer;
    EXPECT_EQ(settings.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // The qualified call reads the base object's part alone and leaves the filer at the first word
    // the settings wrote. The unqualified call would consume the keys as well.
    TqDbSettings skip;
    EXPECT_EQ(skip.ZcDbObject::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    filer.readItem(&version);
    // This is the version word of the general settings layer, filed ahead of the key count. The
    // corridor's own version comes after the last value.
    EXPECT_EQ(version, 43u);
    std::int32_t count = 0;
    filer.readInt32(&count);
    std::vector<FiledKey> keys;
    for (int i = 0; i < count; ++i) {
        FiledKey key;
        filer.readString(key.key);
        filer.readInt32(&key.kind);
        keys.push_back(key);
        // Each value has to be read with the call that fits its kind, although the value is thrown
        // away; otherwise the next key would be read from the wrong place.
        if (key.kind == TqDbSettings::kInteger) {
            std::int32_t v = 0;
            filer.readInt32(&v);
        } else if (key.kind == TqDbSettings::kDouble) {
            double v = 0;
            filer.readDouble(&v);
        } else if (key.kind == TqDbSettings::kString) {
            std::wstring v;
            filer.readString(v);
        } else {
            ZcDbHardPointerId v;
            filer.readHardPointerId(&v);
        }
    }
    // Read only on request, because the general settings class files nothing after its values; the
    // word belongs to the derived class.
    if (own) filer.readUInt32(own);
    // The results of the single reads above are not looked at, so the status at the end answers
    // for them.
    EXPECT_EQ(filer.filerStatus(), Zcad::eOk);
    return keys;
}

// Short forms of the kinds listed at FiledKey, to keep the table below readable.
constexpr std::int32_t I = 0, D = 1, T = 2, O = 3;
// The rows stand in filing order, and their texts are compared letter for letter. Spellings such
// as SubassemblyTooltopContent or Sufrface are therefore part of the filed format: correcting one
// here or in the settings makes the two disagree.
const std::vector<std::pair<const wchar_t*, std::int32_t>> kCorridorKeys = {
    {L"ShowSubassemblyTooltip", I},
    {L"ShowRedSectionTooltip", I},
    {L"SubassemblyTooltopContent", T},
    {L"RedSectionTooltopContent", T},
    {L"UpdateAutomatically", I},
    {L"AssemblyStyle", O},
    {L"AssemblyStyleSet", O},
    {L"FormatInteger", T},
    {L"FormatString", T},
    {L"FormatDouble", T},
    {L"FormatDistance", T},
    {L"FormatCoordinate", T},
    {L"FormatElevation", T},
    {L"FormatAngle", T},
    {L"FormatDirection", T},
    {L"FormatArea", T},
    {L"FormatGrade_Truncated", T},
    {L"FormatSlope_Truncated", T},
    {L"FormatStation", T},
    {L"LayerAssembly", T},
    {L"LayerRedSection", T},
    {L"DeleteRealSurfaceWithSufrfaceDescription", I},
    {L"DeleteRealSurfaceWithSufrfaceDescriptionEdit", I},
    {L"NumMaxSubassemblyStrings", I},
    {L"NumMaxRedSectionStrings", I},
    {L"ShowSubassemblyGripPoints", I},
    {L"ShowRedSectionGripPoints", I},
    {L"HatchScaleType", I},
    {L"LineScaleType", I},
    {L"LabelScaleType", I},
    {L"SurfacePrefix", T},
    {L"SurfaceSeparator", T},
    {L"TargetOffsetMaxDistanceLeft", D},
    {L"TargetOffsetMaxDistanceRight", D},
    {L"SubassemblyNameContent", T},
    {L"SurfaceExtrapolateType", I},
    {L"TransientCorridorBorderShowType", I},
    {L"TransientCorridorBorderColor", I},
    {L"TransientCorridorBorderWeight", I},
    {L"TransientSampleLineShow", I},
    {L"TransientSampleLineColor", I},
    {L"TransientSampleLineWeight", I},
};

void expectCorridorKeys(const TqDbSettings& settings) {
    std::uint32_t own = 0;
    const std::vector<FiledKey> keys = filedCorridorKeys(settings, &own);
    // Has to be an ASSERT: the loop indexes the table by the position in the filed list, and a
    // longer list would run past its end. It leaves this helper only, and the calling test goes
    // on.
    ASSERT_EQ(keys.size(), kCorridorKeys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, kCorridorKeys[i].first) << i;
        EXPECT_EQ(keys[i].kind, kCorridorKeys[i].second) << kCorridorKeys[i].first;
    }
    // Left at 0 if the word cannot be read, so a missing version fails here too.
    EXPECT_EQ(own, 7u);
}

TEST(CorridorSettings, TheFortyTwoKeysAreFiledInOrderWithTheirKindsThenVersionSeven) {
    const TqDbSettingsCorridor settings;
    // The count is asked of the object in memory, the list below is taken from the stream; a key
    // registered but not filed shows up as a difference between them.
    EXPECT_EQ(settings.registeredCount(), 42);
    expectCorridorKeys(settings);
}

TEST(CorridorSettings, TheTemplatesAreTheSystemsOwnTexts) {
    const CString name = L"<[Название элемента в библиотеке(Cp)]>(<[Направление(Cp)]>)";
    // The comparison is exact, down to the CR LF pairs and the two blanks after "Тип:".
    const CString tooltip =
        L"-------------------------- Элемент конструкции ----------------------\r\n"
        L"Имя: <[Имя элемента конструкции]>\r\n"
        L"Тип:  <[Название элемента в библиотеке]>\r\n"
        L"Слой: <[Слой]>\r\n"
        L"Набор стилей кодов: <[Набор стилей кодов]>\r\n"
        L"<[Тип объекта элемента конструкции]>: <[Коды объекта]>";
    const TqDbSettingsCorridor settings;
    EXPECT_EQ(settings.subassemblyNameContent(), name);
    EXPECT_EQ(settings.subassemblyTooltipContent(), tooltip);
    EXPECT_EQ(settings.redSectionTooltipContent(), tooltip);
    // The static function has to give the same text as both getters, since one default serves
    // subassemblies and design sections alike.
    EXPECT_EQ(std::wstring(TqDbSettingsCorridor::defaultTooltipContent().GetString()),
              std::wstring(tooltip.GetString()));
}

TEST(CorridorSettings, ANewObjectHoldsTheDefaultsOfTheTable) {
    // Nothing is set and no drawing is involved, so the values come from the constructor alone.
    const TqDbSettingsCorridor s;
    EXPECT_EQ(s.showSubassemblyTooltip(), 1);
    EXPECT_EQ(s.showRedSectionTooltip(), 1);
    EXPECT_EQ(s.updateAutomatically(), 1);
    EXPECT_EQ(s.layerName(TqCr::kObjectAssembly), CString(L"Т_КОРИДОРЫ_КОНСТРУКЦИИ"));
    EXPECT_EQ(s.layerName(TqCr::kObjectRedSection), CString(L"Т_КОРИДОРЫ_СЕЧЕНИЯ"));
    EXPECT_EQ(s.deleteRealSurfaceWithSufrfaceDescription(), 1);
    EXPECT_EQ(s.deleteRealSurfaceWithSufrfaceDescriptionEdit(), 1);
    EXPECT_EQ(s.numMaxSubassemblyStrings(), 2);
    EXPECT_EQ(s.numMaxRedSectionStrings(), 2);
    EXPECT_EQ(s.showSubassemblyGripPoints(), 1);
    EXPECT_EQ(s.showRedSectionGripPoints(), 1);
    EXPECT_EQ(s.scaleTypeHatch(), TqCr::kScaleNone);
    EXPECT_EQ(s.scaleTypeLine(), TqCr::kScaleNone);
    EXPECT_EQ(s.scaleTypeLabel(), TqCr::kScaleNone);
    EXPECT_EQ(s.surfaceNamePrefix(), CString(L"_CRD"));
    EXPECT_EQ(s.surfaceNameSeparator(), CString(L"_"));
    EXPECT_EQ(s.targetOffsetMaxDistanceLeft(), 100.0);
    EXPECT_EQ(s.targetOffsetMaxDistanceRight(), 100.0);
    // 2 is also one of the values the setter accepts, so the default can be set again after a
    // change.
    EXPECT_EQ(s.surfaceCalculationExtrapolateType(), 2);
    EXPECT_EQ(s.transientCorridorBorderShowType(), 1);
    EXPECT_EQ(s.transientCorridorBorderColor(), 1);
    EXPECT_EQ(s.transientCorridorBorderWeight(), 60);
    EXPECT_EQ(s.transientSampleLineShow(), 1);
    EXPECT_EQ(s.transientSampleLineColor(), 5);
    EXPECT_EQ(s.transientSampleLineWeight(), 60);
    // A style is an object of a drawing, and a new settings object knows none. The ids stay null
    // until setStyleId or createDefault fills them.
    EXPECT_TRUE(s.styleId(TqCr::kStyleAssembly).isNull());
    EXPECT_TRUE(s.styleId(TqCr::kStyleCodeStyleSet).isNull());
}

TEST(CorridorSettings, FormatsByValueKind) {
    // The expected formats are asked of the value classes and not spelled out, so the test follows
    // them when their format texts change.
    TqStValueGrade grade;
    grade.setFormat(TqSt::kGradePerMilleSign);
    TqStValueGrade slope;
    slope.setFormat(TqSt::kGradeRise);
    // Elevation shares the distance format. Volume, paper and the out-of-range -1 have no format
    // of their own and answer with an empty text.
    const struct {
        int kind;
        CString format;
    } rows[] = {
        {TqSt::kValueInteger, TqStValueInteger::formatStringDefault()},
        {TqSt::kValueDistance, TqStValueDistance::formatStringDefault()},
        {TqSt::kValueElevation, TqStValueDistance::formatStringDefault()},
        {TqSt::kValueGrade, grade.formatString()},
        {13, slope.formatString()},
        {TqSt::kValueStation, TqStValueStation::formatStringDefault()},
        {TqSt::kValueVolume, CString()},
        {TqSt::kValuePaper, CString()},
        {-1, CString()},
    };
    TqDbSettingsCorridor s;
    for (const auto& row : rows)
        EXPECT_EQ(s.valueFormat(TqSt::ValueType(row.kind)), row.format) << row.kind;
    // Without this difference the rows for grade and for kind 13 could be swapped and still pass.
    EXPECT_NE(grade.formatString(), slope.formatString());
    // Kinds the settings keep no format of are ignored by the setter.
    s.setValueFormat(TqSt::kValueVolume, L"x");
    // The getter would answer empty for a volume in any case before the call above; the check is
    // that the setter did not start keeping one.
    EXPECT_EQ(s.valueFormat(TqSt::kValueVolume), CString());
    // Grade and kind 13 are kept apart: changing the one must leave the other at its default,
    // which the last line of the test confirms.
    s.setValueFormat(TqSt::ValueType(13), L"slope");
    EXPECT_EQ(s.valueFormat(TqSt::ValueType(13)), CString(L"slope"));
    EXPECT_EQ(s.valueFormat(TqSt::kValueGrade), grade.formatString());
}

TEST(CorridorSettings, AccessorsByKindAndTheirLimits) {
    TqDbSettingsCorridor s;
    // A negative count is kept without its sign: -3 reads back as 3 and -5 as 5.
    s.setNumMaxRedSectionStrings(-3);
    s.setNumMaxSubassemblyStrings(-5);
    EXPECT_EQ(s.numMaxRedSectionStrings(), 3);
    EXPECT_EQ(s.numMaxSubassemblyStrings(), 5);

    // Each row gives the type passed, the setter's answer (1 taken, 0 refused) and the value held
    // afterwards. All rows run on one object, so their order matters: 1 is refused and leaves the
    // default 2, 0 is taken, 3 and -2 are refused and leave that 0, and 2 is taken again.
    const struct {
        int type;
        int answer;
        int kept;
    } extrapolation[] = {{1, 0, 2}, {0, 1, 0}, {3, 0, 0}, {-2, 0, 0}, {2, 1, 2}};
    for (const auto& row : extrapolation) {
        EXPECT_EQ(s.setSurfaceCalculationExtrapolateType(row.type), row.answer) << row.type;
        EXPECT_EQ(s.surfaceCalculationExtrapolateType(), row.kept) << row.type;
    }

    s.setStyleId(TqCr::kStyleAssembly, corridorSettingsId(51));
    s.setStyleId(TqCr::kStyleCodeStyleSet, corridorSettingsId(15));
    // Only the assembly style and the code style set are kept. Setting another kind does nothing,
    // and asking for it gives a null id.
    s.setStyleId(TqCr::kStyleObjectPoint, corridorSettingsId(21));
    EXPECT_EQ(s.styleId(TqCr::kStyleAssembly), corridorSettingsId(51));
    EXPECT_EQ(s.styleId(TqCr::kStyleCodeStyleSet), corridorSettingsId(15));
    EXPECT_TRUE(s.styleId(TqCr::kStyleObjectPoint).isNull());

    // Subassemblies and assemblies share one layer.
    s.setLayerName(TqCr::kObjectSubassembly, L"Конструкции");
    // No layer is kept for this kind either: the name is dropped, the getter answers empty, and
    // the two layers that are kept do not change.
    s.setLayerName(TqCr::kObjectVolumeMaterialSection, L"Объёмы");
    EXPECT_EQ(s.layerName(TqCr::kObjectAssembly), CString(L"Конструкции"));
    EXPECT_EQ(s.layerName(TqCr::kObjectRedSection), CString(L"Т_КОРИДОРЫ_СЕЧЕНИЯ"));
    EXPECT_EQ(s.layerName(TqCr::kObjectVolumeMaterialSection), CString());
    EXPECT_EQ(s.layerName(TqCr::ObjectType(3)), CString());
}

// Every value away from its default, so that a copy or a read shows what it took.
void changeEveryCorridorValue(TqDbSettingsCorridor& s) {
    // A value left at its default would make a lost copy or read go unnoticed. A new setting
    // therefore needs a line here with a different value and a matching line in
    // expectEveryCorridorValueChanged.
    s.setShowSubassemblyTooltip(0);
    s.setShowRedSectionTooltip(0);
    s.setSubassemblyTooltipContent(L"a");
    s.setRedSectionTooltipContent(L"b");
    s.setUpdateAutomatically(0);
    s.setStyleId(TqCr::kStyleAssembly, corridorSettingsId(51));
    s.setStyleId(TqCr::kStyleCodeStyleSet, corridorSettingsId(15));
    // Twelve kinds, as many as there are Format keys; 9 and 12 are left out. Each gets its own
    // text, "fa" for kind 0 up to "fn" for kind 13, so two formats filed under each other's key
    // are noticed.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13})
        s.setValueFormat(TqSt::ValueType(kind), CString(L"f") + wchar_t(L'a' + kind));
    s.setLayerName(TqCr::kObjectAssembly, L"A");
    s.setLayerName(TqCr::kObjectRedSection, L"R");
    s.setDeleteRealSurfaceWithSufrfaceDescription(0);
    s.setDeleteRealSurfaceWithSufrfaceDescriptionEdit(0);
    // Neighbouring settings of one type get different numbers, here 7 and 8, so that an exchange
    // between them shows.
    s.setNumMaxSubassemblyStrings(7);
    s.setNumMaxRedSectionStrings(8);
    s.setShowSubassemblyGripPoints(0);
    s.setShowRedSectionGripPoints(0);
    s.setScaleTypeHatch(TqCr::kScaleHorizontal);
    s.setScaleTypeLine(TqCr::kScaleVertical);
    s.setScaleTypeLabel(TqCr::kScaleHorizontal);
    s.setSurfaceNamePrefix(L"P");
    s.setSurfaceNameSeparator(L"S");
    s.setTargetOffsetMaxDistanceLeft(12.5);
    s.setTargetOffsetMaxDistanceRight(13.5);
    s.setSubassemblyNameContent(L"n");
    // Must be 0: the setter refuses 1, and 2 is the default, so neither would show a change.
    s.setSurfaceCalculationExtrapolateType(0);
    s.setTransientCorridorBorerShowType(TqCr::CorridorBorderShowType(3));
    s.setTransientCorridorBorderColor(4);
    s.setTransientCorridorBorderWeight(ZcDb::LineWeight(35));
    s.setTransientSampleLineShow(0);
    s.setTransientSampleLineColor(6);
    s.setTransientSampleLineWeight(ZcDb::LineWeight(50));
}

// Mirrors changeEveryCorridorValue line by line; the two have to be changed together.
void expectEveryCorridorValueChanged(const TqDbSettingsCorridor& s) {
    EXPECT_EQ(s.showSubassemblyTooltip(), 0);
    EXPECT_EQ(s.showRedSectionTooltip(), 0);
    EXPECT_EQ(s.subassemblyTooltipContent(), CString(L"a"));
    EXPECT_EQ(s.redSectionTooltipContent(), CString(L"b"));
    EXPECT_EQ(s.updateAutomatically(), 0);
    EXPECT_EQ(s.styleId(TqCr::kStyleAssembly), corridorSettingsId(51));
    EXPECT_EQ(s.styleId(TqCr::kStyleCodeStyleSet), corridorSettingsId(15));
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13})
        EXPECT_EQ(s.valueFormat(TqSt::ValueType(kind)), CString(L"f") + wchar_t(L'a' + kind))
            << kind;
    EXPECT_EQ(s.layerName(TqCr::kObjectAssembly), CString(L"A"));
    EXPECT_EQ(s.layerName(TqCr::kObjectRedSection), CString(L"R"));
    EXPECT_EQ(s.deleteRealSurfaceWithSufrfaceDescription(), 0);
    EXPECT_EQ(s.deleteRealSurfaceWithSufrfaceDescriptionEdit(), 0);
    EXPECT_EQ(s.numMaxSubassemblyStrings(), 7);
    EXPECT_EQ(s.numMaxRedSectionStrings(), 8);
    EXPECT_EQ(s.showSubassemblyGripPoints(), 0);
    EXPECT_EQ(s.showRedSectionGripPoints(), 0);
    EXPECT_EQ(s.scaleTypeHatch(), TqCr::kScaleHorizontal);
    EXPECT_EQ(s.scaleTypeLine(), TqCr::kScaleVertical);
    EXPECT_EQ(s.scaleTypeLabel(), TqCr::kScaleHorizontal);
    EXPECT_EQ(s.surfaceNamePrefix(), CString(L"P"));
    EXPECT_EQ(s.surfaceNameSeparator(), CString(L"S"));
    EXPECT_EQ(s.targetOffsetMaxDistanceLeft(), 12.5);
    EXPECT_EQ(s.targetOffsetMaxDistanceRight(), 13.5);
    EXPECT_EQ(s.subassemblyNameContent(), CString(L"n"));
    EXPECT_EQ(s.surfaceCalculationExtrapolateType(), 0);
    EXPECT_EQ(s.transientCorridorBorderShowType(), 3);
    EXPECT_EQ(s.transientCorridorBorderColor(), 4);
    EXPECT_EQ(s.transientCorridorBorderWeight(), 35);
    EXPECT_EQ(s.transientSampleLineShow(), 0);
    EXPECT_EQ(s.transientSampleLineColor(), 6);
    EXPECT_EQ(s.transientSampleLineWeight(), 50);
}

TEST(CorridorSettings, ACopyRegistersEveryKeyAndRoundTripsEveryValue) {
    TqDbSettingsCorridor settings;
    changeEveryCorridorValue(settings);
    // Keys are registered with the addresses of members, so a copy has to register its own.
    // Sharing the source's registrations would make it file the source's members instead of its
    // own.
    const TqDbSettingsCorridor copy(settings);
    EXPECT_EQ(copy.registeredCount(), 42);
    expectCorridorKeys(copy);
    // The copy is filed, not the source, so one pass covers both the copied values and the copy's
    // registrations.
    ZcDbDwgFiler filer;
    ASSERT_EQ(copy.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettingsCorridor read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectEveryCorridorValueChanged(read);
    TqDbSettingsCorridor assigned;
    assigned = settings;
    expectEveryCorridorValueChanged(assigned);
    // Assignment goes to an object that has registered its keys already; it must carry the values
    // over without adding the keys a second time.
    EXPECT_EQ(assigned.registeredCount(), 42);
}

// What another build filed: a few keys, one unknown, one of another kind.
struct FewCorridorKeys : TqDbSettings {
    // The members are declared further down but initialised before this body runs, so their
    // addresses and values are ready to be registered.
    FewCorridorKeys() {
        registerValue(L"NumMaxRedSectionStrings", &strings);
        registerValue(L"LayerAssembly", &layer);
        registerValue(L"SomethingElse", &stray);
        // The corridor settings hold this key as an integer. Filed as text here, it gives the
        // reader a known key with a value it cannot use.
        registerValue(L"UpdateAutomatically", &wrongKind);
    }
    int strings = 9;
    CString layer = L"Старый";
    int stray = 4;
    CString wrongKind = L"да";
};

TEST(CorridorSettings, AFileLackingKeysKeepsTheValuesBeforeReading) {
    FewCorridorKeys old;
    ZcDbDwgFiler filer;
    ASSERT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
    // The general settings file no corridor version, so it is added by hand; reading the corridor
    // settings expects it after the last value.
    filer.writeUInt32(7);
    filer.rewind();
    TqDbSettingsCorridor read;
    // Both values are moved off their defaults of 1 and 100, so that keeping them can be told from
    // resetting them to the defaults.
    read.setShowRedSectionTooltip(0);
    read.setTargetOffsetMaxDistanceLeft(5.0);
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // The two keys with the expected kind are taken from the stream. That the layer arrives, and
    // that reading ends with eOk, also shows that the unknown key and the text value are read
    // past.
    EXPECT_EQ(read.numMaxRedSectionStrings(), 9);
    EXPECT_EQ(read.layerName(TqCr::kObjectAssembly), CString(L"Старый"));
    EXPECT_EQ(read.showRedSectionTooltip(), 0);
    EXPECT_EQ(read.targetOffsetMaxDistanceLeft(), 5.0);
    // The text filed under this key does not fit an integer, so the value from before the reading
    // stays.
    EXPECT_EQ(read.updateAutomatically(), 1);
    EXPECT_EQ(read.transientSampleLineColor(), 5);
}

TEST(CorridorSettings, ANewerOwnVersionIsRefused) {
    const TqDbSettingsCorridor settings;
    // 7 is the version the settings file themselves and serves as the control; 8 stands for any
    // later one.
    for (std::uint32_t version : {7u, 8u}) {
        ZcDbDwgFiler filer;
        // The qualified call files the general part without the corridor's version word, which
        // leaves room to write the chosen one.
        ASSERT_EQ(settings.TqDbSettings::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(version);
        filer.rewind();
        TqDbSettingsCorridor read;
        // A version above the known one stops the read with status 301, while 7 gives 0.
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), version == 7u ? 0 : 301);
    }
}

struct CorridorSettingsInDrawing : LoadedCorridor {};

// The entry `key` in a node made under the parent (created when missing).
ZcDbObjectId corridorNode(const ZcDbObjectId& parent, const wchar_t* key) {
    // The parent is held for writing only until this function returns. The next call can then open
    // the new node in turn, and createDefault can read the tree.
    ZcDbObjectPointer<TqDbTreeNode> node(parent, ZcDb::kForWrite);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    return node->create(key, key, 0, false, -1);
}

TEST_F(CorridorSettingsInDrawing, CreateDefaultTakesTheStandardStylesWhereTheTreeHasThem) {
    TqDbSettingsCorridor settings;
    // Starting from changed values shows that createDefault puts every checked setting back and
    // does not merely fill empty ones.
    changeEveryCorridorValue(settings);
    settings.createDefault(db());
    // No corridor style tree yet: both styles null, the rest the defaults.
    EXPECT_TRUE(settings.styleId(TqCr::kStyleAssembly).isNull());
    EXPECT_TRUE(settings.styleId(TqCr::kStyleCodeStyleSet).isNull());
    EXPECT_EQ(settings.numMaxRedSectionStrings(), 2);
    EXPECT_EQ(settings.transientSampleLineColor(), 5);
    EXPECT_EQ(settings.surfaceCalculationExtrapolateType(), 2);
    EXPECT_EQ(settings.subassemblyNameContent(), TqDbSettingsCorridor::defaultNameContent());

    const ZcDbObjectId stylesRoot = tqstGetStylesRoot(db());
    ASSERT_FALSE(stylesRoot.isNull());
    // The standard styles are looked up by path: Corridor_root, Common, Style_Set for the code
    // style set and Corridor_root, Assembly, Assembly_style for the assembly, each ending in the
    // entry "Стандартный".
    const ZcDbObjectId root = corridorNode(stylesRoot, L"Corridor_root");
    const ZcDbObjectId common = corridorNode(root, L"Common");
    const ZcDbObjectId setNode = corridorNode(common, L"Style_Set");
    const ZcDbObjectId assemblies = corridorNode(root, L"Assembly");
    const ZcDbObjectId assemblyNode = corridorNode(assemblies, L"Assembly_style");
    const ZcDbObjectId standardSet = corridorNode(setNode, L"Стандартный");
    // At this point only the code style set has its standard entry. The two lookups are
    // independent, so one is found while the other stays null.
    settings.createDefault(db());
    EXPECT_EQ(settings.styleId(TqCr::kStyleCodeStyleSet), standardSet);
    EXPECT_TRUE(settings.styleId(TqCr::kStyleAssembly).isNull());
    const ZcDbObjectId standardAssembly = corridorNode(assemblyNode, L"Стандартный");
    {
        // A node that does not open leaves its style null.
        ZcDbObjectPointer<TqDbTreeNode> held(setNode, ZcDb::kForWrite);
        // The id found by the earlier call is still in the settings. With its node held for
        // writing, the lookup fails and must clear that id, not leave the old one standing; the
        // assembly's branch is free and is found.
        settings.createDefault(db());
    }
    EXPECT_EQ(settings.styleId(TqCr::kStyleAssembly), standardAssembly);
    EXPECT_TRUE(settings.styleId(TqCr::kStyleCodeStyleSet).isNull());
}

// ---- Names and tooltips

struct CorridorNames : LoadedCorridor {
    // The one assembly of the drawing; names count as taken when a subassembly of this assembly
    // bears them.
    ZcDbObjectId assemblyId;
    // Puts a subassembly into the drawing, enters it in the assembly's first offset and names it.
    // It must be in the drawing first, because the group refers to it by the id it gets there.
    ZcDbObjectId addSubassembly(const wchar_t* name) {
        auto* sub = new TqDbSubassembly();
        sub->setIdAssembly(assemblyId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        group->addSubassemblyId(id);
        assembly->offsetAt(0)->addGroup(group);
        // Gives the assembly back before the renaming; the pointer would otherwise hold it for
        // writing until the return.
        assembly.close();
        // The temporary pointer closes the subassembly at the end of the statement, so callers can
        // open it at once.
        ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForWrite)->setName(name);
        return id;
    }
    void SetUp() override {
        LoadedCorridor::SetUp();
        tqcrObjectManager()->createDatabase(db());
        assemblyId = tqtest::addToModelSpace(db(), new TqDbAssembly());
    }
};

TEST_F(CorridorNames, TheDefaultTemplateGivesTheSameNameTwice) {
    const TqDbSettingsCorridor settings;
    // The arguments are the library name, the calculator's class name, the side and the assembly
    // whose names are to be avoided.
    const CString first = settings.formatSubassemblyName(L"Полоса", L"Lane", L"Левый", assemblyId);
    EXPECT_NE(first.Find(L"Полоса"), -1);
    EXPECT_NE(first.Find(L"Левый"), -1);
    addSubassembly(first);
    // The template has no counter: the taken name comes back.
    EXPECT_EQ(settings.formatSubassemblyName(L"Полоса", L"Lane", L"Левый", assemblyId), first);
    // An empty side is not left blank: the name says "Серединный" instead.
    const CString middle = settings.formatSubassemblyName(L"Полоса", L"Lane", L"", assemblyId);
    EXPECT_NE(middle.Find(L"Серединный"), -1);
}

TEST_F(CorridorNames, ACounterTemplateTakesTheFirstFreeNumberUpToAHundred) {
    TqDbSettingsCorridor settings;
    // The second field is a counter. Numbers are tried from 1 upwards until the whole name is free
    // in the assembly.
    settings.setSubassemblyNameContent(L"<[Название элемента в библиотеке]>-<[Следующий счетчик]>");
    EXPECT_EQ(settings.formatSubassemblyName(L"Полоса", L"Lane", L"", assemblyId),
              CString(L"Полоса-1"));
    addSubassembly(L"Полоса-1");
    addSubassembly(L"Полоса-2");
    // Leaves a gap at 3. With 1, 2 and 4 taken, the answer 3 shows that the first free number is
    // used, not the highest one plus one.
    addSubassembly(L"Полоса-4");
    EXPECT_EQ(settings.formatSubassemblyName(L"Полоса", L"Lane", L"", assemblyId),
              CString(L"Полоса-3"));
    // An assembly that does not open counts every name as taken: the count
    // stops at 100.
    ZcDbObjectPointer<TqDbAssembly> held(assemblyId, ZcDb::kForWrite);
    EXPECT_EQ(settings.formatSubassemblyName(L"Полоса", L"Lane", L"", assemblyId),
              CString(L"Полоса-100"));
}

// A subassembly with the drawn elements its markers stand for: point 0
// with two codes, link 0 without any.
struct CorridorTooltips : CorridorNames {
    ZcDbObjectId subId;
    ZcDbObjectId layerId;
    void SetUp() override {
        CorridorNames::SetUp();
        layerId = tqtest::addLayer(db(), L"Слой конструкций");
        // Only the assembly is put on this layer, yet the tooltips of the subassembly below name
        // it.
        ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForWrite)->setLayer(layerId);
        subId = addSubassembly(L"Полоса слева");
        ZcDbObjectPointer<TqDbSubassembly> sub(subId, ZcDb::kForWrite);
        sub->setLibraryItemName(L"Полоса движения");
        TqRsAppliedSubassembly* applied = sub->appliedSubassembly();
        // The order of the codes matters: the tooltip lists them as "ETW, EOP".
        applied->addPoint(0, 0, 1, codes({L"ETW", L"EOP"}));
        applied->addPoint(3, 0, 2, codes({}));
        // The link names its ends by point number, so points 1 and 2 have to be added before it.
        ASSERT_TRUE(applied->addLink(1, 2, 1, codes({})));
        // A marker entry holds its own number, the kind of element and the element's index from 0.
        // Markers 5 and 6 lead to the first point and the only link, 7 has a kind that is neither,
        // and 8 points at a link index 3 that does not exist.
        sub->gsMarkers()[5] = {5, TqCr::kElementPoint, 0};
        sub->gsMarkers()[6] = {6, TqCr::kElementLink, 0};
        sub->gsMarkers()[7] = {7, 2, 0};
        sub->gsMarkers()[8] = {8, TqCr::kElementLink, 3};
    }
    CString tooltip(const TqDbSettingsCorridor& settings, int marker) {
        // Opening for reading needs the write pointers of SetUp to be gone; they end with that
        // function.
        ZcDbObjectPointer<TqDbSubassembly> sub(subId, ZcDb::kForRead);
        return settings.formatSubassemblyTooltip(sub.object(), marker);
    }
};

// The bars keep the fields apart, so an empty one shows as "||" and cannot be mistaken for its
// neighbour.
constexpr const wchar_t* kCorridorFieldsTemplate =
    L"<[Тип объекта элемента конструкции]>|<[Коды объекта]>|<[Слой]>|<[Название типа]>|"
    L"<[Имя элемента конструкции]>|<[Название элемента в библиотеке]>";

TEST_F(CorridorTooltips, PointsAndLinksShowTheirKindAndCodes) {
    TqDbSettingsCorridor settings;
    settings.setSubassemblyTooltipContent(kCorridorFieldsTemplate);
    // No calculator is registered for the subassembly: no type name.
    EXPECT_EQ(tooltip(settings, 5),
              CString(L"Точка|ETW, EOP|Слой конструкций||Полоса слева|Полоса движения"));
    // A link without codes says "<Без кода>", whereas the missing type name simply leaves its
    // field empty.
    EXPECT_EQ(tooltip(settings, 6),
              CString(L"Звено|<Без кода>|Слой конструкций||Полоса слева|Полоса движения"));
    // A link the result does not have shows no codes either.
    EXPECT_EQ(tooltip(settings, 8),
              CString(L"Звено|<Без кода>|Слой конструкций||Полоса слева|Полоса движения"));
    // An unknown marker, and an element that is neither point nor link.
    EXPECT_EQ(tooltip(settings, 4), CString());
    // Here the whole tooltip is empty, not just its fields, because there is no kind to name.
    EXPECT_EQ(tooltip(settings, 7), CString());
}

TEST_F(CorridorTooltips, TheDefaultTemplateNamesEverything) {
    const TqDbSettingsCorridor settings;
    const CString text = tooltip(settings, 6);
    // Position 0: the heading has to open the text. The checks after it include the line breaks,
    // so each field is also found on its own line.
    EXPECT_EQ(text.Find(L"-------------------------- Элемент конструкции"), 0);
    EXPECT_NE(text.Find(L"\r\nИмя: Полоса слева\r\n"), -1);
    EXPECT_NE(text.Find(L"\r\nСлой: Слой конструкций\r\n"), -1);
    EXPECT_NE(text.Find(L"\r\nЗвено: <Без кода>"), -1);
}

TEST_F(CorridorTooltips, TheCalculatorGivesTheTypeName) {
    auto* calculator = new PlainCalculator(L"Lane");
    // The displayed type name is this one, not the class name "Lane", which only links the
    // subassembly to the calculator.
    calculator->setName(L"Полоса");
    tqcrRegisterSubassemblyBaseClass(calculator);
    // The subassembly stores just the class name; the calculator is found through the registration
    // made above.
    ZcDbObjectPointer<TqDbSubassembly>(subId, ZcDb::kForWrite)
        ->setSubassemblyBaseClassName(L"Lane");
    TqDbSettingsCorridor settings;
    settings.setSubassemblyTooltipContent(L"<[Название типа]>");
    EXPECT_EQ(tooltip(settings, 5), CString(L"Полоса"));
}

TEST_F(CorridorTooltips, DesignSectionElementsOfNoSubassemblyShowNone) {
    TqDbSettingsCorridor settings;
    // Adds a seventh field, the description, which is filled with the first argument of the call.
    settings.setRedSectionTooltipContent(CString(kCorridorFieldsTemplate) + L"|<[Описание]>");
    TqRsAppliedAssembly applied;
    // Without a subassembly its three fields read "<Нет>", but the layer is still known because it
    // comes from the assembly. The applied assembly is empty, so element 100 has no codes to show.
    EXPECT_EQ(settings.formatRedSectionTooltip(L"Сечение", assemblyId, applied, ZcDbObjectId::kNull,
                                               TqCr::kElementPoint, 100),
              CString(L"Точка|<Без кода>|Слой конструкций|<Нет>|<Нет>|<Нет>|Сечение"));
    // With a subassembly given, its names replace "<Нет>". The type name is empty and not "<Нет>",
    // since the subassembly exists but has no calculator.
    EXPECT_EQ(settings.formatRedSectionTooltip(L"Сечение", assemblyId, applied, subId,
                                               TqCr::kElementLink, 1),
              CString(L"Звено|<Без кода>|Слой конструкций||Полоса слева|Полоса движения|Сечение"));
    EXPECT_EQ(settings.formatRedSectionTooltip(L"Сечение", assemblyId, applied, subId, 2, 1),
              CString());
    // A subassembly that does not open gives nothing.
    ZcDbObjectPointer<TqDbSubassembly> held(subId, ZcDb::kForWrite);
    // The same call gave a full text above; only the write hold on the subassembly differs, and it
    // empties the whole tooltip.
    EXPECT_EQ(settings.formatRedSectionTooltip(L"Сечение", assemblyId, applied, subId,
                                               TqCr::kElementLink, 1),
              CString());
}

}  // namespace
