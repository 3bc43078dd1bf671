/*
 * Checks the geology settings object: which kinds its accessors reach, in what order it files its
 * keys, how shorter lists and other versions read back, and what the defaults fill in. The filing
 * tests write a settings object to a filer, rewind it and read it again, either through
 * dwgInFields or item by item through filedKeys. SettingsOfAnOlderModule derives from the same
 * base, TqDbSettings, so it files a shorter list in the same form and stands in for an old
 * drawing. The tests on GeologySettingsInDrawing work on a loaded drawing, because createDefault
 * and upgradeDefault are given a database to take standard styles from.
 */
#include "tqgeologyobjects/tqdbsettingsgeology.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geologytesting.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using GeologySettingsInDrawing = gotest::LoadedGeology;

// Makes an id out of a plain number. No object is created for it, so it serves only to be stored,
// filed and compared.
ZcDbObjectId settingsId(int old) {
    ZcDbObjectId id;
    id.setFromOldId(old);
    return id;
}

// What an older module filed: the keys it knew, without the borehole tooltip,
// the section label style of boreholes and the layer of view labels.
struct SettingsOfAnOlderModule : TqDbSettings {
    // The body runs after the field initialisers below, so each address handed over already holds
    // its value.
    SettingsOfAnOlderModule() {
        registerValue(L"ShowTooltipSampleLine", &sampleLines);
        registerValue(L"LayerBorehole", &boreholeLayer);
        registerValue(L"ClassGround", &ground);
        // This key is not among kSettingsKeys, so a reader has to step over its value to reach the
        // version that follows the list.
        registerValue(L"SomethingNobodyKnows", &stray);
    }
    // Differs from the 1 a fresh geology settings object answers, so a test can tell a value read
    // from one left as constructed.
    int sampleLines = 0;
    CString boreholeLayer = L"Скважины";
    ZcDbObjectId ground = settingsId(12);
    int stray = 7;
};

// The keys of a filed settings object in the order they were filed.
std::vector<std::wstring> filedKeys(const TqDbSettings& settings) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(settings.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Only its ZcDbObject part is read, by the qualified call, which moves the filer past what the
    // base object files and stops where the settings list begins.
    SettingsOfAnOlderModule skip;
    EXPECT_EQ(skip.ZcDbObject::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    filer.readItem(&version);
    // This version belongs to the list of TqDbSettings. The geology class files a second one of
    // its own after the last value.
    EXPECT_EQ(version, 43u);
    std::int32_t count = 0;
    filer.readInt32(&count);
    std::vector<std::wstring> keys;
    // An entry is a key, a type and a value of that type. The value has to be read too, though it
    // is thrown away, or the next key would be read from the wrong place.
    for (int i = 0; i < count; ++i) {
        std::wstring key;
        std::int32_t type = 0;
        filer.readString(key);
        filer.readInt32(&type);
        keys.push_back(key);
        if (type == TqDbSettings::kInteger) {
            std::int32_t v = 0;
            filer.readInt32(&v);
        } else if (type == TqDbSettings::kString) {
            std::wstring v;
            filer.readString(v);
        } else if (type == TqDbSettings::kObjectId) {
            ZcDbHardPointerId v;
            filer.readHardPointerId(&v);
        } else {
            // The length of a value of unknown type cannot be told, so nothing after it could be
            // read; the keys found so far are returned.
            ADD_FAILURE() << "type " << type;
            break;
        }
    }
    return keys;
}

// Compared whole, in order and spelling, with what is filed, so a key added, moved or renamed in
// the settings has to change here as well. The 50 keys are 7 tooltip flags, 23 classes and styles,
// 13 formats and 7 layers; the 23 and the 7 layers match the kinds
// EachAccessorReachesOnlyItsOwnKinds finds kept.
const std::vector<std::wstring> kSettingsKeys = {
    L"ShowTooltipSampleLine",
    L"ShowTooltipSection",
    L"ShowTooltipSectionView",
    L"ShowTooltipBorehole",
    L"NewObjectTooltipSampleLine",
    L"NewObjectTooltipSection",
    L"NewObjectTooltipSectionView",
    L"ClassGround",
    L"ClassGeoindex",
    L"ElementObjectStyle",
    L"BoreholeObjectStyle",
    L"BoreholeViewObjectStyle",
    L"LineObjectStyle",
    L"SectionObjectStyle",
    L"SectionLabelStyleProbe",
    L"SectionLabelStyleAquifer",
    L"SectionLabelStyleElement",
    L"SectionLabelStyleBorehole",
    L"SectionViewObjectStyle",
    L"BoreholeLabelStyleBorehole",
    L"LineLabelStyle",
    L"SectionViewLabelStylePoint",
    L"BoreholeViewColumnStyleElement",
    L"BoreholeViewColumnStyleConsistency",
    L"BoreholeViewColumnStyleProbe",
    L"BoreholeViewColumnStyleAquifer",
    L"BoreholeViewColumnStyleGraph",
    L"SectionViewBandStyleSection",
    L"BoreholeViewColumnSet",
    L"SectionViewBandSet",
    L"FormatInteger",
    L"FormatString",
    L"FormatDouble",
    L"FormatDistance",
    L"FormatCoordinate",
    L"FormatElevation",
    L"FormatAngle",
    L"FormatDirection",
    L"FormatArea",
    L"FormatVolume",
    L"FormatGrade",
    L"FormatStation",
    L"FormatPaper",
    L"LayerElement",
    L"LayerBorehole",
    L"LayerBoreholeView",
    L"LayerSampleLine",
    L"LayerSection",
    L"LayerSectionView",
    L"LayerSectionViewLable",
};

TEST(GeologySettings, AFreshObjectHasEveryFlagOnAndAnswersOthersEmpty) {
    const TqDbSettingsGeology settings;
    // Ties the constant to the registrations: adding a key without raising the constant fails
    // here.
    EXPECT_EQ(settings.registeredCount(), TqDbSettingsGeology::kRegisteredValueCount);
    for (TqGo::ObjectType type : {TqGo::kObjectBorehole, TqGo::kObjectSampleLine,
                                  TqGo::kObjectSection, TqGo::kObjectSectionView})
        EXPECT_EQ(settings.showTooltip(type), 1) << type;
    for (TqGo::ObjectType type :
         {TqGo::kObjectSampleLine, TqGo::kObjectSection, TqGo::kObjectSectionView})
        EXPECT_EQ(settings.newObjectTooltip(type), 1) << type;
    // Kinds the settings keep nothing for are answered with an empty string or a null id, not with
    // a neighbour's value.
    EXPECT_TRUE(settings.valueFormat(static_cast<TqSt::ValueType>(13)).IsEmpty());
    EXPECT_TRUE(settings.styleId(TqGo::kUnknown).isNull());
    EXPECT_TRUE(settings.layerName(TqGo::kObjectAquifer).IsEmpty());
}

// Gives every kept kind a value of its own, so two kinds sharing one field would show up as the
// later value standing in the earlier one's place.
TEST(GeologySettings, EachAccessorReachesOnlyItsOwnKinds) {
    TqDbSettingsGeology settings;
    // Style kinds the settings keep and some they do not.
    int raw = 100;
    const int kept[] = {12, 14, 21, 31, 33, 41, 43, 44, 45, 46, 47, 48,
                        51, 53, 61, 63, 64, 65, 66, 71, 73, 75, 76};
    for (int type : kept)
        settings.setStyleId(static_cast<TqGo::StyleType>(type), settingsId(++raw));
    // Set after the kept kinds, so that an id of 999 landing in one of their fields would be seen
    // in the comparison below.
    for (int type : {0, 1, 11, 13, 20, 32, 42, 52, 62, 72, 74, 77})
        settings.setStyleId(static_cast<TqGo::StyleType>(type), settingsId(999));
    // The counter starts over and the kinds are walked in the same order, so each meets the id it
    // was given: 12 has 101, 14 has 102, and the last, 76, has 123.
    raw = 100;
    for (int type : kept)
        EXPECT_EQ(settings.styleId(static_cast<TqGo::StyleType>(type)), settingsId(++raw)) << type;
    for (int type : {0, 1, 11, 13, 20, 32, 42, 52, 62, 72, 74, 77})
        EXPECT_TRUE(settings.styleId(static_cast<TqGo::StyleType>(type)).isNull()) << type;

    // Each layer is named by its own number. The kinds 0, 2 and 9, which keep no layer, come last
    // so that a stray write would spoil a name already set.
    for (int type : {1, 3, 4, 5, 6, 7, 8, 0, 2, 9})
        settings.setLayerName(static_cast<TqGo::ObjectType>(type),
                              CString(std::to_wstring(type).c_str()));
    for (int type : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(settings.layerName(static_cast<TqGo::ObjectType>(type)),
                  CString(std::to_wstring(type).c_str()));
    for (int type : {0, 2, 9})
        EXPECT_TRUE(settings.layerName(static_cast<TqGo::ObjectType>(type)).IsEmpty());

    // One flag is cleared and its neighbours must stay at 1: the flag of another kind, and the
    // new-object flag of the same kind. The call for kObjectSite has no flag to reach.
    settings.setShowTooltip(TqGo::kObjectSection, 0);
    settings.setShowTooltip(TqGo::kObjectSite, 0);
    EXPECT_EQ(settings.showTooltip(TqGo::kObjectSection), 0);
    EXPECT_EQ(settings.showTooltip(TqGo::kObjectSectionView), 1);
    EXPECT_EQ(settings.newObjectTooltip(TqGo::kObjectSection), 1);

    settings.setValueFormat(TqSt::kValueGrade, L"grade");
    settings.setValueFormat(static_cast<TqSt::ValueType>(13), L"none");
    EXPECT_EQ(settings.valueFormat(TqSt::kValueGrade), CString(L"grade"));
    EXPECT_TRUE(settings.valueFormat(TqSt::kValueStation).IsEmpty());
}

// Compares the two filings item by item: the whole object must file what the base class files and
// exactly one item more.
TEST(GeologySettings, TheKeysAreFiledInRegistrationOrderFollowedByVersionTwo) {
    TqDbSettingsGeology settings;
    EXPECT_EQ(filedKeys(settings), kSettingsKeys);
    ZcDbRecordingFiler base, all;
    settings.TqDbSettings::dwgOutFields(&base);
    ASSERT_EQ(settings.dwgOutFields(&all), Zcad::eOk);
    ASSERT_EQ(all.items().size(), base.items().size() + 1);
    ZcDbRecordingFiler version;
    // Filing the 2 into a recorder of its own gives the expected item without spelling out here
    // how the recorder words it.
    version.writeUInt32(2);
    EXPECT_EQ(all.itemNames().substr(base.itemNames().size()), L" " + version.itemNames());
}

// Keys are registered with the addresses of fields, so a copy has to file from its own fields.
// Both the keys and the values are checked after the source was changed away from its defaults.
TEST(GeologySettings, ACopyFilesAllItsKeysAndReadsBackEveryValue) {
    TqDbSettingsGeology settings;
    settings.setStyleId(TqGo::kBoreholeViewColumnSet, settingsId(43));
    settings.setLayerName(TqGo::kObjectSectionViewLabel, L"Подписи");
    settings.setValueFormat(TqSt::kValueDistance, L"format");
    settings.setShowTooltip(TqGo::kObjectBorehole, 0);
    const TqDbSettingsGeology copy(settings);
    EXPECT_EQ(filedKeys(copy), kSettingsKeys);
    ZcDbDwgFiler filer;
    ASSERT_EQ(copy.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbSettingsGeology read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.styleId(TqGo::kBoreholeViewColumnSet), settingsId(43));
    EXPECT_EQ(read.layerName(TqGo::kObjectSectionViewLabel), CString(L"Подписи"));
    EXPECT_EQ(read.valueFormat(TqSt::kValueDistance), CString(L"format"));
    EXPECT_EQ(read.showTooltip(TqGo::kObjectBorehole), 0);
}

TEST(GeologySettings, AnOlderListReadsAndLeavesWhatItLacksAsConstructed) {
    SettingsOfAnOlderModule old;
    ZcDbDwgFiler filer;
    ASSERT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
    // SettingsOfAnOlderModule ends its filing with the list, so the version that the geology
    // settings read after it is added by hand.
    filer.writeUInt32(1);
    filer.rewind();
    TqDbSettingsGeology read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // The filed 0 replaces the constructed 1, while the borehole flag, whose key is not in the
    // older list, keeps its 1.
    EXPECT_EQ(read.showTooltip(TqGo::kObjectSampleLine), 0);
    EXPECT_EQ(read.showTooltip(TqGo::kObjectBorehole), 1);
    EXPECT_EQ(read.layerName(TqGo::kObjectBorehole), CString(L"Скважины"));
    EXPECT_EQ(read.styleId(TqGo::kClassGround), settingsId(12));
    EXPECT_TRUE(read.styleId(TqGo::kSectionLabelBorehole).isNull());
    EXPECT_TRUE(read.layerName(TqGo::kObjectSectionViewLabel).IsEmpty());
}

TEST(GeologySettings, ANewerVersionIsRefused) {
    const TqDbSettingsGeology settings;
    for (std::uint32_t version : {2u, 3u}) {
        ZcDbDwgFiler filer;
        // Files the list through the base class alone, so that the version written next is the
        // only one and the sole difference between the two rounds: 2 is read, 3 is refused with
        // 301.
        ASSERT_EQ(settings.TqDbSettings::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(version);
        filer.rewind();
        TqDbSettingsGeology read;
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), version == 2u ? 0 : 301);
    }
}

TEST_F(GeologySettingsInDrawing, CreateDefaultSetsFlagsFormatsAndLayers) {
    TqDbSettingsGeology settings;
    // Cleared first, so that the 1 found afterwards comes from createDefault and not from the
    // constructor.
    settings.setShowTooltip(TqGo::kObjectSection, 0);
    settings.createDefault(db());
    for (TqGo::ObjectType type : {TqGo::kObjectBorehole, TqGo::kObjectSampleLine,
                                  TqGo::kObjectSection, TqGo::kObjectSectionView})
        EXPECT_EQ(settings.showTooltip(type), 1) << type;
    EXPECT_EQ(settings.layerName(TqGo::kObjectSectionViewLabel),
              CString(L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА_ПОДПИСИ"));
    EXPECT_EQ(settings.layerName(TqGo::kObjectElement), CString(L"Т_ГЕОЛОГИЯ_ИГЭ"));
    EXPECT_EQ(settings.layerName(TqGo::kObjectBoreholeView), CString(L"Т_ГЕОЛОГИЯ_ОКНО_КОЛОНКИ"));
    // Some kinds share a default: elevations are formatted as distances, and paper sizes as plain
    // doubles.
    EXPECT_EQ(settings.valueFormat(TqSt::kValueElevation),
              settings.valueFormat(TqSt::kValueDistance));
    EXPECT_EQ(settings.valueFormat(TqSt::kValuePaper), settings.valueFormat(TqSt::kValueDouble));
    EXPECT_EQ(settings.valueFormat(TqSt::kValueAngle), TqStValueAngle::formatStringDefault());
    EXPECT_EQ(settings.valueFormat(TqSt::kValueStation), TqStValueStation::formatStringDefault());
    // The equalities above would also hold between empty strings, so the shared format is checked
    // to be there.
    EXPECT_FALSE(settings.valueFormat(TqSt::kValueDistance).IsEmpty());
    EXPECT_TRUE(settings.valueFormat(static_cast<TqSt::ValueType>(13)).IsEmpty());
    EXPECT_TRUE(settings.styleId(TqGo::kUnknown).isNull());
    EXPECT_TRUE(settings.layerName(TqGo::kObjectAquifer).IsEmpty());
}

TEST_F(GeologySettingsInDrawing, CreateDefaultAndUpgradeTakeTheStandardStyleOfTheirKind) {
    // A standard label style of boreholes in sections, entered by hand.
    const TqGoStyleManager& manager = *app()->styleManager();
    // The node under which the drawing keeps the styles of this kind; the standard one is looked
    // for among its entries.
    const ZcDbObjectId node = manager.styleRoot(TqGo::kSectionLabelBorehole, db());
    ASSERT_FALSE(node.isNull());
    ZcDbObjectId standard;
    {
        auto* style = new TqDbTreeNode(L"Стиль");
        ASSERT_EQ(db()->addZcDbObject(standard, style), Zcad::eOk);
        // Adding the object leaves it open, so it is closed here before the settings come to look
        // it up.
        style->close();
        // The block closes the node again before createDefault needs it.
        ZcDbObjectPointer<TqDbTreeNode> open(node, ZcDb::kForWrite);
        ASSERT_GE(open->setAt(CString(L"Стандартный"), standard, true), 0);
    }
    TqDbSettingsGeology made;
    made.createDefault(db());
    EXPECT_EQ(made.styleId(TqGo::kSectionLabelBorehole), standard);
    EXPECT_EQ(made.styleId(TqGo::kBoreholeObjectStyles),
              manager.styleStandard(TqGo::kBoreholeObjectStyles, db()));

    // The short list is filed under the current version 2, so the version alone could not tell
    // upgradeDefault what is lacking; the style is null and the layer name empty, and both get
    // filled.
    SettingsOfAnOlderModule old;
    ZcDbDwgFiler filer;
    old.dwgOutFields(&filer);
    filer.writeUInt32(2);
    filer.rewind();
    TqDbSettingsGeology read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    read.upgradeDefault(db());
    EXPECT_EQ(read.styleId(TqGo::kSectionLabelBorehole), standard);
    EXPECT_EQ(read.layerName(TqGo::kObjectSectionViewLabel),
              CString(L"Т_ГЕОЛОГИЯ_ОКНО_РАЗРЕЗА_ПОДПИСИ"));
    // Set values stay.
    read.setLayerName(TqGo::kObjectSectionViewLabel, L"Свой");
    // A null id would be replaced by the standard style, as above; an id that is set, even one
    // with no object behind it, has to survive the second upgrade.
    read.setStyleId(TqGo::kSectionLabelBorehole, settingsId(5));
    read.upgradeDefault(db());
    EXPECT_EQ(read.layerName(TqGo::kObjectSectionViewLabel), CString(L"Свой"));
    EXPECT_EQ(read.styleId(TqGo::kSectionLabelBorehole), settingsId(5));
    // This name came with the older list and has passed through both upgrades unchanged.
    EXPECT_EQ(read.layerName(TqGo::kObjectBorehole), CString(L"Скважины"));
}

}  // namespace
