// What a network gives besides its geometry: the LIST text, the tooltips at
// a point and at a crossing, the style references and the erase with its
// labels.
#include <gtest/gtest.h>

#include <string>

#include "support/drawingtesting.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

using NetworkListing = nttest::NetworkDrawing;

std::wstring listingOf(const TqDbNet& net) {
    // The command line is shared by the whole process. Its transcript is cleared first, so that
    // text from earlier commands or an earlier listing cannot be found in place of this one.
    ZcEdCommandLine& line = zcedCommandLine();
    line.clearTranscript();
    net.list();
    const std::wstring all = line.transcript();
    // The host's own lines come first.
    const std::size_t at = all.find(L"\n\t\t\t\t\t\t\t\t\t\tИнженерная сеть");
    // A missing heading gives a marker text, so a comparison that fails says plainly that the
    // network listed nothing.
    return at == std::wstring::npos ? L"<no listing>" : all.substr(at);
}

TEST_F(NetworkListing, ThreeVerticesWithAMiddleWellListAsThePartSays) {
    TqDbNet net;
    // The spans are 50 long (a 30, 40, 50 triangle) and 30 long, which gives the listed length of
    // 80.00.
    nttest::buildNet(net, {{0, 0}, {30, 40}, {60, 40}});
    // The percent signs here and in the code below must come out unchanged. Used as a format
    // string, either text would have its signs read as conversions.
    net.setTypeNet(L"Канализация 100%");
    net.setUniqueName(L"К%s1");
    net.setDescription(L"Самотечная");
    net.setDirection(1);
    net.setPipeLineWidth(0.5);
    net.setShaftLineWidth(0.25);
    net.setPipeDiamDefault(0.2);
    net.setShaftDiamDefault(1.0);
    net.setChamberSizeDefault(2, 1.5);
    nttest::setRunElevations(net, 0, 100, 99.5);
    nttest::setRunElevations(net, 1, 99.5, 99.2);
    // The slopes agree with the elevations: 0.5 over 50 and 0.3 over 30 are both 0.01.
    net.segmentInfo(0)->setBias(0.01);
    net.segmentInfo(1)->setBias(0.01);
    // The second run has no pipe: its diameter is the unset value.
    net.segmentInfo(0)->setTypePipe(L"ПП");
    net.segmentInfo(0)->setPipeDiam(0.3);
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    // Differs from the default of 1.0 set above, so the listing shows both values and a mix-up of
    // the two would be seen.
    well->setShaftDiameter(1.5);
    // The text is compared whole, tabs included, so any change of wording or spacing in the
    // listing has to be made here too. Wells are numbered from 0 by their own count: the one at
    // vertex 1 is listed as well 0.
    const std::wstring expected =
        L"\n\t\t\t\t\t\t\t\t\t\tИнженерная сеть"
        L"\n Имя сети:\t\t\t\t\t\tКанализация 100%"
        L"\n Код сети:\t\t\t\t\t\tК%s1"
        L"\n Направление сети:\t\t\t\tВперед"
        L"\n Описание сети:\t\t\t\t\tСамотечная"
        L"\n Толщина сети линий сети:\t\t\t0.50"
        L"\n Толщина колодцев:\t\t\t\t0.25"
        L"\n Длина сети:\t\t\t\t\t\t80.00"
        L"\n Диаметр трубы по умолчанию:\t\t0.20"
        L"\n Диаметр колодца по умолчанию:\t1.00"
        L"\n Размер камеры колодца по умолчанию:\tA = 2.00, B = 1.50"
        L"\n\n Информация о вершинах сети:"
        L"\n\t\tВершина 0:"
        L"\n координаты вершины:  X = 0.00, Y = 0.00"
        L"\n\t\tВершина 1:"
        L"\n координаты вершины:  X = 30.00, Y = 40.00 в вершине расположен колодец"
        L"\n\t\tВершина 2:"
        L"\n координаты вершины:  X = 60.00, Y = 40.00"
        L"\n\n Информация об участках сети:"
        L"\n\t\tУчасток 0"
        L"\n начальная отметка: 100.00, конечная отметка: 99.50"
        L"\n уклон: 0.01"
        L"\n диаметр трубы 0.30"
        L"\n\t\tУчасток 1"
        L"\n начальная отметка: 99.50, конечная отметка: 99.20"
        L"\n уклон: 0.01"
        L"\n диаметр трубы -100000000000000000000.00"
        L"\n\n Информация о колодцах сети:"
        L"\n\t\tКолодец 0"
        L"\n диаметр колодца 1.50"
        L"\n";
    EXPECT_EQ(listingOf(net), expected);

    // Without wells there is no well section.
    TqDbNet plain;
    nttest::buildNet(plain, {{0, 0}, {10, 0}});
    plain.setDirection(0);
    const std::wstring text = listingOf(plain);
    EXPECT_EQ(text.find(L"колодцах"), std::wstring::npos);
    // Shows that a listing was really made; the search for the missing well section would also
    // succeed on the marker text.
    EXPECT_NE(text.find(L"Участок 0"), std::wstring::npos);
    EXPECT_NE(text.find(L"Направление сети:\t\t\t\tНазад"), std::wstring::npos);
}

TEST_F(NetworkListing, AStyleChangeMovesTheNetworkBetweenTheStylesLists) {
    const ZcDbObjectId first = tqtest::addObject(db(), new TqDbNetworkStyle());
    const ZcDbObjectId second = tqtest::addObject(db(), new TqDbNetworkStyle());
    auto* made = new TqDbNet();
    nttest::buildNet(*made, {{0, 0}, {10, 0}});
    const ZcDbObjectId netId = tqtest::addToModelSpace(db(), made);
    // Opens the style only for the length of the call. The changes to the network below stand in
    // blocks of their own, so that it is closed again before the counts are read.
    auto references = [&](const ZcDbObjectId& style) {
        ZcDbObjectPointer<TqDbNetworkStyle> s(style, ZcDb::kForRead);
        return s->referenceEntityCount();
    };
    {
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite);
        net->setStyleId(first);
    }
    EXPECT_EQ(references(first), 1);
    {
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite);
        net->setStyleId(second);
        TqDbNetworkStyle* style = net->style();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->objectId(), second);
        // style() hands back an opened object and the caller must close it. Left open for reading,
        // the style could not be opened for writing later.
        style->close();
        // Another kind of object under the id is no network style.
        net->setStyleId(db()->layerTableId());
        EXPECT_EQ(net->style(), nullptr);
        // The second style is left and entered again, so its count must return to 1; a reference
        // not removed on leaving would show as 2.
        net->setStyleId(second);
    }
    EXPECT_EQ(references(first), 0);
    EXPECT_EQ(references(second), 1);
    // Erasing leaves the list, unerasing enters it again.
    {
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite);
        ASSERT_EQ(net->erase(true), Zcad::eOk);
    }
    EXPECT_EQ(references(second), 0);
    {
        // The last argument allows an erased object to be opened; without it the open fails and
        // there is nothing to unerase.
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite, true);
        ASSERT_EQ(net->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(references(second), 1);
}

TEST_F(NetworkListing, ErasingErasesTheLabelsAndKeepsTheLabelSet) {
    auto* made = new TqDbNet();
    nttest::buildNet(*made, {{0, 0}, {10, 0}});
    const ZcDbObjectId netId = tqtest::addToModelSpace(db(), made);
    const ZcDbObjectId a = tqtest::addToModelSpace(
        db(), new TqDbNetworkLabel(TqDbNetworkLabel::kPointOn, ZcDbObjectId(), 0.5, netId));
    const ZcDbObjectId b =
        tqtest::addToModelSpace(db(), new TqDbNetworkLabel(ZcDbObjectId(), 1, netId));
    {
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite);
        // The test enters the labels in the set itself, and these two ids are what the erase has
        // to act on.
        net->labelSet().labelAppend(a);
        net->labelSet().labelAppend(b);
        ASSERT_EQ(net->erase(true), Zcad::eOk);
    }
    for (const ZcDbObjectId& id : {a, b}) {
        ZcDbObjectPointer<TqDbNetworkLabel> label(id, ZcDb::kForRead, true);
        // Stops the test before the label is used, since a pointer that failed to open holds no
        // object.
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        EXPECT_TRUE(label->isErased());
        // The labels were erased through their network, yet the mark of an erase by the owner must
        // not stay on them.
        EXPECT_FALSE(label->isEraseByOwner());
    }
    ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForRead, true);
    // The set still holds both ids although the labels behind them are erased, so the count stays
    // 2.
    EXPECT_EQ(net->labelSet().labelCount(), 2);
}

TEST_F(NetworkListing, TooltipsFillTheirContentAtAPointAndAtACrossing) {
    TqDbNet sewer;
    nttest::buildNet(sewer, {{0, 0}, {100, 0}});
    sewer.setUniqueName(L"К1");
    sewer.segmentInfo(0)->setTypePipe(L"ПП");
    sewer.segmentInfo(0)->setPipeDiam(0.4);
    // At the crossing, x = 50 and parameter 0.5 on both networks, the sewer lies at 97 and the
    // water pipe at 98.
    nttest::setRunElevations(sewer, 0, 97, 97);
    TqDbNet water;
    nttest::buildNet(water, {{50, -50}, {50, 50}});
    water.setUniqueName(L"В1");
    water.segmentInfo(0)->setTypePipe(L"ПЭ");
    water.segmentInfo(0)->setPipeDiam(0.2);
    nttest::setRunElevations(water, 0, 98, 98);
    EXPECT_EQ(std::wstring(sewer.tooltip(L"<[Сеть.Имя]>", 0.5).GetString()), L"К1");
    // The water pipe is the upper one; in a casing of 0.8 the sewer is
    // measured from the casing's bottom.
    const CString content = L"<[Верхняя.Имя]>/<[Нижняя.Имя]>";
    // The content names the upper network first, so the order of the two names tells which one was
    // taken as upper.
    EXPECT_EQ(std::wstring(sewer.tooltip(content, 0.5, &water, 0.5).GetString()), L"В1/К1");
    auto* casing = new TqDbCase(water.segmentInfo(0));
    casing->setId(1);
    // The casing covers 40 to 60 of the span, so the crossing at 50 lies inside it.
    casing->setStartDist(40);
    casing->setEndDist(60);
    // The radius of 1.5 is more than the 1.0 between the two runs, which is what brings the
    // casing's bottom below the sewer.
    casing->setDiameterOuter(3.0);
    water.segmentInfo(0)->addCase(casing);
    // The casing's bottom falls below the sewer's: now the sewer is upper.
    EXPECT_LT(water.elevationBottom(0.5, true), sewer.elevationBottom(0.5, true));
    EXPECT_EQ(std::wstring(sewer.tooltip(content, 0.5, &water, 0.5).GetString()), L"К1/В1");
    // The layout data are static and filled while the content is worked out. They must be empty
    // afterwards, or they would keep pointers to networks that end with this test.
    EXPECT_EQ(TqDbNetworkLabel::layout_data.label, nullptr);
    EXPECT_EQ(TqDbNetworkLabel::layout_data.upperNet, nullptr);
}

TEST_F(NetworkListing, NodeInscriptionsAndRunTooltipsGetTheLabelValues) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {30, 40}, {60, 40}});
    net.vertex(1)->setVertexNumber(7);
    EXPECT_EQ(std::wstring(net.vertex(1)->tooltip(L"№<[Вершина.Номер]>").GetString()), L"№7");
    EXPECT_EQ(TqDbNetworkLabel::layout_data.vertex, nullptr);
    const std::wstring length =
        net.segmentInfo(0)->tooltip(L"<[Участок.Длина 2D]>", 0.5).GetString();
    // Searching backwards from position 0 tests only the beginning of the text. The span from (0,
    // 0) to (30, 40) is 50 long, and the number of decimals is left open.
    EXPECT_EQ(length.rfind(L"50", 0), 0u) << length;
    EXPECT_EQ(TqDbNetworkLabel::layout_data.label, nullptr);
}

// A new network of two nodes with a new network style: whether the network
// finds that style.
bool findsItsStyle(ZcDbDatabase* db) {
    const ZcDbObjectId styleId = tqtest::addObject(db, new TqDbNetworkStyle());
    auto* made = new TqDbNet();
    nttest::buildNet(*made, {{0, 0}, {10, 0}});
    const ZcDbObjectId netId = tqtest::addToModelSpace(db, made);
    ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForWrite);
    // Without an opened network the calls below would have no object to work on, so a failed open
    // counts as a style not found.
    if (net.openStatus() != Zcad::eOk) return false;
    net->setStyleId(styleId);
    TqDbNetworkStyle* style = net->style();
    const bool found = style && style->objectId() == styleId;
    // Closed only after its id has been compared, and only if there is one, as style() may answer
    // null.
    if (style) style->close();
    return found;
}

// The module loaded and unloaded takes the classes away, and they are
// registered anew: a network still finds its style by the new class.
TEST_F(NetworkListing, TheStyleIsFoundByTheClassesRegisteredAnew) {
    // The first search runs with the classes as first registered, so a class remembered from it
    // would be out of date by the second search.
    ASSERT_TRUE(findsItsStyle(db()));
    // The documents go before the module does, so that no object of the network classes outlives
    // its class.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxLoadModule(L"TqNetworkObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    ASSERT_TRUE(zcrxUnloadModule(L"TqNetworkObjects23.zrx"));
    nttest::registerNetworkClasses();
    // The fixture's document was closed above, so a new one has to take its place before db() is
    // used again.
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    EXPECT_TRUE(findsItsStyle(db()));
}

}  // namespace
