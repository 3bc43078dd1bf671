/*
 * Tests the view base class through a minimal concrete subclass, since the base has no constructor
 * of its own to create it by. The fixture registers the base and then the subclass before the
 * tests run. The tests then follow the geology top profile: how elevations are read from it, and
 * what happens to it when a view is copied, assigned or filed.
 */
#include "tqstyles/tqdbbaseview.h"

#include "tqstylestesting.h"

namespace {

using tqstylestest::Drawing;

// The smallest view: every question of the interface answered plainly.
class TestView : public TqDbBaseView {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    TestView() = default;
    TestView(const TestView& other) : TqDbBaseView(other) {}
    // The qualified call runs the base assignment alone, which is the behaviour the copy test
    // looks at.
    void assignFrom(const TestView& other) { TqDbBaseView::operator=(other); }

    TqSt::ViewType type() override { return TqSt::kViewGeologicalSection; }
    ZcDbObjectId planEntityId() override { return ZcDbObjectId::kNull; }
    double scaleHorizontal() const override { return 1; }
    // The coordinate conversions below do not apply this factor: x and y pass through unchanged
    // and z becomes 0.
    double scaleVertical() const override { return 10; }
    double scaleGround() const override { return 1; }
    ZcGePoint3d position() override { return ZcGePoint3d::kOrigin; }
    bool useFaults() const override { return false; }
    int getFaultViews(ZcDbVoidPtrArray&) const override { return 0; }
    bool showTooltip() const override { return false; }
    ZcGePoint3d transToAcad(double x, double y, bool) override { return ZcGePoint3d(x, y, 0); }
    ZcGePoint3d transToAcad(const ZcGePoint2d& p, bool c) override {
        return transToAcad(p.x, p.y, c);
    }
    ZcGePoint2d transToView(const ZcGePoint3d& p) override { return ZcGePoint2d(p.x, p.y); }
    ZcGeBoundBlock2d bound() override { return ZcGeBoundBlock2d(); }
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
    ZcGePoint3d transToAcadForGeology(double x, double y) override { return ZcGePoint3d(x, y, 0); }
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& p) override {
        return transToAcadForGeology(p.x, p.y);
    }
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& p) override {
        return ZcGePoint2d(p.x, p.y);
    }
};
ZcRxClass* TestView::gpDesc = nullptr;

struct ViewBase : Drawing {
    // This hides the inherited static function of the same name, so the drawing setup has to be
    // called explicitly. The base class is registered before TestView because TestView names it as
    // its parent, and the hierarchy is built last, once both are known.
    static void SetUpTestSuite() {
        Drawing::SetUpTestSuite();
        TqDbBaseView::rxInit();
        zrx::registerClassOnce(
            TestView::gpDesc, L"TqTestView", L"TqDbBaseView", 33, 55, 1,
            [] { return static_cast<ZcRxObject*>(new TestView()); }, L"TQTESTVIEW", L"TqTest");
        zcrxBuildClassHierarchy();
    }
};

ZcArray<ZcGePoint2d> line(std::initializer_list<ZcGePoint2d> points) {
    ZcArray<ZcGePoint2d> a;
    for (const ZcGePoint2d& p : points) a.append(p);
    return a;
}

TEST_F(ViewBase, TheClassIsAbstractUnderTheStyledEntity) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbBaseView");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbStyleEntity");
    // A null constructor means that the class cannot be created from its descriptor.
    EXPECT_EQ(cls->constructor(), nullptr);
    TestView view;
    EXPECT_EQ(TqDbBaseView::cast(&view), &view);
    EXPECT_NE(TqDbStyleEntity::cast(&view), nullptr);
}

TEST_F(ViewBase, TheTopLineAnswersElevationsAlongAndBeyondIt) {
    TestView view;
    // -1e20 is the answer when no line is set; it is a marker and not a computed value, hence the
    // exact comparison.
    EXPECT_EQ(view.geologyTopProfileElevationAt(50), -1e20);
    // The line rises 10 over 100, so x = 50 gives 10 + 50 * 0.1 = 15, and x = -100 gives 10 - 10 =
    // 0.
    view.setGeologyTopProfile(line({{0, 10}, {100, 20}}));
    struct Case {
        double x, elevation;
    };
    // Beyond the ends the first or last segment is prolonged.
    for (const Case& c : {Case{50, 15}, Case{0, 10}, Case{100, 20}, Case{-100, 0}, Case{200, 30}})
        EXPECT_NEAR(view.geologyTopProfileElevationAt(c.x), c.elevation, 1e-9) << c.x;
    // The new line replaces the old one, which would have given 10.5 at x = 5. The two points
    // checked lie on either side of the peak, so both segments are used.
    view.setGeologyTopProfile(line({{0, 0}, {10, 10}, {20, 0}}));
    EXPECT_NEAR(view.geologyTopProfileElevationAt(5), 5, 1e-9);
    EXPECT_NEAR(view.geologyTopProfileElevationAt(15), 5, 1e-9);
    view.clearGeologyTopProfile();
    EXPECT_EQ(view.geologyTopProfileElevationAt(5), -1e20);
}

TEST_F(ViewBase, ACopyHasNoTopLineAndFilesAsAStyledEntity) {
    TestView view;
    view.setName(L"Разрез 1");
    view.setGeologyTopProfile(line({{0, 10}, {100, 20}}));
    TestView copy(view);
    EXPECT_EQ(copy.name(), CString(L"Разрез 1"));
    EXPECT_EQ(copy.geologyTopProfileElevationAt(50), -1e20);
    TestView assigned;
    // A flat line at elevation 1 tells the two apart: the source's line would give 10.05 at x =
    // 0.5.
    assigned.setGeologyTopProfile(line({{0, 1}, {1, 1}}));
    assigned.assignFrom(view);
    // Assignment leaves the target's own line as it was.
    EXPECT_NEAR(assigned.geologyTopProfileElevationAt(0.5), 1, 1e-9);
    ZcDbDwgFiler f;
    ASSERT_EQ(view.dwgOutFields(&f), Zcad::eOk);
    // Reading has to start where writing did. Reaching the end of the filer afterwards shows that
    // the reader takes exactly what the writer put there, and the missing top line that it is not
    // filed.
    f.rewind();
    TestView back;
    ASSERT_EQ(back.dwgInFields(&f), Zcad::eOk);
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(back.name(), CString(L"Разрез 1"));
    EXPECT_EQ(back.geologyTopProfileElevationAt(50), -1e20);
}

}  // namespace
