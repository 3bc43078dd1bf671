// The alignment settings: the 82 values in their filing order, the values of
// a new drawing, the accessors by type, the upgrade of older settings and
// the filing by name followed by the class's own version.
#include "tqalignmentobjects/tqdbsettingsalignment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using SettingsDrawing = aligntest::AlignmentDrawing;

// The keys as drawings store them, in order, with their value types.
struct SettingsKey {
    const wchar_t* name;
    // The type says what follows the name and type in the stream: 0 a 32-bit integer, 1 a double,
    // 2 a string, 3 a hard pointer id. Switches are stored as integers too.
    int type;
};
// The order of the rows is part of the check, since the filing test walks the stream and this
// table side by side. A key added to the class needs its row at the same position, and the
// expected count of 82 has to follow.
const SettingsKey kSettingsKeys[] = {
    {L"ShowTooltipAlignment", 0},
    {L"ShowTooltipProfile", 0},
    {L"ShowTooltipProfileView", 0},
    {L"ShowTooltipSampleLine", 0},
    {L"ShowTooltipSection", 0},
    {L"ShowTooltipSectionView", 0},
    {L"ShowTooltipCorridor", 0},
    {L"NewObjectTooltipAlignment", 0},
    {L"NewObjectTooltipProfile", 0},
    {L"NewObjectTooltipProfileView", 0},
    {L"NewObjectTooltipSampleLine", 0},
    {L"NewObjectTooltipSection", 0},
    {L"NewObjectTooltipSectionView", 0},
    {L"NewObjectTooltipCorridor", 0},
    {L"UseCurrentAlignment", 0},
    {L"CurrentAlignment", 3},
    {L"UseCurrentProfile", 0},
    {L"CheckErrorAlignment", 0},
    {L"UseFullLength", 0},
    {L"UseFullLengthExcludeLength", 0},
    {L"NegativeValue", 2},
    {L"LayerNameAlignment", 2},
    {L"LayerNameProfile", 2},
    {L"LayerNameProfileView", 2},
    {L"LayerNameSampleLine", 2},
    {L"LayerNameSection", 2},
    {L"LayerNameSectionView", 2},
    {L"LayerNameCorridor", 2},
    {L"LayerNameLabelAlignment", 2},
    {L"LayerNameLabelProfileView", 2},
    {L"LayerNameLabelSectionView", 2},
    {L"AlignmentObjectStyle", 3},
    {L"AlignmentLabelSet", 3},
    {L"AlignmentLabelStyleStation", 3},
    {L"AlignmentLabelStyleHGP", 3},
    {L"AlignmentLabelStylePI", 3},
    {L"AlignmentLabelStyleEquation", 3},
    {L"AlignmentLabelStyleProfileVGP", 3},
    {L"AlignmentLabelStyleProfilePVI", 3},
    {L"AlignmentLabelStyleSO", 3},
    {L"AlignmentLabelStylePointOn", 3},
    {L"AlignmentLabelStyleTangent", 3},
    {L"AlignmentLabelStyleCurve", 3},
    {L"AlignmentLabelStyleSpiral", 3},
    {L"AlignmentLabelStyleBreak", 3},
    {L"AlignmentErrorStyle", 3},
    {L"AlignmentLabelStyleSOFixed", 3},
    {L"AlignmentLabelStyleSOSwitch", 3},
    {L"AlignmentMarkerStyleSO", 3},
    {L"AlignmentMarkerStyleSOFixed", 3},
    {L"LayerNameTableAlignmentEntity", 2},
    {L"LayerNameTableAlignmentPI", 2},
    {L"LayerNameTableAlignmentSegment", 2},
    {L"LayerNameTableAlignmentAlongPoint", 2},
    {L"LayerNameTableProfileElevation", 2},
    {L"LayerNameTableProfileEntity", 2},
    {L"LayerNameTableProfileStationData", 2},
    {L"AlignmentTableStyleEntity", 3},
    {L"AlignmentTableStylePI", 3},
    {L"AlignmentTableStyleSegment", 3},
    {L"AlignmentTableStyleAlongPoint", 3},
    {L"AlignmentTablePointStart", 2},
    {L"AlignmentTablePointPI", 2},
    {L"AlignmentTablePointEnd", 2},
    {L"AlignmentTablePointTangentStart", 2},
    {L"AlignmentTablePointTangentEnd", 2},
    {L"AlignmentTablePointCurveStart", 2},
    {L"AlignmentTablePointCurveEnd", 2},
    {L"AlignmentTablePointSpiralStart", 2},
    {L"AlignmentTablePointSpiralEnd", 2},
    {L"AlignmentTablePointOnCurve", 2},
    {L"AlignmentTableEntityTangent", 2},
    {L"AlignmentTableEntityCurve", 2},
    {L"AlignmentTableEntitySpiral", 2},
    {L"CorridorStyleSet", 3},
    {L"CorridorStylePolyline", 3},
    {L"CorridorStyleSurface", 3},
    {L"UseStationSnap", 0},
    {L"StationSnapStep", 1},
    {L"UseOffsetSnap", 0},
    {L"OffsetSnapStep", 1},
    {L"SavedSettingsVersion", 0},
};

// One stored value of a settings record as another build may write it.
struct StoredSetting {
    // The defaults let a caller name just the field its type uses. An integer needs three
    // arguments, while a string or an id fills the fields before it with neutral values.
    StoredSetting(std::wstring n, int t, std::int32_t i = 0, std::wstring s = L"",
                  ZcDbObjectId d = ZcDbObjectId::kNull)
        : name(std::move(n)), type(t), integer(i), text(std::move(s)), id(d) {}
    std::wstring name;
    int type;
    // Of the integer, the text and the id, the one that matches the type is written and the other
    // two are ignored.
    std::int32_t integer;
    std::wstring text;
    ZcDbObjectId id;
};

// A settings record holding only `values`, then the class's own version.
void fileSettings(ZcDbDwgFiler& filer, const std::vector<StoredSetting>& values,
                  std::uint32_t ownVersion = 1) {
    // The qualified call files just the ZcDbObject part, which a settings record has in front of
    // its own data. An unqualified call would file the settings of the plain object as well.
    TqDbSettings plain;
    plain.ZcDbObject::dwgOutFields(&filer);
    filer.writeUInt32(TqDbSettings::kCurrentVersionNumber);
    // The count goes ahead of the values because the reader has no other mark for where the named
    // values end and the class's own version begins.
    filer.writeInt32(static_cast<std::int32_t>(values.size()));
    for (const StoredSetting& v : values) {
        filer.writeString(v.name);
        filer.writeInt32(v.type);
        // Callers must keep to types 0, 2 and 3. Doubles, type 1, have no branch here and would
        // need one before a test could file them.
        if (v.type == 0) filer.writeInt32(v.integer);
        if (v.type == 2) filer.writeString(v.text);
        if (v.type == 3) filer.writeHardPointerId(v.id);
    }
    // The class's own version comes after the named values, so a reader meets it when it has
    // already taken them in.
    filer.writeUInt32(ownVersion);
    // The filer is left at its start, so the caller can pass it straight to dwgInFields.
    filer.rewind();
}

// The drawing of the base class plus a branch of style nodes with standard styles in it. Tests of
// the defaults need both, since the default style ids are looked up in the drawing's nodes.
struct SettingsOnBranch : SettingsDrawing {
    void SetUp() override {
        // The base set-up goes first, and the branch must be built before styleRoot is asked for
        // the station-offset node the standard style is added to.
        SettingsDrawing::SetUp();
        branch = aligntest::buildStyleBranch(db(), true);
        // The tests compare just the id of this style, so a plain tree node under the right name
        // is enough.
        standardSO =
            aligntest::addOwnedByNode(db(), TqAgStyleManager::styleRoot(TqAg::kStyleLabelSO, db()),
                                      L"Стандартный", new TqDbTreeNode());
    }
    aligntest::StyleBranch branch;
    ZcDbObjectId standardSO;
};

// The stream is read by hand and not through the class's own reader. A mistake made alike in
// writing and reading would pass a round trip but shows up here.
TEST(SettingsAlignmentKeys, TheEightyTwoValuesAreFiledInTheirOrderByName) {
    TqDbSettingsAlignment settings;
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsAlignment::kRegisteredValueCount);
    ASSERT_EQ(std::size(kSettingsKeys), 82u);
    ZcDbDwgFiler filer;
    ASSERT_EQ(settings.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettings plain;
    // Takes the base object's part off the stream, so the next value read is the settings version.
    ASSERT_EQ(plain.ZcDbObject::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, TqDbSettings::kCurrentVersionNumber);
    std::int32_t count = 0;
    filer.readInt32(&count);
    // The loop below takes 82 entries off the stream, so a different count has to end the test
    // before it.
    ASSERT_EQ(count, 82);
    for (const SettingsKey& key : kSettingsKeys) {
        std::wstring name;
        // Starting at -1 keeps a failed read from passing for type 0, the integer type.
        std::int32_t type = -1;
        filer.readString(name);
        filer.readInt32(&type);
        EXPECT_EQ(name, key.name);
        EXPECT_EQ(type, key.type) << key.name;
        // Each value is read with the call for its type and then dropped. This moves the filer to
        // the next name; reading the wrong kind would put the remaining keys out of step.
        if (type == 0) {
            std::int32_t v = 0;
            filer.readInt32(&v);
        } else if (type == 1) {
            double v = 0;
            filer.readDouble(&v);
        } else if (type == 2) {
            std::wstring v;
            filer.readString(v);
        } else {
            ZcDbHardPointerId v;
            filer.readHardPointerId(&v);
        }
    }
    std::uint32_t own = 0;
    filer.readUInt32(&own);
    // This is the version of the class itself, filed after the values. It is separate from
    // SavedSettingsVersion, which is one of the 82 values and tells the upgrade how old the
    // settings are.
    EXPECT_EQ(own, 1u);
    EXPECT_TRUE(filer.atEnd());
}

// What the constructor leaves: the switches as a default drawing has them,
// snaps at 1.0, empty texts, null ids and version 0.
TEST(SettingsAlignmentKeys, ANewObjectStartsWithTheConstructedValues) {
    TqDbSettingsAlignment s;
    // Types 0 to 6 are the ones that have tooltip switches. Both switches start at 1 while the
    // layer names start empty.
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(s.showTooltip(static_cast<TqAg::ObjectType>(type)), 1) << type;
        EXPECT_EQ(s.newObjectTooltip(static_cast<TqAg::ObjectType>(type)), 1) << type;
        EXPECT_TRUE(s.layerName(static_cast<TqAg::ObjectType>(type)).IsEmpty()) << type;
    }
    EXPECT_EQ(s.useCurrentAlignment(), 0);
    EXPECT_EQ(s.checkErrorAlignment(), 0);
    EXPECT_EQ(s.useFullLengthExcludeLast(), 0);
    EXPECT_EQ(s.useStationSnap(), 0);
    EXPECT_EQ(s.stationSnapStep(), 1.0);
    EXPECT_EQ(s.useOffsetSnap(), 0);
    EXPECT_EQ(s.offsetSnapStep(), 1.0);
    EXPECT_TRUE(s.negativeSymbol().IsEmpty());
    EXPECT_TRUE(s.styleId(TqAg::kStyleAlignment).isNull());
    // A drawing whose record lacks the version key ends up with this same 0, which is why the
    // upgrade treats an absent version like a stored 0.
    EXPECT_EQ(s.savedSettingsVersion(), 0);
}

TEST_F(SettingsOnBranch, ANewDrawingGetsTheDefaults) {
    TqDbSettingsAlignment s;
    // Two values are changed beforehand to tell resetting from leaving alone: the error check must
    // return to 0, while the corridor style must survive.
    s.setCheckErrorAlignment(1);
    s.setStyleId(TqAg::kStyleCorridorPolyline, branch.standardStyle);
    s.createDefault(db());
    // A style root that fails to open is written to the abort log, so an empty log means the
    // lookups of the defaults found their roots.
    EXPECT_TRUE(zrx::abortLog().empty());
    const struct {
        int type;
        const wchar_t* layer;
    } layers[] = {{0, L"Т_ТРАССА"},
                  {1, L"Т_ПРОФИЛЬ"},
                  {2, L"Т_ОКНО_ПРОФИЛЯ"},
                  {3, L"Т_ЛИНИЯ_СЕЧЕНИЯ"},
                  {4, L"Т_СЕЧЕНИЕ"},
                  {5, L"Т_ОКНО_СЕЧЕНИЯ"},
                  {6, L"Т_КОРИДОР"},
                  {7, L""},
                  {8, L""},
                  {9, L""},
                  {10, L"Т_ТРАССА_ПОДПИСИ"},
                  {11, L"Т_ОКНО_ПРОФИЛЯ_ПОДПИСИ"},
                  {12, L"Т_ОКНО_СЕЧЕНИЯ_ПОДПИСИ"},
                  {13, L"Т_ВЕДОМОСТИ_РАЗБИВОЧНАЯ"},
                  {14, L"Т_ВЕДОМОСТИ_УГЛЫ_ПОВОРОТА"},
                  {15, L"Т_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ПЛАНА"},
                  {16, L"Т_ВЕДОМОСТИ_ОБЪЕКТЫ_ВДОЛЬ_ТРАССЫ"},
                  {17, L"Т_ВЕДОМОСТИ_ОТМЕТКИ_ПРОФИЛЯ"},
                  {18, L"Т_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ПРОФИЛЯ"},
                  {19, L"Т_ВЕДОМОСТИ_ПИКЕТАЖНЫЕ_ДАННЫЕ"},
                  {20, L""},
                  {-1, L""}};
    // The list also covers types without a layer. 7 to 9 lie in a gap between the objects and
    // their labels, and 20 and -1 lie outside the range; these give an empty name.
    for (const auto& row : layers)
        EXPECT_EQ(s.layerName(static_cast<TqAg::ObjectType>(row.type)), CString(row.layer))
            << row.type;
    const wchar_t* points[] = {L"НТ",  L"ВУ",  L"КТ",  L"НП", L"КП", L"НКК",
                               L"ККК", L"НПК", L"КПК", L"ТК", L""};
    // Type 10 is one past the last caption and gives an empty text, as type 3 does for the
    // entities below.
    for (int type = 0; type <= 10; ++type)
        EXPECT_EQ(s.alignmentTablePointTypeCaption(static_cast<TqAg::AlignmentPointType>(type)),
                  CString(points[type]))
            << type;
    const wchar_t* entities[] = {L"Прямая", L"Круговая кривая", L"Переходная кривая", L""};
    for (int type = 0; type <= 3; ++type)
        EXPECT_EQ(s.alignmentTableEntityTypeCaption(static_cast<TqSt::PlanEntityType>(type)),
                  CString(entities[type]))
            << type;
    EXPECT_EQ(s.styleId(TqAg::kStyleAlignment), branch.standardStyle);
    EXPECT_EQ(s.styleId(TqAg::kStyleLabelSet), branch.standardLabelSet);
    EXPECT_EQ(s.styleId(TqAg::kStyleLabelStation), branch.standardStation);
    EXPECT_EQ(s.styleId(TqAg::kStyleLabelSO), standardSO);
    // The id is null although the abort log is empty: ending up without a standard style is not
    // reported as a failure.
    EXPECT_TRUE(s.styleId(TqAg::kStyleLabelCurve).isNull());
    for (int type = TqAg::kStyleTableEntity; type <= TqAg::kStyleTableAlongPoint; ++type) {
        const auto kind = static_cast<TqAg::StyleType>(type);
        // The check for null is needed beside the comparison, because two null ids would compare
        // equal and hide a missing table style.
        EXPECT_FALSE(s.styleId(kind).isNull()) << type;
        EXPECT_EQ(s.styleId(kind), TqAgStyleManager::styleStandard(kind, db())) << type;
    }
    // The fixed and the switch variant share the standard style of the station-offset label. Their
    // marker styles get no default and stay null.
    EXPECT_EQ(s.alignmentLabelStyleSOFixed(), standardSO);
    EXPECT_EQ(s.alignmentLabelStyleSOSwitch(), standardSO);
    EXPECT_TRUE(s.alignmentMarkerStyleSO().isNull());
    EXPECT_TRUE(s.alignmentMarkerStyleSOFixed().isNull());
    // Kinds without a value, and the corridor styles the defaults leave alone.
    for (int type : {0, 1, 10, 30, 44, 50, 55, 70, 74})
        EXPECT_TRUE(s.styleId(static_cast<TqAg::StyleType>(type)).isNull()) << type;
    EXPECT_EQ(s.styleId(TqAg::kStyleCorridorPolyline), branch.standardStyle);
    EXPECT_EQ(s.checkErrorAlignment(), 0);
    EXPECT_EQ(s.negativeSymbol(), CString(L"-"));
    // The defaults mark the settings as version 2, so a later upgrade finds nothing to do.
    EXPECT_EQ(s.savedSettingsVersion(), 2);
}

TEST(SettingsAlignmentKeys, SettersOutsideTheirTypesChangeNothing) {
    TqDbSettingsAlignment s;
    ZcDbObjectId some;
    // Any id that is not null will do here. It is stored and compared but not opened, so no
    // drawing is needed.
    some.setFromOldId(0x42);
    for (int type : {-1, 7, 9, 20}) {
        const auto kind = static_cast<TqAg::ObjectType>(type);
        // The value 5 differs from the constructed 1. If an outside type were written to a
        // neighbouring slot, the loop over types 0 to 6 below would find it.
        s.setShowTooltip(kind, 5);
        s.setNewObjectTooltip(kind, 5);
        s.setLayerName(kind, L"x");
        EXPECT_TRUE(s.layerName(kind).IsEmpty()) << type;
    }
    for (int type = 0; type < 7; ++type) {
        EXPECT_EQ(s.showTooltip(static_cast<TqAg::ObjectType>(type)), 1) << type;
        EXPECT_EQ(s.newObjectTooltip(static_cast<TqAg::ObjectType>(type)), 1) << type;
    }
    // These kinds have no value of their own: the setter drops the id and the getter gives null.
    // Several are direct neighbours of kinds that do have one, such as 21 beside 20, or 59 and 61
    // on both sides of 60.
    for (int type : {0, 21, 30, 44, 55, 59, 61, 70, 74}) {
        s.setStyleId(static_cast<TqAg::StyleType>(type), some);
        EXPECT_TRUE(s.styleId(static_cast<TqAg::StyleType>(type)).isNull()) << type;
    }
    // The accepted kinds at the edges of their ranges. Together with the refused ones above they
    // pin the limits: 30 is refused and 31 taken, 43 taken and 44 refused, 54 taken and 55
    // refused.
    for (int type : {20, 31, 43, 51, 54, 60, 71, 73}) {
        s.setStyleId(static_cast<TqAg::StyleType>(type), some);
        EXPECT_EQ(s.styleId(static_cast<TqAg::StyleType>(type)), some) << type;
    }
    s.setAlignmentTablePointTypeCaption(static_cast<TqAg::AlignmentPointType>(10), L"x");
    s.setAlignmentTableEntityTypeCaption(TqSt::kPlanEntityBreak, L"x");
    EXPECT_TRUE(
        s.alignmentTablePointTypeCaption(static_cast<TqAg::AlignmentPointType>(10)).IsEmpty());
    EXPECT_TRUE(s.alignmentTableEntityTypeCaption(TqSt::kPlanEntityBreak).IsEmpty());
    s.setLayerName(TqAg::kObjectTableProfileEntity, L"Ведомость");
    EXPECT_EQ(s.layerName(TqAg::kObjectTableProfileEntity), CString(L"Ведомость"));
    // A type inside the range does change from 1 to 0, so the refusals above are not a setter that
    // ignores everything.
    s.setShowTooltip(TqAg::kObjectCorridor, 0);
    EXPECT_EQ(s.showTooltip(TqAg::kObjectCorridor), 0);
}

// Settings of older drawings, upgraded: version 1 keeps its station-offset
// styles, an absent version (0) gets them; both get the statements reset.
TEST_F(SettingsOnBranch, OlderSettingsAreUpgradedByTheirVersion) {
    // The id must differ from standardSO, otherwise a kept style and a replaced one could not be
    // told apart.
    const ZcDbObjectId kept = branch.standardStation;
    // -1 is no stored version but means that the key is left out of the record. The object then
    // keeps its constructed 0 and should be upgraded just like a stored 0.
    for (const int stored : {-1, 0, 1, 2}) {
        // The label layers cover three cases: one is stored empty, one has the user's name, and
        // the one for section views is missing from the record. The custom texts for the
        // statement's layer and caption are there to be overwritten.
        std::vector<StoredSetting> values = {
            {L"AlignmentLabelStyleSOFixed", 3, 0, L"", kept},
            {L"AlignmentMarkerStyleSO", 3, 0, L"", kept},
            {L"LayerNameTableAlignmentPI", 2, 0, L"Свой слой"},
            {L"AlignmentTablePointPI", 2, 0, L"Вершина"},
            {L"LayerNameLabelAlignment", 2, 0, L""},
            {L"LayerNameLabelProfileView", 2, 0, L"Свои подписи"},
        };
        if (stored >= 0) values.push_back({L"SavedSettingsVersion", 0, stored});
        ZcDbDwgFiler filer;
        fileSettings(filer, values);
        TqDbSettingsAlignment s;
        ASSERT_EQ(s.dwgInFields(&filer), Zcad::eOk) << stored;
        s.upgradeDefault(db());
        EXPECT_TRUE(zrx::abortLog().empty());
        EXPECT_EQ(s.savedSettingsVersion(), 2) << stored;
        // Settings already at version 2 pass through unchanged. Even the empty label layer stays
        // empty, which shows that the upgrade goes by the version and not by gaps in the values.
        if (stored == 2) {
            EXPECT_EQ(s.alignmentLabelStyleSOFixed(), kept);
            EXPECT_EQ(s.layerName(TqAg::kObjectTableAlignmentPI), CString(L"Свой слой"));
            EXPECT_TRUE(s.layerName(TqAg::kObjectAlignmentLabel).IsEmpty());
            continue;
        }
        // Label layers are filled just where they are empty, so the empty and the missing one get
        // the default and "Свои подписи" stays.
        EXPECT_EQ(s.layerName(TqAg::kObjectAlignmentLabel), CString(L"Т_ТРАССА_ПОДПИСИ")) << stored;
        EXPECT_EQ(s.layerName(TqAg::kObjectProfileViewLabel), CString(L"Свои подписи")) << stored;
        EXPECT_EQ(s.layerName(TqAg::kObjectSectionViewLabel), CString(L"Т_ОКНО_СЕЧЕНИЯ_ПОДПИСИ"))
            << stored;
        // The statement values are reset whatever they held: "Свой слой" gives way to the default
        // layer, and the caption "Вершина" to "ВУ".
        EXPECT_EQ(s.layerName(TqAg::kObjectTableAlignmentPI), CString(L"Т_ВЕДОМОСТИ_УГЛЫ_ПОВОРОТА"))
            << stored;
        EXPECT_EQ(s.alignmentTablePointTypeCaption(TqAg::kPointPI), CString(L"ВУ")) << stored;
        EXPECT_EQ(s.styleId(TqAg::kStyleTablePI),
                  TqAgStyleManager::styleStandard(TqAg::kStyleTablePI, db()));
        // Layers of new objects are no part of the upgrade.
        EXPECT_TRUE(s.layerName(TqAg::kObjectAlignment).IsEmpty()) << stored;
        if (stored == 1) {
            EXPECT_EQ(s.alignmentLabelStyleSOFixed(), kept);
            EXPECT_EQ(s.alignmentMarkerStyleSO(), kept);
            // The switch style was not in the record and is not filled in for version 1. The
            // upgrade leaves the whole group of station-offset styles as it was read.
            EXPECT_TRUE(s.alignmentLabelStyleSOSwitch().isNull());
        } else {
            // Below version 1 the stored id is replaced by the standard style, and the stored
            // marker style is cleared to null.
            EXPECT_EQ(s.alignmentLabelStyleSOFixed(), standardSO) << stored;
            EXPECT_EQ(s.alignmentLabelStyleSOSwitch(), standardSO) << stored;
            EXPECT_TRUE(s.alignmentMarkerStyleSO().isNull()) << stored;
        }
    }
}

TEST_F(SettingsOnBranch, ValuesFileBackAndAnUnknownKeyIsSkipped) {
    TqDbSettingsAlignment out;
    out.createDefault(db());
    // The four values changed here are an id, an integer, a double and a string, one for each type
    // the stream knows, and each differs from what createDefault leaves.
    out.setCurrentAlignment(branch.standardStyle);
    out.setUseFullLengthExcludeLast(1);
    out.setOffsetSnapStep(2.5);
    out.setNegativeSymbol(L"м");
    TqDbSettingsAlignment in;
    aligntest::expectFiledBack(out, in);
    EXPECT_EQ(in.currentAlignment(), branch.standardStyle);
    EXPECT_EQ(in.useFullLengthExcludeLast(), 1);
    EXPECT_EQ(in.offsetSnapStep(), 2.5);
    EXPECT_EQ(in.negativeSymbol(), CString(L"м"));
    EXPECT_EQ(in.styleId(TqAg::kStyleAlignment), branch.standardStyle);
    EXPECT_EQ(in.savedSettingsVersion(), 2);

    ZcDbDwgFiler filer;
    // The unknown key still carries its type, which lets the reader step over the value and find
    // the next key. The stored name ends in "ExcludeLength" while the accessor says "ExcludeLast";
    // the stored one has to stay for existing drawings to be read.
    fileSettings(filer, {{L"SomethingNew", 2, 0, L"x"}, {L"UseFullLengthExcludeLength", 0, 1}});
    TqDbSettingsAlignment partial;
    ASSERT_EQ(partial.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(partial.useFullLengthExcludeLast(), 1);
    // A key that is missing from the record leaves the constructed value in place, here 1.0.
    EXPECT_EQ(partial.stationSnapStep(), 1.0);

    // A newer build's own version is refused; the named values stay read.
    ZcDbDwgFiler newer;
    // The last argument files the class's own version as 2, one above the 1 that the class writes.
    fileSettings(newer, {{L"NegativeValue", 2, 0, L"~"}}, 2);
    TqDbSettingsAlignment refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);
    // The version stands after the values in the stream, so they have been taken over by the time
    // the read is refused. A refused object is therefore not an untouched one.
    EXPECT_EQ(refused.negativeSymbol(), CString(L"~"));

    TqDbSettingsAlignment copy(out);
    // The copy constructor carries the values over but registers none of them, so the count is 0
    // and not 82.
    EXPECT_EQ(copy.registeredCount(), 0);
    EXPECT_EQ(copy.negativeSymbol(), CString(L"м"));
    EXPECT_EQ(copy.layerName(TqAg::kObjectAlignment), CString(L"Т_ТРАССА"));
    // Declared first and assigned afterwards on purpose. Initializing it from the other object
    // would call the copy constructor and give 0 registered values, while assignment keeps the 82
    // that the ordinary constructor registered.
    TqDbSettingsAlignment assigned;
    assigned = out;
    EXPECT_EQ(assigned.registeredCount(), 82);
    EXPECT_EQ(assigned.offsetSnapStep(), 2.5);
}

// A style root that does not open is fatal to the host; the value is null.
TEST_F(SettingsOnBranch, AMissingStyleRootIsReported) {
    {
        // The node must be closed again before createDefault looks through the branch, hence the
        // inner scope.
        ZcDbObjectPointer<TqDbTreeNode> alignment(branch.alignment, ZcDb::kForWrite);
        alignment->remove(TqAgStyleManager::kNodeKey_Alignment_Error_Styles);
    }
    TqDbSettingsAlignment s;
    s.createDefault(db());
    // Exactly one message: the missing root is reported once, and the lookups of the other kinds
    // add nothing.
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(zrx::abortLog().back().rfind(L"!tqalignmentobjects/tqagstylemanager@628: ", 0), 0u);
    EXPECT_TRUE(s.styleId(TqAg::kStyleError).isNull());
    EXPECT_EQ(s.styleId(TqAg::kStyleAlignment), branch.standardStyle);
    // The defaults run to their end despite the report: other styles are set and the version is
    // stamped.
    EXPECT_EQ(s.savedSettingsVersion(), 2);
}

}  // namespace
