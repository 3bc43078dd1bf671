// The networks module's shell: its value formatters and the texts the
// exported functions make, the application texts of its ten classes, the
// hooks before any is installed, the casing placement, the object manager,
// the module's vocabulary, and the module loaded and unloaded by a script.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "support/drawingtesting.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqnetworkobjects/tqntobjectsapp.h"
#include "tqnttesting.h"
#include "zrx/db/zdblayertable.h"

namespace {

using NetworkModuleValues = nttest::NetworkDrawing;

// The codes 0 to 12 are both the index of a formatter and the value type it reports, so the order
// of the formatters and the TqSt value type codes have to move together. The codes just past
// either end, 13 and -1, answer null and not the nearest formatter.
TEST_F(NetworkModuleValues, ThirteenFormattersByCodeAndNoneOutside) {
    ASSERT_NE(tqntGetApplication(), nullptr);
    for (int code = 0; code <= 12; ++code) {
        TqStValue* value = tqntSettingsValue(code);
        // This one has to stop the test, since the next check reads through the pointer.
        ASSERT_NE(value, nullptr) << code;
        EXPECT_EQ(static_cast<int>(value->valueType()), code);
        // The live member, not a copy.
        EXPECT_EQ(tqntSettingsValue(code), value);
    }
    // Paper is the last kind, at code 12. A kind added after it would make 13 valid and needs this
    // test and the loop's bound changed with it.
    EXPECT_EQ(tqntSettingsValue(12)->valueType(), TqSt::kValuePaper);
    EXPECT_EQ(tqntSettingsValue(13), nullptr);
    EXPECT_EQ(tqntSettingsValue(-1), nullptr);
}

// The number -1e20 marks a station or an offset that has no value, and it is shown as five
// question marks in place of a huge number. A real offset such as 12.5 must not fall into that
// case.
TEST_F(NetworkModuleValues, UnsetStationsAndOffsetsReadAsQuestionMarks) {
    EXPECT_EQ(tqntStationToString(-1e20, 1), CString(L"?????"));
    EXPECT_EQ(tqntOffsetToString(-1e20, 0), CString(L"?????"));
    EXPECT_NE(tqntOffsetToString(12.5, 0), CString(L"?????"));
    // With 1 as its second argument an offset reads exactly as a distance formatted with the same
    // argument, so the two functions have to keep their rounding and unit text alike.
    EXPECT_EQ(tqntOffsetToString(12.5, 1), tqntDistanceToString(12.5, 1));
    EXPECT_EQ(tqntIntegerToString(42), CString(L"42"));
}

// The expected texts come from clones of the live formatter with one setting changed, so the test
// holds whatever precision and unit the defaults have. After the calls the live formatter's own
// settings are read again: a call that left its precision or unit behind would change every later
// text made through it.
TEST_F(NetworkModuleValues, PrecisionAndUnitChangesLastOneCallOnly) {
    const auto* distance = tqntSettingsValue(3)->asDistance();
    const TqSt::PrecisionType precision = distance->precision();
    const TqSt::DistanceUnitType unit = distance->unit();
    const double x = 1.23456789;
    // Taken before the call with four decimals, so that the same call afterwards can show that
    // nothing stuck.
    const CString before = tqntDistanceToString(x, 1);
    std::unique_ptr<TqStValueDistance> four(static_cast<TqStValueDistance*>(distance->clone()));
    four->setPrecision(TqSt::kPrecision4);
    EXPECT_EQ(tqntDistanceToStringEx(x, 4), four->valueToPrompt(x));
    EXPECT_EQ(tqntDistanceToString(x, 1), before);
    EXPECT_EQ(distance->precision(), precision);

    // The millimetre text is the distance formatter's text with two settings changed together, the
    // unit and kPrecision1. Changing only the unit would still round by the default precision.
    std::unique_ptr<TqStValueDistance> mm(static_cast<TqStValueDistance*>(distance->clone()));
    mm->setUnit(TqSt::kDistanceMillimetre);
    mm->setPrecision(TqSt::kPrecision1);
    EXPECT_EQ(tqntDistanceInMillimeterToString(0.25), mm->valueToPrompt(0.25));
    EXPECT_NE(tqntDistanceInMillimeterToString(0.25), tqntDistanceToString(0.25, 1));
    // Reading is compared by both its answer and its result. The two variables start equal, so the
    // comparison of the values alone would also pass if neither call wrote anything; the answers
    // are compared first for that reason.
    double back = 0, expected = 0;
    const int read = tqntStringToDistanceInMillimeter(L"250", back);
    EXPECT_EQ(read, mm->promptToValue(L"250", expected));
    EXPECT_EQ(back, expected);
    EXPECT_EQ(distance->unit(), unit);
    EXPECT_EQ(distance->precision(), precision);

    // The same rule for plain numbers, code 2: an explicit precision of 3 counts for that one
    // text, and the next text without a precision follows the live formatter again.
    const auto* number = tqntSettingsValue(2)->asDouble();
    const TqSt::PrecisionType numberPrecision = number->precision();
    std::unique_ptr<TqStValue> three(number->clone());
    static_cast<TqStValueDouble*>(three.get())->setPrecision(TqSt::kPrecision3);
    EXPECT_EQ(tqntDoubleToStringEx(2.0, 3), three->asDouble()->valueToPrompt(2.0));
    EXPECT_EQ(number->precision(), numberPrecision);
    EXPECT_EQ(tqntDoubleToString(2.0), number->valueToPrompt(2.0));
}

// The two switches are independent functions that take no drawing, so their state does not belong
// to the drawing of this test. They start on, and they are put back on before the end so that
// whatever runs next in the process finds them as it expects.
TEST_F(NetworkModuleValues, ReactorSwitchesStartOnAndToggle) {
    EXPECT_TRUE(tqntIsNetworkRactorActive());
    EXPECT_TRUE(tqntIsNetworkLabelRactorActive());
    tqntSetNetworkRactorActive(false);
    tqntSetNetworkLabelRactorActive(false);
    EXPECT_FALSE(tqntIsNetworkRactorActive());
    EXPECT_FALSE(tqntIsNetworkLabelRactorActive());
    tqntSetNetworkRactorActive(true);
    tqntSetNetworkLabelRactorActive(true);
    // No networks branch has been built in this drawing. The roots and the trench table styles are
    // then null ids, whatever index is asked for, while both managers exist all the same.
    EXPECT_EQ(tqntObjectsRoot(), ZcDbObjectId::kNull);
    EXPECT_EQ(tqntGetNetTrenchTableStyle(0), ZcDbObjectId::kNull);
    EXPECT_EQ(tqntGetNetTrenchTableStyle(3), ZcDbObjectId::kNull);
    EXPECT_EQ(tqntStylesRoot(TqNt::kStyleNetwork, db()), ZcDbObjectId::kNull);
    EXPECT_NE(tqntObjectManager(), nullptr);
    EXPECT_NE(tqntStyleManager(), nullptr);
}

// Each text is put together from a separator, a description and a company, and compared whole. The
// separators differ by class: six tabs, six tabs and a blank, or twenty-four blanks. They look
// alike in an editor, so a tab turned into blanks or a lost blank at the end of a description
// shows only here.
TEST(NetworkModuleTexts, TheTenApplicationTextsByteForByte) {
    const std::wstring tabs = L"\t\t\t\t\t\t", tabsBlank = L"\t\t\t\t\t\t ",
                       blanks = std::wstring(24, L' ');
    // The same separator stands three times, before each field that opens with a bar. The
    // quotation marks at both ends belong to the text itself.
    auto text = [](const std::wstring& sep, const std::wstring& description,
                   const std::wstring& company) {
        return L"\"TqNetworkObjects" + sep + L"|Product Desc:     " + description + sep +
               L"|Company:          " + company + sep + L"|WEB Address:      www.tarvina.ru\"";
    };
    // One row for each class in the order of the registration table. The DXF name is the class
    // name in capitals; the first six classes carry the proxy flags 3071 and the last four carry
    // 0.
    const struct {
        const wchar_t *name, *parent;
        int proxyFlags;
        const wchar_t* dxfName;
        std::wstring text;
    } rows[] = {
        {L"TqDbNet", L"TqDbCurve", 3071, L"TQDBNET",
         text(tabsBlank, L"Object of TqDbNet", L"ТАРВИНА")},
        {L"TqDbExtensionLine", L"TqDbEntity", 3071, L"TQDBEXTENSIONLINE",
         text(tabs, L"Object of TqDbExtensionLine", L"ТАРВИНА")},
        {L"TqDbNetTrench", L"TqDbEntity", 3071, L"TQDBNETTRENCH",
         text(tabs, L"Object of TqDbNetTrench", L"ТАРВИНА")},
        {L"TqDbNetTrenchTableStyle", L"TqDbTableStyle", 3071, L"TQDBNETTRENCHTABLESTYLE",
         text(tabs, L"Object of TqDbNetTrenchTableStyle", L"ТАРВИНА")},
        {L"TqDbTableDataNetworkEntity", L"TqDbTableData", 3071, L"TQDBTABLEDATANETWORKENTITY",
         text(blanks, L"Класс ведомости сетей - таблица элементов сети", L"Velmora")},
        {L"TqDbTableDataNetworkWell", L"TqDbTableData", 3071, L"TQDBTABLEDATANETWORKWELL",
         text(blanks, L"Класс ведомости сетей - таблица колодцев", L"Velmora")},
        {L"TqDbNetworkStyle", L"TqDbObjectStyle", 0, L"TQDBNETWORKSTYLE",
         text(tabsBlank, L"Стиль сети", L"ТАРВИНА")},
        {L"TqDbNetworkLabel", L"TqDbLabel", 0, L"TQDBNETWORKLABEL",
         text(tabs, L"Класс подписи сети", L"Velmora")},
        {L"TqDbNetworkLabelSet", L"TqDbLabelSet", 0, L"TQDBNETWORKLABELSET",
         text(tabs, L"Набор подписей сети", L"ТАРВИНА")},
        {L"TqDbSettingsNetwork", L"TqDbSettings", 0, L"TQDBSETTINGSNETWORK",
         text(tabs, L"Установки модуля СЕТИ ", L"ТАРВИНА")},
    };
    // The loop indexes both tables with one counter, so a difference in length has to end the test
    // before it.
    ASSERT_EQ(std::size(TqNt::kClassRegistrations), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const TqNt::ClassRegistration& got = TqNt::kClassRegistrations[i];
        EXPECT_STREQ(got.name, rows[i].name) << i;
        EXPECT_STREQ(got.parent, rows[i].parent) << i;
        EXPECT_EQ(got.proxyFlags, rows[i].proxyFlags) << i;
        EXPECT_STREQ(got.dxfName, rows[i].dxfName) << i;
        EXPECT_EQ(tqbsApplicationText(got.text), rows[i].text) << i;
    }
    // The module registers the classes that exist so far, in the table's order.
    ASSERT_EQ(tqntRegisteredClassCount(), 10);
    // Written out again and not taken from the rows above, because this is the list the module
    // really registers, asked by index. The index after the last one, 10, answers null, which is
    // how a caller can find the end.
    const wchar_t* registered[] = {L"TqDbNet",
                                   L"TqDbExtensionLine",
                                   L"TqDbNetTrench",
                                   L"TqDbNetTrenchTableStyle",
                                   L"TqDbTableDataNetworkEntity",
                                   L"TqDbTableDataNetworkWell",
                                   L"TqDbNetworkStyle",
                                   L"TqDbNetworkLabel",
                                   L"TqDbNetworkLabelSet",
                                   L"TqDbSettingsNetwork"};
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(tqntRegisteredClassName(i), registered[i]);
    EXPECT_EQ(tqntRegisteredClassName(10), nullptr);
}

// These names are looked up as plain text, so their odd spellings are part of the data. The
// chamber length has two blanks after its dash, the table's name for the black elevation is
// written with ё and the label's name with е, and the tag names say Тэг. Tidying one of them would
// make stored names unfindable.
TEST(NetworkModuleTexts, LabelAndTableNamesAreKeptLetterForLetter) {
    EXPECT_STREQ(TqNt::kTableChamberLength, L"Камера -  Длина");
    EXPECT_STREQ(TqNt::kTableVertexFromStart, L"Вершина - расстояние от начала");
    EXPECT_STREQ(TqNt::kTableVertexBlack, L"Вершина - Отметка чёрной поверхности");
    EXPECT_STREQ(TqNt::kFeatureVertexBlack, L"Вершина.Черная отметка");
    EXPECT_NE(std::wcschr(TqNt::kTableVertexBlack, L'ё'), nullptr);
    EXPECT_EQ(std::wcschr(TqNt::kFeatureVertexBlack, L'ё'), nullptr);
    for (const wchar_t* tag :
         {TqNt::kFeaturePipeTag1, TqNt::kFeaturePipeTag2, TqNt::kFeaturePipeTag3,
          TqNt::kFeatureCaseTag1, TqNt::kFeatureCaseTag2, TqNt::kFeatureCaseTag3})
        EXPECT_NE(std::wcsstr(tag, L"Тэг"), nullptr) << tag;
    // Both managers name the same root key, Network_Root; the key Network belongs to the node
    // below it. Mixing the two up would look for the branch one level off.
    EXPECT_STREQ(TqNtObjectManager::kNodeKey_Network_Root, L"Network_Root");
    EXPECT_STREQ(TqNtStyleManager::kNodeKey_Module_Root, L"Network_Root");
    EXPECT_STREQ(TqNtStyleManager::kNodeKey_Network_Root, L"Network");
    EXPECT_STREQ(TqNtStyleManager::s_strNameStationDouble, L"Пикет дробный");
    EXPECT_STREQ(TqNt::kVerdictViolation, L"НАРУШЕНИЕ!");

    // Names compare exactly: another case or letter matches nothing; the
    // names reached only by typing them match.
    const struct {
        // The row with Тег fails because the constants spell it Тэг, and the lower-case row fails
        // because case counts. The rows with Парам are found although the lists for the style
        // editors leave out the network's one.
        const wchar_t* name;
        bool found;
    } lookups[] = {{L"Сеть.Тип", true},
                   {L"сеть.тип", false},
                   {L"Вершина.Черная отметка", true},
                   {L"Вершина.Чёрная отметка", false},
                   {L"Труба.Тег 1", false},
                   {L"Сеть.Парам", true},
                   {L"Труба.Изоляция", true},
                   {L"Нижняя.Парам", true},
                   {L"Футляр.Длина 3D", true}};
    for (const auto& row : lookups)
        EXPECT_EQ(TqNt::isLabelFeature(row.name), row.found) << row.name;
    // The resolved-only names are not offered to style editors.
    for (int group = 0; group <= TqNt::kLabelFeaturesIntersection; ++group)
        for (const wchar_t* name : TqNt::labelFeatures(static_cast<TqNt::LabelFeatureGroup>(group)))
            EXPECT_NE(std::wcscmp(name, TqNt::kFeatureNetParam), 0);
    // The counts catch a name dropped from or added to a list, which the lookups of single names
    // above would not notice.
    EXPECT_EQ(TqNt::labelFeatures(TqNt::kLabelFeaturesVertex).size(), 17u);
    EXPECT_EQ(TqNt::elementTableFeatures().size(), 43u);
    EXPECT_EQ(TqNt::wellTableFeatures().size(), 17u);
}

using NetworkModuleHooks = nttest::NetworkDrawing;

// With no hook installed the four getters answer null, and the network has to cope with that: its
// grips are made without a right-click handler, and a move works although no elevation function is
// there to ask.
TEST_F(NetworkModuleHooks, GripsWorkBeforeAnyHookIsInstalled) {
    EXPECT_EQ(tqntRtClkHandler(), nullptr);
    EXPECT_EQ(tqntElevationAtPointPtr(), nullptr);
    EXPECT_EQ(tqntGripFixTypeGetFunc(), nullptr);
    EXPECT_EQ(tqntGripFixTypeSetFunc(), nullptr);
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(net.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    EXPECT_EQ(grips[0]->rtClk(), nullptr);
    // The fix type is a static member, shared by all networks of the process. It is set to the
    // ground mode to reach the path that concerns elevations, and put back to none further down so
    // that later tests do not inherit it.
    TqDbNet::m_eGripFixType = TqDbNet::kGripFixGround;
    ZcDbVoidPtrArray moved;
    // A move is told which grip is meant by the grip's application data. The third grip drives
    // vertex 1, which goes from (10, 0) to (10, 2), so the grip's index is not the vertex's index.
    moved.append(grips[2]->appData());
    EXPECT_EQ(net.moveGripPointsAt(moved, ZcGeVector3d(0, 2, 0), 0), Zcad::eOk);
    ZcGePoint2d at;
    net.getPointAt(1, at);
    EXPECT_EQ(at, ZcGePoint2d(10, 2));
    TqDbNet::m_eGripFixType = TqDbNet::kGripFixNone;
    // The caller owns the grip data that getGripPoints appended. It is deleted only now, after the
    // move has used the application data taken from it.
    for (ZcDbGripData* grip : grips) delete grip;
}

// The segment runs along the x axis from 0 to 10 and its casing from 2 to 6. The parameter is a
// share of the casing's length, so 0.25 lies at 2 + 0.25 * 4 = 3. The sign of the index picks the
// side: -2 gives y = 0.5 and 2 gives y = -0.5, each off the axis by the whole drawn width.
TEST_F(NetworkModuleHooks, ACasingPlacementPicksItsSideByTheIndexSign) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setDrawCaseWidth(0.5);
    auto* casing = new TqDbCase();
    // The placement's index, without its sign, is this id and not the casing's position: the
    // segment has a single casing, and the index 2 finds it.
    casing->setId(2);
    casing->setStartDist(2.0);
    casing->setEndDist(6.0);
    net.segmentInfo(0)->addCase(casing);
    TqStPlacement placement;
    const struct {
        int index;
        double y;
    } sides[] = {{-2, 0.5}, {2, -0.5}};
    for (const auto& side : sides) {
        // Starts again at 0.25, since the conversion back at the end of the round leaves 0.75 in
        // the placement.
        placement.initNetworkCase(side.index, 0.25);
        ZcGePoint2d point;
        ASSERT_TRUE(tqntPlacementConvertNetworkCase(&net, placement, point, 1)) << side.index;
        EXPECT_NEAR(point.x, 3.0, 1e-9);
        EXPECT_NEAR(point.y, side.y, 1e-9);
        // The way back, asked for with 0 as the last argument: x = 5 lies at (5 - 2) / 4 = 0.75 of
        // the casing, and the result is written into the placement.
        ZcGePoint2d dragged(5.0, side.y);
        ASSERT_TRUE(tqntPlacementConvertNetworkCase(&net, placement, dragged, 0));
        EXPECT_NEAR(placement.elementParam(), 0.75, 1e-9);
    }
    // No casing has the id 5. Both directions then answer false and must leave the point, the
    // index and the parameter as they were, so a caller can keep its old values after a failure.
    // The point (7, 7) lies off the casing, so a write would show.
    placement.initNetworkCase(5, 0.25);
    ZcGePoint2d untouched(7, 7);
    EXPECT_FALSE(tqntPlacementConvertNetworkCase(&net, placement, untouched, 1));
    EXPECT_FALSE(tqntPlacementConvertNetworkCase(&net, placement, untouched, 0));
    EXPECT_EQ(untouched, ZcGePoint2d(7, 7));
    EXPECT_EQ(placement.elementParam(), 0.25);
    EXPECT_EQ(placement.elementIndex(), 5);
}

using NetworkModuleMessages = nttest::NetworkDrawing;

// What the initialising message installs, the unloading message takes away again: the database
// reactor and the converter for casing placements. The drawing messages between them answer OK and
// leave both handlers to the application's own messages.
TEST_F(NetworkModuleMessages, InitialisationAndUnloadTakeBackWhatTheyGave) {
    TqNtObjectsApp* app = tqntGetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqNetworkObjects");
    // The length is checked first because the next line reads entry 0.
    ASSERT_EQ(app->GetModuleDependencies()->GetSize(), 1);
    EXPECT_EQ(app->GetModuleDependencies()->GetAt(0), CString(L"TqStyles"));
    EXPECT_FALSE(app->IsModuleARX());

    EXPECT_EQ(app->OnkInitAppMsg(), ZcRx::kRetOK);
    EXPECT_NE(app->databaseReactor(), nullptr);
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementNetworkCase),
              &tqntPlacementConvertNetworkCase);
    // Any drawing gets the reactor; a load or unload answers OK either way.
    zcDocManager->setCurDocument(doc);
    EXPECT_EQ(app->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(app->OnkUnloadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(app->OnkUnloadAppMsg(), ZcRx::kRetOK);
    EXPECT_EQ(app->databaseReactor(), nullptr);
    // A converter left behind would point into the unloaded module.
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementNetworkCase), nullptr);
}

using NetworkObjectManager = nttest::NetworkDrawing;

// The lookups are tried on a drawing without a network, then with one. Along the way it shows that
// the id array is replaced and not added to, that objects of other kinds answer none, and that
// layer names are filled in from a pattern.
TEST_F(NetworkObjectManager, FindsNetworksAndMakesTableLayers) {
    TqNtObjectManager manager;
    ZcArray<ZcDbObjectId> ids;
    // The array starts with an entry so that the call has something to clear; it must come back
    // empty even when nothing is found.
    ids.append(ZcDbObjectId::kNull);
    EXPECT_FALSE(manager.getObjectArray(TqNt::kObjectTableEntity, ids, db()));
    EXPECT_TRUE(ids.isEmpty());
    zcDocManager->setCurDocument(doc);
    EXPECT_FALSE(manager.getObjectArray(TqNt::kObjectNetwork, ids, db()));
    auto* net = new TqDbNet();
    nttest::buildNet(*net, {{0, 0}, {10, 0}});
    const ZcDbObjectId netId = tqtest::addToModelSpace(db(), net);
    EXPECT_TRUE(manager.getObjectArray(TqNt::kObjectNetwork, ids, db()));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], netId);
    EXPECT_EQ(manager.objectType(netId), TqNt::kObjectNetwork);
    // Layer 0 is a real object of another kind and the null id is no object at all; both give the
    // same answer and neither is an error.
    EXPECT_EQ(manager.objectType(db()->layerZero()), TqNt::kObjectNone);
    EXPECT_EQ(manager.objectType(ZcDbObjectId::kNull), TqNt::kObjectNone);
    manager.updateObjects(TqNt::kObjectNetwork, db());
    // The object manager answers 1 without any networks branch in the drawing. With no settings to
    // hold layer names, both kinds asked for below fall back to layer 0.
    EXPECT_EQ(manager.root(db()), ZcDbObjectId::kNull);
    EXPECT_EQ(manager.createDatabase(db()), 1);

    EXPECT_EQ(manager.objectLayer(TqNt::kObjectNetworkLabel, db()), CString(L"0"));
    EXPECT_EQ(manager.objectLayer(TqNt::kObjectTableWell, db()), CString(L"0"));
    // In the pattern the asterisk is replaced by the first text and the hash sign by the second,
    // so Сети_*_# with К1 and 2 becomes Сети_К1_2. The layer is made when it is missing; asking
    // again gives the same id and not a second layer.
    const ZcDbObjectId layer =
        manager.objectLayerId(TqNt::kObjectTableEntity, L"Сети_*_#", L"К1", L"2", db());
    ZcDbLayerTable* table = nullptr;
    ASSERT_EQ(db()->getLayerTable(table, ZcDb::kForRead), Zcad::eOk);
    ZcDbObjectId found;
    EXPECT_EQ(table->getAt(L"Сети_К1_2", found), Zcad::eOk);
    table->close();
    EXPECT_EQ(found, layer);
    EXPECT_NE(layer, db()->layerZero());
    EXPECT_EQ(manager.objectLayerId(TqNt::kObjectTableEntity, L"Сети_*_#", L"К1", L"2", db()),
              layer);
}

using NetworkModuleScript = dozuvtest::HostSessionTest;

// The script lists the classes twice, once while the module is loaded and once after it has gone,
// and both lists land in one transcript. The checks therefore cut out or skip to the part they
// mean before they search.
TEST_F(NetworkModuleScript, LoadsRegistersAndUnloadsItsClasses) {
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nCLASSES\nUNLOAD TqNetworkObjects23.zrx\nCLASSES ALL\n");
    EXPECT_NE(t.find(L"Loaded TqNetworkObjects23.zrx\n"), std::wstring::npos) << t;
    // The classes it registered are listed under it, beside those of the
    // modules this load brought in; the order among them follows what the
    // process loaded and unloaded before, so each is looked for alone.
    const std::size_t listed = t.find(L"TqNetworkObjects23.zrx: ");
    // Needed before the cut below: substr throws when it starts at npos.
    ASSERT_NE(listed, std::wstring::npos) << t;
    const std::size_t host = t.find(L"Host: ", listed);
    ASSERT_NE(host, std::wstring::npos) << t;
    // Only the text between the module's own heading and the host's is searched, so a class that
    // is listed under the host alone does not count.
    const std::wstring block = t.substr(listed, host - listed);
    for (const wchar_t* line :
         {L"  TqDbNet : TqDbCurve\n", L"  TqDbExtensionLine : TqDbEntity\n",
          L"  TqDbNetTrench : TqDbEntity\n", L"  TqDbNetTrenchTableStyle : TqDbTableStyle\n",
          L"  TqDbTableDataNetworkEntity : TqDbTableData\n",
          L"  TqDbTableDataNetworkWell : TqDbTableData\n",
          L"  TqDbNetworkStyle : TqDbObjectStyle\n", L"  TqDbNetworkLabel : TqDbLabel\n",
          L"  TqDbNetworkLabelSet : TqDbLabelSet\n", L"  TqDbSettingsNetwork : TqDbSettings\n"})
        EXPECT_NE(block.find(line), std::wstring::npos) << dozuv::toUtf8(line) << "\n" << t;
    EXPECT_NE(t.find(L"Unloaded TqNetworkObjects23.zrx\n"), std::wstring::npos) << t;
    // The search starts at the last unloading line, because the first list above it rightly names
    // the classes. The blank and colon after each name keep TqDbNet from matching TqDbNetTrench.
    const std::size_t all = t.rfind(L"Unloaded TqNetworkObjects23.zrx\n");
    EXPECT_EQ(t.find(L"TqDbNet :", all), std::wstring::npos);
    EXPECT_EQ(t.find(L"TqDbNetTrench :", all), std::wstring::npos);
    EXPECT_EQ(t.find(L"TqDbNetworkLabelSet :", all), std::wstring::npos);
}

}  // namespace

// A new drawing gets the networks branch when the module is loaded; the
// branch is filed with the drawing and reads back the same, and a second
// load of the reopened drawing adds nothing.
TEST_F(NetworkModuleScript, ANewDrawingsNetworkBranchSurvivesSavingAndReopening) {
    // No command of the script builds the branch by name: it is there after NEW. The two listings
    // are told apart by the echoed command lines around them.
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nNEW\nSTYLESTREE Network_Root\nSAVE netbranch.tqdwg\n"
        "CLOSE\nOPEN netbranch.tqdwg\nSTYLESTREE Network_Root\nCLOSE\n");
    const std::size_t first = t.find(L"Command: STYLESTREE Network_Root\n");
    ASSERT_NE(first, std::wstring::npos) << t;
    const std::size_t firstEnd = t.find(L"Command: SAVE", first);
    // The second search starts from here, so that it cannot find the first listing again.
    const std::size_t second = t.find(L"Command: STYLESTREE Network_Root\n", firstEnd);
    ASSERT_NE(second, std::wstring::npos) << t;
    const std::size_t secondEnd = t.find(L"Command: CLOSE", second);
    const std::wstring before = t.substr(first, firstEnd - first);
    const std::wstring after = t.substr(second, secondEnd - second);
    // The whole listings are compared, which covers order, captions and marks. The lines looked
    // for after it keep two equally empty listings from passing.
    EXPECT_EQ(before, after);
    for (const wchar_t* line :
         {L"  Styles/\"Network_Root\": node \"СЕТИ\", mark 0\n    \"Network\": node \"Сеть\"",
          L"          \"Пикет дробный\": TqDbLabelStyle \"Пикет дробный\"\n",
          L"        \"Network_Table_Well\": node \"Колодцы\", mark 0\n"
          L"          \"Стандартный\": TqDbTableStyle \"Стандартный\"\n",
          L"        \"Trench_Table_Summary\": node \"Сводная\", mark 0\n",
          L"    \"Network_Settings\": TqDbSettingsNetwork\n"})
        EXPECT_NE(before.find(line), std::wstring::npos) << dozuv::toUtf8(line);
}
