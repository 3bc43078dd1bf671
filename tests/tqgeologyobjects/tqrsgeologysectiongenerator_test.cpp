// The geological section's labels along its boreholes: what the generator
// of each kind draws, where and with which texts, its callbacks and its
// filing; then the labels a user placed, their set and the entry points
// that run the generators.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologyboreholeaquifer.h"
#include "tqgeologyobjects/tqrsgeologyboreholeprobe.h"
#include "tqgeologyobjects/tqrsgeologysectiongenerator.h"
#include "tqgeologyobjects/tqrsgeologysectionlabel.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace gsgtest {

using Generator = TqRsGeologySectionGenerator;
using Prim = tqheadless::RecordedPrimitive;

// A view that places (station, elevation) at (1000 + s, 500 + 2 e) and
// shows stations 0 to 200 and elevations 0 to 200.
class PlainView : public TqDbBaseView {
public:
    // Filled by SetUpTestSuite and handed out by isA(), so the class must be registered before a
    // test builds a PlainView.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    TqSt::ViewType type() override { return TqSt::kViewGeologicalSection; }
    ZcDbObjectId planEntityId() override { return ZcDbObjectId::kNull; }
    // The factor from the section style's column widths to drawing units. The column test's
    // offsets rest on it: a width of 3 gives a column 6 wide, with its middle 3 from its edge.
    double scaleHorizontal() const override { return 2.0; }
    double scaleVertical() const override { return 2.0; }
    double scaleGround() const override { return 1; }
    ZcGePoint3d position() override { return ZcGePoint3d(1000, 500, 0); }
    bool useFaults() const override { return false; }
    int getFaultViews(ZcDbVoidPtrArray&) const override { return 0; }
    bool showTooltip() const override { return false; }
    // The plain mapping leaves its input unchanged while the geology mapping shifts and stretches
    // it, so a label placed through the wrong one lands nowhere near the expected point.
    ZcGePoint3d transToAcad(double x, double y, bool) override { return ZcGePoint3d(x, y, 0); }
    ZcGePoint3d transToAcad(const ZcGePoint2d& p, bool c) override {
        return transToAcad(p.x, p.y, c);
    }
    ZcGePoint2d transToView(const ZcGePoint3d& p) override { return ZcGePoint2d(p.x, p.y); }
    // These limits are in station and elevation, not in drawing units. The placed label at station
    // 300 counts as outside because of them.
    ZcGeBoundBlock2d bound() override {
        return ZcGeBoundBlock2d(ZcGePoint2d(0, 0), ZcGePoint2d(200, 200));
    }
    ZcGeBoundBlock2d acadBound() override { return ZcGeBoundBlock2d(); }
    ZcGeBoundBlock2d acadBoundFull() override { return ZcGeBoundBlock2d(); }
    ZcGeLineSeg2d acadLeftAxe() override { return ZcGeLineSeg2d(); }
    ZcGeLineSeg2d acadRightAxe() override { return ZcGeLineSeg2d(); }
    ZcGeLineSeg2d acadTopAxe() override { return ZcGeLineSeg2d(); }
    ZcGeLineSeg2d acadBottomAxe() override { return ZcGeLineSeg2d(); }
    ZcGeLineSeg2d acadDiagonal() override { return ZcGeLineSeg2d(); }
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType) override { return ZcGePoint2d(); }
    bool showGeology() const override { return true; }
    bool overloadStyle() const override { return false; }
    ZcDbObjectId sectionStyleId() override { return ZcDbObjectId::kNull; }
    // Elevations are stretched by 2 and stations are not, so swapped coordinates or a missing
    // factor shows: (60, 50) goes to (1060, 600).
    ZcGePoint3d transToAcadForGeology(double s, double e) override {
        return ZcGePoint3d(1000 + s, 500 + 2 * e, 0);
    }
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& p) override {
        return transToAcadForGeology(p.x, p.y);
    }
    // The inverse of transToAcadForGeology: (1060, 600) comes back as (60, 50). Change the two
    // together.
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& p) override {
        return ZcGePoint2d(p.x - 1000, (p.y - 500) / 2);
    }
};
ZcRxClass* PlainView::gpDesc = nullptr;

// Writes the view's geology mapping out a second time, so that expected points do not come from
// the object under test. It must follow a change of PlainView::transToAcadForGeology.
ZcGePoint2d at(double station, double elevation) {
    return ZcGePoint2d(1000 + station, 500 + 2 * elevation);
}

// One drawn label: its text and where its anchor lies.
struct Drawn {
    std::wstring text;
    ZcGePoint2d point;
};

// Builds a whole section in the database before each test: a site with two elements and three
// boreholes, an alignment, a ground profile, the extended data that ties them together, and a
// section with its style. Tests change these objects through their ids and then run a generator
// over the section. The profile stays unattached until useGroundProfile().
struct SectionLabels : gotest::LoadedGeology {
    static void SetUpTestSuite() {
        // PlacedLabels inherits this function, so it runs again for that suite; registering once
        // keeps the second run from adding the class twice.
        zrx::registerClassOnce(
            PlainView::gpDesc, L"TqTestGeologyPlainView", L"TqDbBaseView", 33, 55, 1,
            [] { return static_cast<ZcRxObject*>(new PlainView()); }, L"TQTESTGEOLOGYPLAINVIEW",
            L"TqTest");
        // Newly registered classes take their place in the runtime class tree only when the
        // hierarchy is rebuilt, so this comes after the registration.
        zcrxBuildClassHierarchy();
    }
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        // The site comes first because the elements and the boreholes are given its id.
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        for (const wchar_t* name : {L"1", L"2"}) {
            auto* element = new TqDbGeologyElement();
            element->setName(name);
            // Gives "Слой 1" and "Слой 2", the texts the tests expect from the element's
            // description feature.
            element->setDescription(CString(L"Слой ") + name);
            element->setGeologySiteId(siteId);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
            // Called once the element is in the database and has its site id. The boreholes and
            // the extended data go through the same order.
            ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
            elements.append(id);
        }
        // Plan position (x, 5), mouth elevation 100; layers 2 and 3 thick.
        for (double x : {0.0, 50.0, 100.0}) boreholes.append(addBorehole(x, {2.0, 3.0}));
        // Runs after the loop so that the site has all three boreholes with their layers.
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        // The alignment starts 10 before the first borehole: station = x + 10.
        auto* axis = new TqDbAlignment();
        // The axis runs along y = 0 while the boreholes stand at y = 5, so a borehole's plan Y
        // differs from its distance along the axis. The boreholes at x = 0, 50 and 100 get
        // stations 10, 60 and 110.
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{-10, 0}, {110, 0}})));
        const ZcDbObjectId alignmentId = tqtest::addToModelSpace(db(), axis);
        // The ground falls from 101 at station 0 to 99 at 120.
        auto* profile = new TqDbProfile();
        // The line drops 2 over 120, or 1/60 per unit of station: 100.833 at station 10, 100 at 60
        // and 99.167 at 110. Only at the middle borehole does the ground meet the mouth elevation
        // of 100.
        profile->pviAppend(0, 101);
        profile->pviAppend(120, 99);
        profileId = tqtest::addToModelSpace(db(), profile);
        dataId = tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, alignmentId));
        {
            // The inner block closes the data before the section is made and linked to it.
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->boreholeAppend(boreholes);
        }
        styleId = tqtest::addObject(db(), new TqDbGeologySectionStyle());
        auto* section = new TqDbGeologySection();
        section->setStyleId(styleId);
        sectionId = tqtest::addToModelSpace(db(), section);
        // The temporary pointer closes the section at the end of the statement, so a test can open
        // it again at once.
        ZcDbObjectPointer<TqDbGeologySection>(sectionId, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);
    }
    // Adds a borehole whose layers run down from the mouth, the first thickness going to the first
    // element. It reads the elements array by position, so the elements must exist already and
    // there can be no more thicknesses than elements.
    ZcDbObjectId addBorehole(double x, std::initializer_list<double> powers) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(x, 5, 100));
        // The name carries the whole part of x, for example 50 for x = 50.0; the borehole label
        // test builds the same text.
        borehole->setName(CString(L"С-") + std::to_wstring(static_cast<int>(x)).c_str());
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        // The borehole is reopened by id to take its references and layers, and closes again when
        // the function returns.
        ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
        open->updateReferences();
        int layer = 0;
        for (double power : powers) open->elementAppend(elements[layer++], power);
        return id;
    }
    // Moves the mouths from the boreholes' own elevation to the ground line. Call it before
    // generating; a test that leaves it out gets mouths at 100.
    void useGroundProfile() {
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)
            ->setAlignmentProfileId(profileId);
    }
    // A label style whose one text, anchored at the location, shows the
    // features, each after its name and '='.
    ZcDbObjectId labelStyle(unsigned int location, std::initializer_list<const wchar_t*> features,
                            bool visible = true) {
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Текст");
        // The text is still edited through this pointer after the append, so the layout must hold
        // this very object and not a copy.
        EXPECT_TRUE(style->layout().append(text));
        // Anchors the text to the labelled object itself, so the location number picks a point of
        // that object. The tests use 80 for boreholes, 60 for probes, 70 for aquifers and 90 for
        // layers.
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = location;
        CString content;
        for (const wchar_t* feature : features) {
            if (!content.IsEmpty()) content += L"|";
            // Two features A and B give "A=<[A]>|B=<[B]>". The bracketed part is replaced by the
            // value when the label is drawn, and valueOf() takes the result apart at '=' and '|'.
            content += CString(feature) + L"=<[" + feature + L"]>";
        }
        text->contents() = content;
        style->visibility() = visible;
        return tqtest::addObject(db(), style);
    }
    // Runs one generator over the section and returns its texts in drawing order, which the tests
    // index by borehole and layer. The section is opened for read, so a test must first close what
    // it holds open for write; hence the inner blocks around the changes.
    std::vector<Drawn> generate(Generator::GeneratorType type, const ZcDbObjectId& style) {
        Generator generator;
        generator.setGeneratorType(type, style);
        tqheadless::RecordingWorldDraw draw;
        PlainView view;
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
        EXPECT_EQ(section.openStatus(), Zcad::eOk);
        generator.generateLabels(&draw, section.object(), &view);
        return drawnOf(draw);
    }
    // Keeps the text primitives alone, in the order they were recorded, and turns each one's
    // corner and size back into its anchor point.
    static std::vector<Drawn> drawnOf(const tqheadless::RecordingWorldDraw& draw) {
        std::vector<Drawn> drawn;
        for (const Prim& p : draw.ofKind(Prim::Kind::kText))
            // The texts are centred on their anchor.
            drawn.push_back(
                {p.shown, ZcGePoint2d(p.center.x + p.width / 2, p.center.y + p.height / 2)});
        return drawn;
    }
    // The value shown after "name=" in a text, up to the next '|'.
    static std::wstring valueOf(const std::wstring& text, const std::wstring& name) {
        const std::size_t from = text.find(name + L"=");
        if (from == std::wstring::npos) return L"<none>";
        const std::size_t start = from + name.size() + 1;
        const std::size_t end = text.find(L'|', start);
        // In "Номер=7|Глубина=5" the value of "Номер" starts at 6 and the bar is at 7, so one
        // character is taken. The last feature has no bar after it and runs to the end of the
        // text.
        return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    }
    ZcDbObjectId siteId, dataId, styleId, sectionId, profileId;
    ZcDbObjectIdArray elements, boreholes;
};

double number(const std::wstring& text) {
    return std::wcstod(text.c_str(), nullptr);
}

// Compares in drawing units; the label's text goes into the failure message to tell which label is
// off.
void expectAt(const Drawn& drawn, const ZcGePoint2d& expected) {
    EXPECT_NEAR(drawn.point.x, expected.x, 1e-6) << drawn.text;
    EXPECT_NEAR(drawn.point.y, expected.y, 1e-6) << drawn.text;
}

// Draws the same style twice, first without and then with the ground profile, so the two sources
// of the mouth elevation are compared on the same boreholes.
TEST_F(SectionLabels, BoreholeLabelsStandAtTheMouthAndShowThePlanPosition) {
    const ZcDbObjectId style = labelStyle(
        80, {L"Название", L"Координата X", L"Координата Y", L"Отметка лотка", L"Глубина"});
    // Without a ground line the mouth is the borehole's own elevation.
    std::vector<Drawn> drawn = generate(Generator::kBorehole, style);
    // The loop below indexes three labels, so a wrong count has to stop the test here.
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double x = 50.0 * i;
        expectAt(drawn[i], at(x + 10, 100));
        EXPECT_EQ(valueOf(drawn[i].text, L"Название"),
                  L"С-" + std::to_wstring(static_cast<int>(x)));
        // The depth is the sum of the layers, 2 + 3.
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Глубина")), 5.0, 1e-3);
    }
    // On the ground line the label moves to the ground's elevation at the
    // station, while the coordinates stay the borehole's own plan position.
    useGroundProfile();
    drawn = generate(Generator::kBorehole, style);
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The fall of 2 over 120 written as station / 60: for x = 100 the station is 110 and the
        // ground 101 - 1.833 = 99.167.
        const double x = 50.0 * i, station = x + 10, ground = 101.0 - station / 60.0;
        expectAt(drawn[i], at(station, ground));
        // The value is read back from printed digits, so the tolerance is wider than for the
        // point.
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Отметка лотка")), ground, 1e-2);
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Координата X")), x, 1e-3);
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Координата Y")), 5.0, 1e-3);
    }
}

TEST_F(SectionLabels, BoreholeDatesShowInTheShortFormAndNothingBefore1970) {
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[0], ZcDb::kForWrite);
        ZcDbDate start, end;
        // setDate takes month, day, year, so this is 5 March 2021, shown day first as 05.03.2021.
        start.setDate(3, 5, 2021);
        // The last day before 1970, the nearest date that has to show as nothing.
        end.setDate(12, 31, 1969);
        borehole->setStartDate(start);
        borehole->setEndDate(end);
    }
    const std::vector<Drawn> drawn = generate(
        Generator::kBorehole, labelStyle(80, {L"Дата начала работ", L"Дата окончание работ"}));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(valueOf(drawn[0].text, L"Дата начала работ"), L"05.03.2021");
    EXPECT_EQ(valueOf(drawn[0].text, L"Дата окончание работ"), L"");
    // shortDateText takes year, month, day, unlike setDate. A date that does not exist gives an
    // empty text: 2021 has no 29 February, 2024 has one, and there is no month 13.
    EXPECT_EQ(Generator::shortDateText(2021, 2, 29), CString());
    EXPECT_EQ(Generator::shortDateText(2024, 2, 29), CString(L"29.02.2024"));
    EXPECT_EQ(Generator::shortDateText(2024, 13, 1), CString());
}

// Gives probes and an aquifer to the first borehole alone, so the label counts also show that
// boreholes without any draw nothing.
TEST_F(SectionLabels, ProbeAndAquiferLabelsStandAtTheirDepthBelowTheMouth) {
    const double depths[] = {1.0, 2.5, 4.0};
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[0], ZcDb::kForWrite);
        // Numbers start at 7 so that a label showing the probe's index, 0 to 2, would fail.
        int n = 7;
        for (double depth : depths) {
            auto* probe = new TqRsGeologyBoreholeProbe();
            EXPECT_EQ(probe->setDepth(depth), Zcad::eOk);
            probe->setNumber(n++);
            borehole->probeAppend(probe);
        }
        // The aquifer has a null id and is known by its depth alone; its date is set afterwards
        // through the borehole's own entry.
        borehole->aquiferAppend(ZcDbObjectId(), 1.5);
        ZcDbDate detected;
        detected.setDate(3, 5, 2021);
        borehole->aquiferAt(0)->setDetectionDate(detected);
    }
    useGroundProfile();
    // The ground at station 10, about 100.833. Depths count from here and not from the borehole's
    // 100, so the first probe stands at 99.833.
    const double z0 = 101.0 - 10.0 / 60.0;
    const std::vector<Drawn> probes = generate(
        Generator::kProbe,
        labelStyle(60, {L"Номер", L"Абсолютная отметка пробы", L"Относительная отметка пробы"}));
    ASSERT_EQ(probes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        expectAt(probes[i], at(10, z0 - depths[i]));
        EXPECT_EQ(valueOf(probes[i].text, L"Номер"), std::to_wstring(7 + i));
        EXPECT_NEAR(number(valueOf(probes[i].text, L"Абсолютная отметка пробы")), z0 - depths[i],
                    1e-2);
        // The relative elevation is measured from the mouth and points down, so a depth of 2.5
        // shows as -2.5.
        EXPECT_NEAR(number(valueOf(probes[i].text, L"Относительная отметка пробы")), -depths[i],
                    1e-2);
    }
    const std::vector<Drawn> aquifers = generate(
        Generator::kAquifer,
        labelStyle(70, {L"Дата определения", L"Глубина горизонта", L"Отметка относительно устья"}));
    ASSERT_EQ(aquifers.size(), 1u);
    expectAt(aquifers[0], at(10, z0 - 1.5));
    EXPECT_EQ(valueOf(aquifers[0].text, L"Дата определения"), L"05.03.2021");
    // The same 1.5 appears twice with different signs: positive as a depth, negative as an
    // elevation relative to the mouth.
    EXPECT_NEAR(number(valueOf(aquifers[0].text, L"Глубина горизонта")), 1.5, 1e-2);
    EXPECT_NEAR(number(valueOf(aquifers[0].text, L"Отметка относительно устья")), -1.5, 1e-2);
}

TEST_F(SectionLabels, LayerLabelsStandAtTheRoofOrTheBottomOfEachLayer) {
    // Layers 2 and 3 thick from 100: roofs 100 and 98, bottoms 98 and 95.
    const ZcDbObjectId upper = labelStyle(90, {L"Номер ИГЭ", L"Описание ИГЭ", L"Мощность ИГЭ"});
    std::vector<Drawn> drawn = generate(Generator::kElementUpper, upper);
    // Two layers in each of three boreholes, borehole by borehole and from the top down.
    ASSERT_EQ(drawn.size(), 6u);
    const double roofs[] = {100, 98}, bottoms[] = {98, 95}, powers[] = {2, 3};
    for (int i = 0; i < 6; ++i) {
        // The remainder is the layer and the quotient the borehole: i = 3 is the second layer of
        // the second borehole, at station 60 with its roof at 98.
        const int layer = i % 2;
        expectAt(drawn[i], at(10 + 50 * (i / 2), roofs[layer]));
        // The number shown is the element's name, which SetUp made "1" and "2".
        EXPECT_EQ(valueOf(drawn[i].text, L"Номер ИГЭ"), std::to_wstring(layer + 1));
        EXPECT_EQ(valueOf(drawn[i].text, L"Описание ИГЭ"), L"Слой " + std::to_wstring(layer + 1));
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Мощность ИГЭ")), powers[layer], 1e-2);
    }
    drawn = generate(
        Generator::kElementBottom,
        labelStyle(90, {L"Абсолютная отметка подошвы ИГЭ", L"Относительная отметка коровли ИГЭ"}));
    ASSERT_EQ(drawn.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int layer = i % 2;
        expectAt(drawn[i], at(10 + 50 * (i / 2), bottoms[layer]));
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Абсолютная отметка подошвы ИГЭ")),
                    bottoms[layer], 1e-2);
        // These labels stand at the bottom yet show the roof, 0 and -2 relative to the mouth, so
        // the values do not depend on where the label is anchored.
        EXPECT_NEAR(number(valueOf(drawn[i].text, L"Относительная отметка коровли ИГЭ")),
                    roofs[layer] - 100, 1e-2);
    }
}

TEST_F(SectionLabels, ALayerWhoseElementIsGoneShowsNoElementRatherThanThePreviousOne) {
    {
        auto* gone = new TqDbGeologyElement();
        gone->setName(L"9");
        const ZcDbObjectId goneId = tqtest::addToModelSpace(db(), gone);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholes[0], ZcDb::kForWrite);
        // A third layer under the other two, so its roof is at 100 - 2 - 3 = 95.
        borehole->elementAppend(goneId, 1.0);
        // The erase comes after the append: the borehole's layer keeps an id that no longer opens,
        // while its thickness remains.
        ZcDbObjectPointer<TqDbGeologyElement>(goneId, ZcDb::kForWrite)->erase();
    }
    const std::vector<Drawn> drawn =
        generate(Generator::kElementUpper, labelStyle(90, {L"Номер ИГЭ", L"Описание ИГЭ"}));
    // Three layers in the first borehole and two in each of the others; the layer without an
    // element still gets its label.
    ASSERT_EQ(drawn.size(), 7u);
    // The layer drawn just before the broken one shows "2", the value that would reappear in the
    // next label if it were carried over.
    EXPECT_EQ(valueOf(drawn[1].text, L"Номер ИГЭ"), L"2");
    expectAt(drawn[2], at(10, 95));
    EXPECT_EQ(valueOf(drawn[2].text, L"Номер ИГЭ"), L"");
    EXPECT_EQ(valueOf(drawn[2].text, L"Описание ИГЭ"), L"");
}

TEST_F(SectionLabels, ColumnLabelsSitInTheElementColumnsBesideTheBorehole) {
    // The view's horizontal scale is 2: the left and right columns are 6
    // wide, the consistency column 2.
    struct Case {
        const char* name;
        Generator::GeneratorType kind;
        // The width given to the column under test; the opposite column stays at 3.
        double width;
        // columnShown applies to the column under test, and the opposite one stays visible. The
        // consistency column matters because it pushes the element columns outwards.
        bool consistencyShown, columnShown;
        double dx;  // from the borehole; NaN: no labels
    };
    // NaN compares unequal to everything, itself included, so the loop asks std::isnan.
    const double none = std::nan("");
    // A column 6 wide that starts at the borehole has its middle 3 away. A shown consistency
    // column, 2 wide, moves it out by half that width, to 4. Left offsets are negative. A width of
    // zero or below, or a hidden column, gives no labels.
    const Case cases[] = {
        {"left, consistency hidden", Generator::kElementLeft, 3.0, false, true, -3.0},
        {"left, consistency shown", Generator::kElementLeft, 3.0, true, true, -4.0},
        {"right, consistency shown", Generator::kElementRight, 3.0, true, true, 4.0},
        {"right, consistency hidden", Generator::kElementRight, 3.0, false, true, 3.0},
        {"left width 0", Generator::kElementLeft, 0.0, false, true, none},
        {"left width -1e20", Generator::kElementLeft, -1e20, false, true, none},
        {"right column hidden", Generator::kElementRight, 3.0, false, false, none},
        {"left column hidden", Generator::kElementLeft, 3.0, true, false, none},
    };
    const ZcDbObjectId style = labelStyle(90, {L"Номер ИГЭ"});
    for (const Case& c : cases) {
        {
            // The display style getters take a draw, and this one serves them alone; generate()
            // records into its own. The block also closes the section style before the generator
            // needs it.
            tqheadless::RecordingWorldDraw draw;
            ZcDbObjectPointer<TqDbGeologySectionStyle> sectionStyle(styleId, ZcDb::kForWrite);
            // The opposite column keeps a usable width, so a generator reading the wrong side
            // would still draw in the cases that expect nothing.
            sectionStyle->setLeftElementColumnWidth(c.kind == Generator::kElementLeft ? c.width
                                                                                      : 3.0);
            sectionStyle->setRightElementColumnWidth(c.kind == Generator::kElementRight ? c.width
                                                                                        : 3.0);
            sectionStyle->setConsistencyColumnWidth(1.0);
            sectionStyle->displayBoreholeConsistencyElementColumn(&draw)->setVisible(
                c.consistencyShown);
            sectionStyle->displayBoreholeLeftElementColumn(&draw)->setVisible(
                c.kind == Generator::kElementLeft ? c.columnShown : true);
            sectionStyle->displayBoreholeRightElementColumn(&draw)->setVisible(
                c.kind == Generator::kElementRight ? c.columnShown : true);
        }
        const std::vector<Drawn> drawn = generate(c.kind, style);
        if (std::isnan(c.dx)) {
            EXPECT_TRUE(drawn.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(drawn.size(), 6u) << c.name;
        // The first borehole's layers: middles at 99 and 96.5.
        expectAt(drawn[0], ZcGePoint2d(at(10, 0).x + c.dx, at(0, 99).y));
        // The offset is in drawing units, so it is added after the station has been converted. The
        // heights are the middles of 100 to 98 and of 98 to 95.
        expectAt(drawn[1], ZcGePoint2d(at(10, 0).x + c.dx, at(0, 96.5).y));
    }
}

TEST_F(SectionLabels, AKindBeyondTheTableOrAStyleThatIsHiddenOrGoneDrawsNothing) {
    // The cast makes a kind that has no generator; nothing is drawn even though the style is a
    // good one.
    EXPECT_TRUE(
        generate(static_cast<Generator::GeneratorType>(7), labelStyle(80, {L"Название"})).empty());
    // The label style exists but its visibility is off; the next line passes a null id instead.
    EXPECT_TRUE(generate(Generator::kBorehole, labelStyle(80, {L"Название"}, false)).empty());
    EXPECT_TRUE(generate(Generator::kBorehole, ZcDbObjectId()).empty());
    // A section style that does not open: no column labels, roofs as ever.
    {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
        section->setStyleId(ZcDbObjectId());
    }
    const ZcDbObjectId style = labelStyle(90, {L"Номер ИГЭ"});
    // Column labels need widths from the section style, so without one there is nothing to place.
    // Roof labels take their points from the boreholes' layers and still come out, six in all.
    EXPECT_TRUE(generate(Generator::kElementLeft, style).empty());
    EXPECT_EQ(generate(Generator::kElementUpper, style).size(), 6u);
}

// Calls the generator's layout callbacks directly. They take their input from the static
// layout_data, so the test sets that up by hand.
TEST_F(SectionLabels, TheLocationCallbackAnswersOnlyWhileASectionIsSet) {
    // layout_data is shared by all generators, so it is saved here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test before the restore.
    Generator::LayoutData saved = Generator::layout_data;
    Generator::layout_data.section = nullptr;
    ZcGePoint2d point(3, 4);
    // With no section set the callbacks answer 0, meaning that they supply nothing.
    EXPECT_EQ(Generator::layout_FeatureGetLocation(91, point, nullptr), 0);
    COleVariant value;
    EXPECT_EQ(Generator::layout_FeatureGetValue(L"Название", value, nullptr), 0);
    // Stays open to the end of the test because layout_data holds a bare pointer to the section.
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
    Generator::layout_data.section = section.object();
    // Location 91 has no point of its own: the point passed stays.
    EXPECT_EQ(Generator::layout_FeatureGetLocation(91, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(3, 4));
    // A point at -1e20 stands for "no point": since location 91 supplies none either, the callback
    // answers 0.
    ZcGePoint2d none(-1e20, -1e20);
    EXPECT_EQ(Generator::layout_FeatureGetLocation(91, none, nullptr), 0);
    Generator::layout_data.probeLocation = ZcGePoint2d(7, 8);
    // Location 60 is taken from probeLocation, whatever point was passed in.
    EXPECT_EQ(Generator::layout_FeatureGetLocation(60, point, nullptr), 1);
    EXPECT_EQ(point, ZcGePoint2d(7, 8));
    ZcGeVector2d direction(0.5, 0.5);
    // The callback answers 1 and leaves the direction as it was passed.
    EXPECT_EQ(Generator::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d(0.5, 0.5));
    Generator::layout_data = saved;
}

TEST_F(SectionLabels, TheGeneratorFilesItsKindAndStyleAndRefusesANewerVersion) {
    const ZcDbObjectId style = labelStyle(80, {L"Название"});
    Generator written;
    written.setGeneratorType(Generator::kElementRight, style);
    // This filer notes the type of each item written, which pins the layout of the record; the
    // round trip below checks the values.
    ZcDbRecordingFiler recorded;
    ASSERT_EQ(written.dwgOutFields(&recorded), Zcad::eOk);
    // The version, the kind in one byte and the style.
    EXPECT_EQ(recorded.itemNames(), L"Int32 Int8 HardPointerId");
    ZcDbDwgFiler stream;
    ASSERT_EQ(written.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    Generator read;
    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(read.generatorType(), Generator::kElementRight);
    EXPECT_EQ(read.labelStyle(), style);

    // A record with version 2 and a null style. Had the refusal come after the fields were read,
    // the style in the reader would have been lost.
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.writeUInt8(3);
    newer.writeHardPointerId(ZcDbObjectId());
    newer.rewind();
    // The reader still holds the kind and style from the earlier read, so a refused record must
    // leave the object as it was.
    EXPECT_EQ(read.dwgInFields(&newer), static_cast<Zcad::ErrorStatus>(301));
    EXPECT_EQ(read.generatorType(), Generator::kElementRight);
    EXPECT_EQ(read.labelStyle(), style);
}

using Label = TqRsGeologySectionLabel;
using LabelSet = TqRsGeologySectionLabelSet;

// Makes a label on the heap with no owner. It is meant to be handed to a label set, which then
// owns it. The point is (station, elevation), and a null style will do where nothing is drawn.
Label* placed(const ZcGePoint2d& stationElevation, const ZcDbObjectId& style, bool visible = true) {
    auto* label = new Label();
    label->setStyleId(style);
    label->setVisibility(visible);
    label->setPositionSE(stationElevation);
    return label;
}

// Adds labels that stand in the section's own label set, drawn by that set and not by a generator.
struct PlacedLabels : SectionLabels {
    // Appends in the order given, so a label's place in the braces is its index in the set. The
    // section is closed on return, ready to be reopened.
    void place(std::initializer_list<Label*> labels) {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
        for (Label* label : labels) section->labelSet().labelAppend(label);
    }
    // What the section's label set draws in the view.
    void drawPlaced(tqheadless::RecordingWorldDraw& draw) {
        // The draw comes in by reference because ASSERT_EQ can be used only in functions that
        // return void.
        PlainView view;
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Zcad::eOk);
        section->labelSet().drawAll(&draw, section.object(), &view, nullptr);
    }
};

TEST_F(PlacedLabels, LabelsInsideTheViewDrawWithTheComplementOfTheirIndexAsMarker) {
    const ZcDbObjectId style = labelStyle(90, {L"Номер ИГЭ"});
    // The middle label, at station 300, lies beyond the view's 200.
    place({placed({10, 100}, style), placed({300, 100}, style), placed({60, 50}, style)});
    tqheadless::RecordingWorldDraw draw;
    drawPlaced(draw);
    const std::vector<Drawn> drawn = drawnOf(draw);
    ASSERT_EQ(drawn.size(), 2u);
    expectAt(drawn[0], at(10, 100));
    expectAt(drawn[1], at(60, 50));
    // The marker is ~index: 0 gives -1, 1 gives -2 and 2 gives -3. The skipped label keeps its
    // index, so the third one still has -3 and not -2.
    EXPECT_EQ(draw.withMarker(-1).size(), 1u);
    EXPECT_TRUE(draw.withMarker(-2).empty());
    EXPECT_EQ(draw.withMarker(-3).size(), 1u);
}

TEST_F(PlacedLabels, AnInvisibleLabelOrOneWhoseStyleIsGoneIsPassedOver) {
    const ZcDbObjectId style = labelStyle(90, {L"Номер ИГЭ"});
    // The style is erased right after it is made, which leaves an id that is not null but no
    // longer opens.
    ZcDbObjectId gone = labelStyle(90, {L"Номер ИГЭ"});
    ZcDbObjectPointer<TqDbLabelStyle>(gone, ZcDb::kForWrite)->erase();
    // Three ways to be passed over surround one good label: an invisible label with an erased
    // style, a visible one with an erased style, and a visible one whose style is hidden.
    place({placed({10, 100}, gone, false), placed({20, 100}, gone), placed({30, 100}, style),
           placed({40, 100}, labelStyle(90, {L"Номер ИГЭ"}, false))});
    tqheadless::RecordingWorldDraw draw;
    drawPlaced(draw);
    const std::vector<Drawn> drawn = drawnOf(draw);
    ASSERT_EQ(drawn.size(), 1u);
    expectAt(drawn[0], at(30, 100));
    // The good label has index 2, so its marker is ~2 = -3 although it is the first one drawn.
    EXPECT_EQ(draw.withMarker(-3).size(), 1u);
}

TEST_F(PlacedLabels, ThePlacedLabelNamesTheElementAtItsStationAndElevation) {
    useGroundProfile();
    {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
        // The analysis and then the polygons must succeed before a point can be looked up, so a
        // failure stops the test here.
        ASSERT_TRUE(section->analysis(true));
        ASSERT_TRUE(section->createPolygon());
        // The first layer lies between 100 and 98 at station 60, the
        // second between 98 and 95.
        EXPECT_EQ(section->getElementByPoint({60, 99}), elements[0]);
        EXPECT_EQ(section->getElementByPoint({60, 96.5}), elements[1]);
        // Elevation 150 is above the ground, where no layer lies, and the lookup gives a null id.
        EXPECT_TRUE(section->getElementByPoint({60, 150}).isNull());
    }
    const ZcDbObjectId style =
        labelStyle(90, {L"Номер ИГЭ", L"Описание ИГЭ", L"Мощность ИГЭ",
                        L"Абсолютная отметка коровли ИГЭ", L"Абсолютная отметка подошвы ИГЭ"});
    Label* leader = placed({60, 96.5}, style);
    // The second point is at elevation 120, above the ground, yet the label is expected to name
    // element 2: the element is looked up at the first point.
    leader->setPositionSEoffset({70, 120});
    // The order fixes the indices used below: 0 in the first layer, 1 the leader, 2 above the
    // ground.
    place({placed({60, 99}, style), leader, placed({60, 150}, style)});
    tqheadless::RecordingWorldDraw draw;
    drawPlaced(draw);
    const std::vector<Drawn> drawn = drawnOf(draw);
    ASSERT_EQ(drawn.size(), 3u);
    expectAt(drawn[0], at(60, 99));
    EXPECT_EQ(valueOf(drawn[0].text, L"Номер ИГЭ"), L"1");
    EXPECT_EQ(valueOf(drawn[1].text, L"Номер ИГЭ"), L"2");
    EXPECT_EQ(valueOf(drawn[1].text, L"Описание ИГЭ"), L"Слой 2");
    // At the borehole's station the stratum runs as the borehole's layer.
    EXPECT_NEAR(number(valueOf(drawn[1].text, L"Абсолютная отметка коровли ИГЭ")), 98.0, 1e-2);
    EXPECT_NEAR(number(valueOf(drawn[1].text, L"Абсолютная отметка подошвы ИГЭ")), 95.0, 1e-2);
    // Roof minus bottom, 98 - 95.
    EXPECT_NEAR(number(valueOf(drawn[1].text, L"Мощность ИГЭ")), 3.0, 1e-2);
    EXPECT_NEAR(number(valueOf(drawn[0].text, L"Мощность ИГЭ")), 2.0, 1e-2);
    // Above the ground there is no element: no number is given.
    EXPECT_NE(valueOf(drawn[2].text, L"Номер ИГЭ"), L"1");
    EXPECT_NE(valueOf(drawn[2].text, L"Номер ИГЭ"), L"2");
    // The leader location is the second point, in the view.
    ZcGePoint2d point;
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
    PlainView view;
    // layout_data is static and is filled by hand here, as the callbacks are called outside a
    // drawing run.
    LabelSet::layout_data.view = &view;
    LabelSet::layout_data.label = section->labelSet().labelAt(1);
    EXPECT_EQ(LabelSet::layout_FeatureGetLocation(91, point, nullptr), 1);
    // The stored offset is in station and elevation and comes back through the view as (1070,
    // 740).
    EXPECT_EQ(point, at(70, 120));
    LabelSet::layout_data.section = section.object();
    COleVariant value;
    // A marker text that shows whether the callback writes to the value.
    value = CString(L"как было");
    LabelSet::layout_data.label = section->labelSet().labelAt(2);
    // For the label above the ground the callback answers 1 but leaves the value as it was passed.
    EXPECT_EQ(LabelSet::layout_FeatureGetValue(L"Номер ИГЭ", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"как было"));
    ZcGeVector2d direction;
    // This callback sets the direction itself, to the x axis, where the generator's keeps the one
    // it is given.
    EXPECT_EQ(LabelSet::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d(1, 0));
    // The static data points at the local view and at the open section, so it is emptied before
    // they go out of scope.
    LabelSet::layout_data = LabelSet::LayoutData();
}

// Gives the borehole entry point two styles that show different features, so the text drawn tells
// which one was used.
TEST_F(PlacedLabels, TheEntryPointsRunTheGeneratorsAndBoreholesTakeTheSectionStylesLabels) {
    const ZcDbObjectId fromStyle = labelStyle(80, {L"Название"});
    const ZcDbObjectId passed = labelStyle(80, {L"Глубина"});
    ZcDbObjectPointer<TqDbGeologySectionStyle>(styleId, ZcDb::kForWrite)
        ->setBoreholeLabelStyle(fromStyle);
    PlainView view;
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
    const LabelSet& set = section->labelSet();
    tqheadless::RecordingWorldDraw boreholeDraw;
    // The style passed here is not used: the labels show the name from the section style and lack
    // the depth.
    set.drawGeneratorSectionBorehole(&boreholeDraw, section.object(), &view, passed);
    std::vector<Drawn> drawn = drawnOf(boreholeDraw);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(valueOf(drawn[0].text, L"Название"), L"С-0");
    EXPECT_EQ(valueOf(drawn[0].text, L"Глубина"), L"<none>");

    // A fresh draw for each entry point keeps the label counts from adding up.
    tqheadless::RecordingWorldDraw rightDraw;
    set.drawGeneratorSectionElement(&rightDraw, section.object(), &view,
                                    labelStyle(90, {L"Номер ИГЭ"}), Generator::kElementRight);
    drawn = drawnOf(rightDraw);
    ASSERT_EQ(drawn.size(), 6u);
    // The section style's widths are left as created, so the check covers the side of the borehole
    // and no exact offset.
    EXPECT_GT(drawn[0].point.x, at(10, 0).x);

    tqheadless::RecordingWorldDraw bottomDraw;
    set.drawGeneratorSectionElementBottom(&bottomDraw, section.object(), &view,
                                          labelStyle(90, {L"Номер ИГЭ"}));
    drawn = drawnOf(bottomDraw);
    ASSERT_EQ(drawn.size(), 6u);
    // The second label belongs to the first borehole's lower layer, whose bottom is at 95.
    expectAt(drawn[1], at(10, 95));
}

// The label style is set on the section style first, and then the section is cut off from it. The
// style passed in does not stand in for the missing one.
TEST_F(PlacedLabels, WithoutTheSectionStyleNoBoreholeLabelIsDrawn) {
    ZcDbObjectPointer<TqDbGeologySectionStyle>(styleId, ZcDb::kForWrite)
        ->setBoreholeLabelStyle(labelStyle(80, {L"Название"}));
    // The temporary closes the section at the end of the statement, which lets it be opened for
    // read below.
    ZcDbObjectPointer<TqDbGeologySection>(sectionId, ZcDb::kForWrite)->setStyleId(ZcDbObjectId());
    PlainView view;
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
    tqheadless::RecordingWorldDraw draw;
    section->labelSet().drawGeneratorSectionBorehole(&draw, section.object(), &view,
                                                     labelStyle(80, {L"Название"}));
    EXPECT_TRUE(drawnOf(draw).empty());
}

TEST(GeologySectionLabel, OnlyThePointLabelTypeIsKept) {
    Label label;
    EXPECT_EQ(label.type(), TqGo::kSectionViewLabelPoint);
    // A value other than the point type is ignored without an error, and the type stays as it was.
    label.setType(static_cast<TqGo::StyleType>(5));
    EXPECT_EQ(label.type(), TqGo::kSectionViewLabelPoint);
    label.setType(TqGo::kSectionViewLabelPoint);
    EXPECT_EQ(label.type(), TqGo::kSectionViewLabelPoint);
}

TEST(GeologySectionLabel, TheLabelFilesItsLabelPartThenItsTypeAndPoints) {
    Label written;
    written.setPositionSE({12.5, 98.25});
    written.setPositionSEoffset({20, 110});
    written.setIsFlip(true);
    ZcDbRecordingFiler base, recorded;
    // The qualified call files the base part alone. Expecting those items first means the test
    // need not list them and follows a change in TqRsLabel.
    written.TqRsLabel::dwgOutFields(&base);
    ASSERT_EQ(written.dwgOutFields(&recorded), Zcad::eOk);
    EXPECT_EQ(recorded.itemNames(), base.itemNames() + L" Int32 Int8 Point2d Point2d");
    ZcDbDwgFiler stream;
    ASSERT_EQ(written.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    Label read;
    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(read.positionSE(), ZcGePoint2d(12.5, 98.25));
    EXPECT_EQ(read.positionSEoffset(), ZcGePoint2d(20, 110));
    EXPECT_TRUE(read.isFlip());
    EXPECT_EQ(read.type(), TqGo::kSectionViewLabelPoint);
}

// The labels have null styles because nothing is drawn here.
TEST_F(PlacedLabels, TheSetOwnsItsLabelsAndACopyStartsEmpty) {
    place({placed({1, 1}, ZcDbObjectId()), placed({2, 2}, ZcDbObjectId()),
           placed({3, 3}, ZcDbObjectId())});
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
    LabelSet& set = section->labelSet();
    ASSERT_EQ(set.labelCount(), 3);
    // Appending makes the section the owner of the label.
    EXPECT_EQ(set.labelAt(0)->ownerDbObject(), section.object());
    const Label* third = set.labelAt(2);
    // With three labels, 3 is one past the end and -1 lies before the start; both calls change
    // nothing.
    set.labelRemoveAt(3);
    set.labelRemoveAt(-1);
    ASSERT_EQ(set.labelCount(), 3);
    EXPECT_EQ(set.labelAt(2), third);
    EXPECT_EQ(third->positionSE(), ZcGePoint2d(3, 3));
    // The set owns its labels, so a copy sharing them would leave two owners. The copy takes over
    // the owning section but no labels.
    const LabelSet copy(set);
    EXPECT_EQ(copy.labelCount(), 0);
    EXPECT_EQ(copy.ownerDbObject(), section.object());
    set.labelRemoveAt(1);
    ASSERT_EQ(set.labelCount(), 2);
    // Removing index 1 closes the gap: the label from index 2 is now at 1.
    EXPECT_EQ(set.labelAt(1)->positionSE(), ZcGePoint2d(3, 3));
}

TEST_F(PlacedLabels, ReadingReplacesTheLabelsAndANewerVersionKeepsThem) {
    // A set on its own, outside any section, so the stream comes from labels that have no section
    // as owner.
    LabelSet written;
    written.labelAppend(placed({1, 1}, ZcDbObjectId()));
    written.labelAppend(placed({2, 2}, ZcDbObjectId()));
    ZcDbDwgFiler stream;
    ASSERT_EQ(written.dwgOutFields(&stream), Zcad::eOk);
    // Five labels against the two in the stream, so a read that added to the old ones or left some
    // behind would show in the count.
    place({placed({5, 5}, ZcDbObjectId()), placed({6, 6}, ZcDbObjectId()),
           placed({7, 7}, ZcDbObjectId()), placed({8, 8}, ZcDbObjectId()),
           placed({9, 9}, ZcDbObjectId())});
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
    LabelSet& set = section->labelSet();
    ASSERT_EQ(set.labelCount(), 5);

    ZcDbDwgFiler newer;
    // A record with version 2 and a count of 0. Were it accepted, or the old labels dropped before
    // the version is checked, the set would end up empty.
    newer.writeUInt32(2);
    newer.writeInt32(0);
    newer.rewind();
    EXPECT_EQ(set.dwgInFields(&newer), static_cast<Zcad::ErrorStatus>(301));
    EXPECT_EQ(set.labelCount(), 5);

    stream.rewind();
    ASSERT_EQ(set.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(set.labelCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(set.labelAt(i)->positionSE(), ZcGePoint2d(i + 1, i + 1));
        // Labels that were read belong to the section holding the set, although the set that wrote
        // them had none.
        EXPECT_EQ(set.labelAt(i)->ownerDbObject(), section.object());
    }
}

}  // namespace gsgtest
