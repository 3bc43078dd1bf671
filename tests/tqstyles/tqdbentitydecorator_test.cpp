/*
 * Checks a wrapper that answers questions about a drawing entity: its kind, names, lengths, areas,
 * position and layer. The decorator is made from an entity pointer, from an object id or from
 * nothing, and picks the kind by the entity's exact class. A question that does not apply gets a
 * fixed no-value answer, such as -1e20 for a measure, instead of an error. The static functions
 * for names, kind lists and selection filters are tried first without a drawing; the entity tests
 * then run with the drawing fixture.
 */
#include "tqstyles/tqdbentitydecorator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbpoint.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbregion.h"
#include "zrx/db/zdbresbuf.h"

namespace {

// Used for the circle's circumference: radius 5 gives 2 · 5 · pi, which is 10 pi.
constexpr double kPiEntitydecorator = std::numbers::pi;
using P2 = ZcGePoint2d;
using P3 = ZcGePoint3d;
using EntityDecorator = tqstylestest::Drawing;

// A block reference of another class: not a block reference by exact class.
class DerivedInsert : public ZcDbBlockReference {
public:
    // The descriptor is made at the first call and kept in a function static, so later calls
    // compare against the same class object.
    static ZcRxClass* cls() {
        static ZcRxClass* c =
            newZcRxClass(L"TestDerivedInsert", L"AcDbBlockReference", 0, 0, 0, nullptr, L"", L"");
        return c;
    }
    // Answering its own descriptor is what makes an exact class comparison fail, although the C++
    // type still derives from the block reference.
    ZcRxClass* isA() const override { return cls(); }
};

TEST(EntityDecoratorNames, CodesNamesAndLocalisation) {
    struct Case {
        int code;
        const wchar_t* dxf;
        const wchar_t* name;
        // The localisation number: 0 for point-like, 1 for linear, 2 for areal and -1 where the
        // code has no kind.
        int kind;
    };
    const Case cases[] = {{100, L"POINT", L"Точка", 0},
                          {101, L"INSERT", L"Вставка блока", 0},
                          {205, L"LWPOLYLINE", L"Полилиния", 1},
                          {206, L"POLYLINE", L"3D полилиния", 1},
                          {300, L"HATCH", L"Штриховка", 2},
                          {401, L"TQDBREDPOINT", L"Опорная точка", 0},
                          {503, L"TQDB3DPOLYLINE", L"Геолиния", 1},
                          {509, L"TQDBALIGNMENT", L"Трасса", 1},
                          {600, L"TQDBBUILDING", L"Здание", 2},
                          {-1, L"", L"<НЕТ ЗНАЧЕНИЯ>", -1},
                          {302, L"", L"<НЕТ ЗНАЧЕНИЯ>", -1}};
    // The last two rows are codes without a kind. Both -1 and the unlisted 302 must give an empty
    // DXF name and the same text for a missing value.
    for (const Case& c : cases) {
        const auto type = static_cast<TqSt::EntityType>(c.code);
        EXPECT_EQ(TqDbEntityDecorator::entityTypeDxfName(type), CString(c.dxf)) << c.code;
        EXPECT_EQ(TqDbEntityDecorator::entityTypeString(type), CString(c.name)) << c.code;
        EXPECT_EQ(TqDbEntityDecorator::entityLocalizationType(type), c.kind) << c.code;
    }
    // 3 lies between valid numbers yet has no name, so it must be treated like -1 and not like its
    // neighbours.
    const std::pair<int, const wchar_t*> kinds[] = {{0, L"Точечный"},   {1, L"Линейный"},
                                                    {2, L"Площадной"},  {4, L"Любой"},
                                                    {3, L"Неизвестно"}, {-1, L"Неизвестно"}};
    for (const auto& [kind, text] : kinds)
        EXPECT_EQ(TqDbEntityDecorator::entityLocalizationTypeString(
                      static_cast<TqSt::EntityLocalizatonType>(kind)),
                  CString(text));
}

std::vector<int> typesOf(int kind) {
    ZcArray<TqSt::EntityType> types;
    // The array starts with an entry of its own. The areal list comes back without 100, which
    // shows that the function replaces the contents instead of adding to them.
    types.append(TqSt::kEntityTypePoint);
    TqDbEntityDecorator::entityLocalizationGetTypeArray(
        static_cast<TqSt::EntityLocalizatonType>(kind), types);
    return std::vector<int>(types.asArrayPtr(), types.asArrayPtr() + types.length());
}

TEST(EntityDecoratorNames, KindListsOfTheLocalisations) {
    const std::vector<int> linear = typesOf(1);
    ASSERT_GE(linear.size(), 2u);
    EXPECT_EQ(linear[linear.size() - 2], 509);
    EXPECT_EQ(linear.back(), 600);
    EXPECT_EQ(typesOf(0), (std::vector<int>{100, 101, 400, 401}));
    EXPECT_EQ(typesOf(2), (std::vector<int>{300, 301, 600}));
    EXPECT_EQ(typesOf(4).size(), 24u);
    // An unknown localisation still yields 600, which also closes the linear and areal lists.
    EXPECT_EQ(typesOf(7), (std::vector<int>{600}));
}

// Reads the string member of each item without looking at its type, so it suits only chains whose
// items all hold strings, as the codes -4, 0 and 8 here do.
std::vector<std::pair<int, std::wstring>> chain(const resbuf* rb) {
    std::vector<std::pair<int, std::wstring>> items;
    for (; rb; rb = rb->rbnext) items.emplace_back(rb->restype, rb->resval.rstring);
    return items;
}

TEST(EntityDecoratorNames, SelectionFilterOfKindsAndLayers) {
    ZcArray<TqSt::EntityType> types;
    // With no kinds there is nothing to select by, and the answer is a null pointer rather than an
    // empty filter.
    EXPECT_EQ(TqDbEntityDecorator::entityTypeResbuf(types), nullptr);
    types.append(TqSt::kEntityTypePolyline);
    types.append(TqSt::kEntityTypeTq3dPolyline);
    ZcArray<CString> layers;
    layers.append(L"A");
    layers.append(L"B");
    resbuf* filter = TqDbEntityDecorator::entityTypeResbuf(types, &layers);
    // Kinds form one OR group and layers another, with an AND around both: an entity must be of a
    // listed kind and lie on a listed layer.
    const std::vector<std::pair<int, std::wstring>> expected = {
        {-4, L"<AND"}, {-4, L"<OR"}, {0, L"LWPOLYLINE"}, {0, L"TQDB3DPOLYLINE"}, {-4, L"OR>"},
        {-4, L"<OR"},  {8, L"A"},    {8, L"B"},          {-4, L"OR>"},           {-4, L"AND>"}};
    EXPECT_EQ(chain(filter), expected);
    // The caller owns the returned chain and has to release it; chain() has copied the texts by
    // then.
    zcutRelRb(filter);
    // Without layers the outer AND is not needed, so four items remain: the opening OR, two kinds
    // and the closing OR.
    filter = TqDbEntityDecorator::entityTypeResbuf(types);
    EXPECT_EQ(chain(filter).size(), 4u);
    zcutRelRb(filter);
    // Wildcards in a layer name select only that layer.
    ZcArray<CString> wild;
    wild.append(L"A*");
    wild.append(L"[x],y#");
    filter = TqDbEntityDecorator::entityTypeResbuf(types, &wild);
    const auto items = chain(filter);
    zcutRelRb(filter);
    // The count guards the indexing below. Five items precede the second OR group's opening at
    // index 5, so the layer names stand at 6 and 7.
    ASSERT_EQ(items.size(), 10u);
    // Each wildcard character gets a backquote before it, so the star is matched as a plain
    // character.
    EXPECT_EQ(items[6].second, L"A`*");
    EXPECT_EQ(items[7].second, L"`[x]`,y`#");
}

TEST_F(EntityDecorator, PolylineMeasures) {
    // The same 10 by 10 square closed and open: closing adds the fourth segment and brings the
    // length from 30 to 40, while the vertices stay four.
    for (bool closed : {true, false}) {
        ZcDbPolyline pl;
        pl.addVertexAt(0, P2(0, 0));
        pl.addVertexAt(1, P2(10, 0));
        pl.addVertexAt(2, P2(10, 10));
        pl.addVertexAt(3, P2(0, 10));
        pl.setClosed(closed);
        TqDbEntityDecorator d(&pl);
        EXPECT_EQ(d.entityType(), TqSt::kEntityTypePolyline);
        EXPECT_EQ(d.segmentCount(), closed ? 4 : 3);
        EXPECT_EQ(d.vertexCount(), 4);
        EXPECT_EQ(d.isClosedString(), CString(closed ? L"Да" : L"Нет"));
        // A polyline reports its size as length; perimeter answers -1e20, the no-value measure.
        EXPECT_EQ(d.perimeter(), -1e20);
        EXPECT_NEAR(d.length(), closed ? 40 : 30, 1e-9);
        if (closed) EXPECT_NEAR(d.area(), 100, 1e-9);
        EXPECT_EQ(d.startPosition(), P3(0, 0, 0));
        EXPECT_NEAR(d.startDirection(), 0, 1e-12);
    }
    ZcDbCircle circle(P3(0, 0, 0), ZcGeVector3d::kZAxis, 5);
    TqDbEntityDecorator c(&circle);
    EXPECT_EQ(c.entityType(), TqSt::kEntityTypeCircle);
    EXPECT_EQ(c.segmentCount(), 0);
    EXPECT_EQ(c.vertexCount(), 0);
    EXPECT_EQ(c.perimeter(), -1e20);
    EXPECT_NEAR(c.length3d(), 10 * kPiEntitydecorator, 1e-9);
    // A non-curve afterwards leaves no curve view.
    ZcDbPoint point(P3(1, 2, 3));
    // The decorator is reused for another entity. The circle's curve data must not survive, or
    // length would still give its circumference.
    c = &point;
    EXPECT_EQ(c.entityType(), TqSt::kEntityTypePoint);
    EXPECT_EQ(c.length(), -1e20);
    EXPECT_EQ(c.position(), P3(1, 2, 3));
    // The no-value answer for counts is the smallest 32-bit integer, where a circle, which is a
    // curve, answered 0.
    EXPECT_EQ(c.vertexCount(), static_cast<int>(0x80000000u));
}

TEST_F(EntityDecorator, ExactClassesAndTheSystemsOwnKinds) {
    DerivedInsert derived;
    EXPECT_EQ(TqDbEntityDecorator::entityType(&derived), TqSt::kEntityTypeNone);
    TqDbEntityDecorator d(&derived);
    EXPECT_EQ(d.position(), P3(0, 0, 0));
    ZcDbBlockReference insert;
    EXPECT_EQ(TqDbEntityDecorator::entityType(&insert), TqSt::kEntityTypeBlockReference);
    TqDbLine planLine(P3(0, 0, 0), P3(3, 4, 0));
    EXPECT_EQ(TqDbEntityDecorator::entityType(&planLine), TqSt::kEntityTypeTqLine);
    // The cast gives the null pointer a type, so that the overload taking an entity is the one
    // called.
    EXPECT_EQ(TqDbEntityDecorator::entityType(static_cast<const ZcDbEntity*>(nullptr)),
              TqSt::kEntityTypeNone);
}

TEST_F(EntityDecorator, AnIdentifierOpensAndAnErasedOneAnswersNothing) {
    auto* line = new ZcDbLine(P3(0, 0, 0), P3(10, 0, 0));
    const ZcDbObjectId id = addEntity(line);
    {
        // The decorator opens the entity by its id. The inner scope ends its life before the line
        // is opened for write and erased below.
        TqDbEntityDecorator d(id);
        EXPECT_EQ(d.entityType(), TqSt::kEntityTypeLine);
        EXPECT_NE(d.handleValue(), 0u);
        ZCHAR* layer = d.layer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(std::wstring(layer), L"0");
        // layer() returns a string the caller has to free, while layerName() returns a CString
        // that cleans up after itself.
        zcutDelString(layer);
        EXPECT_EQ(d.layerName(), CString(L"0"));
        EXPECT_EQ(TqDbEntityDecorator::entityTypeString(id), CString(L"Отрезок"));
    }
    {
        ZcDbObjectPointer<ZcDbLine> open(id, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        open->erase();
    }
    TqDbEntityDecorator gone(id);
    EXPECT_EQ(gone.entityType(), TqSt::kEntityTypeNone);
    // The missing handle is the smallest 32-bit integer sign-extended to 64 bits, hence the
    // leading ones.
    EXPECT_EQ(gone.handleValue(), 0xFFFFFFFF80000000ull);
    EXPECT_EQ(gone.layer(), nullptr);
    EXPECT_EQ(gone.layerId(), ZcDbObjectId());
    EXPECT_EQ(gone.position(), P3(0, 0, 0));
    EXPECT_EQ(gone.entityTypeString(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
}

TEST_F(EntityDecorator, SurveyPointDataComesOnlyFromASurveyPoint) {
    TqDbPoint point;
    point.SetDescNumber(17);
    point.SetDescElevation(123.45);
    point.SetName(L"Рп-3");
    point.SetDescText(L"репер");
    point.SetCode1(L"K1");
    point.SetCode2(L"K2");
    point.SetCode3(L"K3");
    point.SetMarkerPosition(P3(4, 5, 0));
    TqDbEntityDecorator d(&point);
    EXPECT_EQ(d.entityType(), TqSt::kEntityTypeTqPoint);
    EXPECT_EQ(d.entityLocalizationType(), TqSt::kEntityLocalizationPoint);
    // The point a report table locates: the marker in plan at the elevation.
    EXPECT_EQ(d.position(), P3(4, 5, 123.45));
    int number = 0;
    double elevation = 0;
    CString name, description, code1, code2, code3;
    ASSERT_TRUE(d.getGeopointData(number, elevation, name, description, code1, code2, code3));
    EXPECT_EQ(number, 17);
    EXPECT_DOUBLE_EQ(elevation, 123.45);
    EXPECT_EQ(name, CString(L"Рп-3"));
    EXPECT_EQ(description, CString(L"репер"));
    EXPECT_EQ(code1, CString(L"K1"));
    EXPECT_EQ(code2, CString(L"K2"));
    EXPECT_EQ(code3, CString(L"K3"));

    // Anything else answers false and leaves the outputs as they were.
    ZcDbPoint hostPoint(P3(1, 2, 3));
    TqDbEntityDecorator host(&hostPoint);
    // Recognisable start values: if the refused call wrote to its outputs, 5, 7 and x would be
    // lost. code3 likewise keeps K3 from the successful call above.
    int untouched = 5;
    double untouchedElevation = 7;
    CString untouchedName = L"x";
    EXPECT_FALSE(host.getGeopointData(untouched, untouchedElevation, untouchedName, description,
                                      code1, code2, code3));
    EXPECT_EQ(untouched, 5);
    EXPECT_EQ(untouchedElevation, 7);
    EXPECT_EQ(untouchedName, CString(L"x"));
    EXPECT_EQ(code3, CString(L"K3"));
    EXPECT_FALSE(TqDbEntityDecorator().getGeopointData(untouched, untouchedElevation, untouchedName,
                                                       description, code1, code2, code3));
}

TEST_F(EntityDecorator, HatchAreaComesFromItsLoops) {
    ZcDbHatch hatch;
    TqDbEntityDecorator empty(&hatch);
    EXPECT_EQ(empty.entityType(), TqSt::kEntityTypeHatch);
    EXPECT_EQ(empty.area(), -1e20);
    // The outer loop covers 6 · 4 = 24 and the second loop cuts out 1 · 1 = 1, which gives the
    // area of 23 expected below.
    hatch.appendLoop(ZcDbHatch::kExternal, {P2(0, 0), P2(6, 0), P2(6, 4), P2(0, 4)}, {});
    hatch.appendLoop(ZcDbHatch::kPolyline, {P2(1, 1), P2(2, 1), P2(2, 2), P2(1, 2)}, {});
    TqDbEntityDecorator d(&hatch);
    EXPECT_NEAR(d.area(), 23, 1e-9);
    EXPECT_EQ(d.entityLocalizationType(), TqSt::kEntityLocalizationArea);
    EXPECT_EQ(d.hatchName(), CString(L"SOLID"));
    // The boundary of the outer loop and of the hole.
    EXPECT_NEAR(d.perimeter(), 20 + 4, 1e-9);
    // A region made from a closed polyline is measured as itself.
    ZcDbPolyline outline;
    // A right triangle with legs 3 and 2: its area is 3 and its third side is the root of 9 + 4.
    outline.addVertexAt(0, P2(0, 0));
    outline.addVertexAt(1, P2(3, 0));
    outline.addVertexAt(2, P2(3, 2));
    outline.setClosed(true);
    ZcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    ASSERT_EQ(ZcDbRegion::createFromCurves(curves, regions), Zcad::eOk);
    ASSERT_EQ(regions.length(), 1);
    // The regions come back as raw pointers belonging to the caller, so a unique_ptr takes the one
    // made here.
    std::unique_ptr<ZcDbRegion> region(static_cast<ZcDbRegion*>(regions[0]));
    TqDbEntityDecorator r(region.get());
    EXPECT_EQ(r.entityType(), TqSt::kEntityTypeRegion);
    EXPECT_EQ(r.entityTypeString(), CString(L"Регион"));
    EXPECT_NEAR(r.area(), 3, 1e-9);
    EXPECT_NEAR(r.perimeter(), 3 + 2 + std::sqrt(13.0), 1e-9);
}

}  // namespace
