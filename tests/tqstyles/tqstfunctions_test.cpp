// The style module's plain functions: value templates, rounding by the
// drawing's switches, elevations and grades, tree roots and object queries.
#include "tqstyles/tqstfunctions.h"

#include <cmath>
#include <limits>
#include <memory>

#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqststylesapp.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using tqstylestest::Drawing;

// The module loaded as the host loads it, with one new drawing.
struct StylesDocument : ::testing::Test {
    // Filled in by SetUp. It must not be used after closeAll.
    ZcApDocument* doc = nullptr;
    // The tolerance is a process-wide global. It is saved when the fixture is constructed, before
    // SetUp runs, so whatever changes it during a test is undone in TearDown.
    ZcGeTol savedTol = ZcGeContext::gTol;
    void SetUp() override {
        // The classes are registered before the document is created, so that its database can
        // already work with them.
        tqstylestest::registerClasses();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        ZcGeContext::gTol = savedTol;
    }
    ZcDbDatabase* db() const { return doc->database(); }
};

// A format with an unknown part such as Xq is refused as a whole: even its valid P3 is dropped and
// the default precision stays. A good format with P3 sets three decimals, and a null name becomes
// an empty one.
TEST(DefaultValues, KindsByCodeWithFormatAndName) {
    std::unique_ptr<TqStValue> plain(tqstDefaultValue(3, nullptr, L"<[Length(P3|Xq)]>"));
    ASSERT_NE(plain, nullptr);
    auto* distance = dynamic_cast<TqStValueDistance*>(plain.get());
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->precision(), TqStValueDistance().precision()) << "a refused format";
    EXPECT_EQ(plain->name(), CString(L""));
    std::unique_ptr<TqStValue> named(tqstDefaultValue(3, L"L", L"<[Length(P3)]>"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(dynamic_cast<TqStValueDistance*>(named.get())->precision(), TqSt::kPrecision3);
    EXPECT_EQ(named->name(), CString(L"L"));
    // Codes outside 0 to 11 have no kind of value, so they give null and an empty format string,
    // not some fallback kind.
    for (int code : {12, 13, 14, 15, -1}) {
        EXPECT_EQ(std::unique_ptr<TqStValue>(tqstDefaultValue(code, L"x", L"<[x(P2)]>")), nullptr)
            << code;
        EXPECT_EQ(tqstDefaultValueFormatString(code), CString(L"")) << code;
    }
    for (int code = 0; code <= 11; ++code)
        EXPECT_NE(std::unique_ptr<TqStValue>(tqstDefaultValue(code)), nullptr) << code;
    // The name goes in front of the parentheses; without one that place stays empty.
    EXPECT_EQ(tqstDefaultValueFormatString(1), CString(L"<[(Cp)]>"));
    EXPECT_EQ(tqstDefaultValueFormatString(1, L"Name"), CString(L"<[Name(Cp)]>"));
    EXPECT_EQ(tqstDefaultValueFormatString(2), CString(L"<[(P2|Rn|Sn|Ap|En|Of)]>"));
}

// Unlike tqstDefaultValue, which makes a new object for the caller to own, this returns a template
// that belongs to the drawing and must not be deleted. Asking again with a name renames that same
// object, so the earlier pointer sees the new name too.
TEST_F(StylesDocument, SettingsValuesAreTheDrawingsOwnTemplates) {
    TqStValue* first = tqstSettingsValue(3, db());
    ASSERT_NE(first, nullptr);
    TqStValue* second = tqstSettingsValue(3, db(), L"Длина");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), CString(L"Длина"));
    // Code 12 has a template in the settings although tqstDefaultValue refuses it. From 13 on
    // there is none.
    EXPECT_NE(tqstSettingsValue(12, db()), nullptr);
    EXPECT_EQ(tqstSettingsValue(13, db()), nullptr);
    EXPECT_EQ(tqstSettingsValue(-1, db()), nullptr);
    EXPECT_EQ(tqstSettingsDrawing(db()), tqstSettingsDrawing(nullptr)) << "the current drawing";
    ZcDbDatabase side(true);
    EXPECT_EQ(tqstGetDocument(&side), doc) << "a database of no document: the current one";
}

// By default elevations are rounded to two decimals, so 101.23456 gives 101.23, and the grade
// elevation 101.235 goes up to 101.24.
TEST_F(StylesDocument, ElevationsRoundByTheDrawingsSwitches) {
    EXPECT_DOUBLE_EQ(tqstRoundProfileElevation(101.23456, db()), 101.23);
    EXPECT_DOUBLE_EQ(tqstRoundSectionElevation(101.23456, db()), 101.23);
    EXPECT_DOUBLE_EQ(tqstRoundProfileGradeElevation(101.235, db()), 101.24);
    EXPECT_EQ(tqstRoundProfileGradePrecision(db()), 2);
    EXPECT_EQ(tqstUpdateDrawingOnRegenAll(db()), 0);
    // This is the drawing's live settings object, so each change below affects the very next call.
    TqStSettingsDrawing* settings = tqstSettingsDrawing(db());
    settings->setUseRoundProfileElevation(0);
    settings->setUseRoundProfileGrade(0);
    settings->setUpdateDrawingOnRegenAll(1);
    // Compared exactly, since with the switch off the value must come back untouched and not
    // merely close.
    EXPECT_EQ(tqstRoundProfileElevation(101.23456, db()), 101.23456);
    EXPECT_EQ(tqstRoundSectionGradeElevation(101.23456, db()), 101.23456);
    // With rounding off the precision is reported as -1, which tqstRoundPrec also takes as a
    // request to leave the value alone.
    EXPECT_EQ(tqstRoundProfileGradePrecision(db()), -1);
    EXPECT_EQ(tqstUpdateDrawingOnRegenAll(db()), 1);
    settings->setUseRoundProfileElevation(7);  // any non-zero value is on
    settings->setRoundProfileElevationPrecision(1);
    // One decimal now, with the half going up: 101.25 becomes 101.3.
    EXPECT_DOUBLE_EQ(tqstRoundProfileElevation(101.25, db()), 101.3);
}

TEST(Rounding, HalfAwayFromZeroWithZeroAndNaNKept) {
    struct Case {
        double value;
        int precision;
        double expected;
    };
    // The double for 1.005 lies slightly below the half, yet 1.01 is expected, and 0.04999999999
    // must give 0.1 at one decimal. The rounding therefore has to forgive a tiny shortfall, while
    // 2.3449 still goes down to 2.34.
    const Case cases[] = {
        {2.5, 0, 3},       {-2.5, 0, -3}, {1.005, 2, 1.01},       {-1.005, 2, -1.01},
        {2.3449, 2, 2.34}, {0, 2, 0},     {123.456, -1, 123.456}, {0.04999999999, 1, 0.1},
        {7.25, 1, 7.3}};
    for (const Case& c : cases)
        EXPECT_NEAR(tqstRoundPrec(c.value, c.precision), c.expected, 1e-12)
            << c.value << " " << c.precision;
    // NaN never equals itself, so it needs its own check. Infinities must also survive the
    // scaling.
    EXPECT_TRUE(std::isnan(tqstRoundPrec(std::nan(""), 2)));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(tqstRoundPrec(inf, 2), inf);
    EXPECT_EQ(tqstRoundPrec(-inf, 2), -inf);
}

// The grade is the rise over the absolute run, so -50 from 100 to 101 gives 1/50 = 0.02 and the
// sign of the run plays no part. A zero run gives grade 0 instead of a division by zero.
TEST(Rounding, ElevationsAndGrades) {
    EXPECT_DOUBLE_EQ(tqgeElevationToGrade(-50, 101, 100), 0.02);
    EXPECT_DOUBLE_EQ(tqgeElevationToGrade(50, 99, 100), -0.02);
    EXPECT_EQ(tqgeElevationToGrade(0, 101, 100), 0);
    EXPECT_DOUBLE_EQ(tqgeGradeToElevation(50, -0.02, 100), 99);
    EXPECT_DOUBLE_EQ(tqgeGradeToElevation(-50, -0.02, 100), 99);
    EXPECT_EQ(tqgeGradeToElevation(0, 0.5, 100), 100) << "no run, no rise";
    // Round trip over a signed run.
    for (double length : {-30.0, 12.5, 400.0})
        EXPECT_NEAR(tqgeGradeToElevation(length, tqgeElevationToGrade(length, 87.3, 90), 90), 87.3,
                    1e-12);
    // The slope from a to b is 10/10 = 1 and is multiplied by the plain distance from a. For (5,
    // 5) that is 10 + 7.07, not the 15 that a projection onto the line would give. Beyond b the
    // slope simply continues, so (20, 0) gives 30.
    const ZcGePoint3d a(0, 0, 10), b(10, 0, 20);
    EXPECT_NEAR(tqgeInterpolateElevation(a, b, ZcGePoint2d(5, 5)), 10 + std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(tqgeInterpolateElevation(a, b, ZcGePoint2d(5, 5)), 17.0710678, 1e-7);
    EXPECT_DOUBLE_EQ(tqgeInterpolateElevation(a, b, ZcGePoint2d(20, 0)), 30);
    // Two points at the same place in plan have no slope, and -1e20 reports that.
    EXPECT_EQ(tqgeInterpolateElevation(a, ZcGePoint3d(0, 0, 50), ZcGePoint2d(1, 1)), -1e20);
}

// The queries only look things up: until prepareDatabase has run, they return null ids and create
// nothing.
TEST_F(Drawing, RootsAreNullWithoutTheRootDictionary) {
    EXPECT_TRUE(tqstGetObjectsRoot(db()).isNull());
    EXPECT_TRUE(tqstGetDocumentsRoot(db()).isNull());
    EXPECT_TRUE(tqstGetStylesRoot(db()).isNull());
    EXPECT_TRUE(tqstGetStylesRoot(nullptr).isNull());
    ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    const ZcDbObjectId objects = tqstGetObjectsRoot(db());
    const ZcDbObjectId documents = tqstGetDocumentsRoot(db());
    const ZcDbObjectId styles = tqstGetStylesRoot(db());
    for (const ZcDbObjectId& id : {objects, documents, styles}) {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        EXPECT_EQ(node.openStatus(), Zcad::eOk);
    }
    EXPECT_NE(objects, documents);
    EXPECT_NE(documents, styles);
    ZcDbObjectId rootId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        named->getAt(L"VELMORA", rootId);
    }
    {
        // Taking out one entry must affect that root alone. The inner block closes the dictionary
        // before the roots are queried again.
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForWrite);
        root->remove(L"Documents");
    }
    EXPECT_TRUE(tqstGetDocumentsRoot(db()).isNull());
    EXPECT_EQ(tqstGetObjectsRoot(db()), objects);
    EXPECT_EQ(tqstGetStylesRoot(db()), styles);
}

// Names are meant for display, so an unnamed line, an erased entity and a null id all give the
// same placeholder text and no error.
TEST_F(Drawing, ObjectQueriesByIdAnswerWhatCannotBeOpened) {
    const ZcDbObjectId line = addEntity(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    auto* style = new TqDbMarkerStyle();
    style->setName(L"Знак");
    const ZcDbObjectId styleId = add(style);
    ZcDbObjectId erased = addEntity(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0)));
    {
        // The pointer's block ends before the queries, so they meet an erased object and not one
        // that is open for write.
        ZcDbObjectPointer<ZcDbEntity> e(erased, ZcDb::kForWrite);
        e->erase();
    }
    EXPECT_EQ(tqstGetObjectName(styleId), CString(L"Знак"));
    EXPECT_EQ(tqstGetObjectName(line), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_EQ(tqstGetObjectName(erased), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_EQ(tqstGetObjectName(ZcDbObjectId()), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_TRUE(tqstIsErasedFromProject(erased));
    // A null id counts as existing in the drawing only, while an ordinary line does not.
    EXPECT_TRUE(tqstIsDrawingOnlyObject(ZcDbObjectId()));
    EXPECT_FALSE(tqstIsErasedFromProject(line));
    EXPECT_FALSE(tqstIsDrawingOnlyObject(line));
    EXPECT_EQ(tqstObjectIdFromOldId(line.asOldId()), line);
    // The number is turned into an id without checking that any object stands behind it.
    EXPECT_EQ(tqstObjectIdFromOldId(12345).asOldId(), 12345);
}

TEST_F(Drawing, LayerAndTextStyleNamesOrAnEmptyNameWithTheStatus) {
    const ZcDbObjectId zero = db()->layerZero();
    // Starts as an error so that eOk below can only have been written by the call.
    Zcad::ErrorStatus status = Zcad::eInvalidInput;
    EXPECT_EQ(tqstGetLayerName(zero, &status), CString(L"0"));
    EXPECT_EQ(status, Zcad::eOk);
    EXPECT_EQ(tqstGetTextStyleName(db()->textstyle(), &status), CString(L"Standard"));
    EXPECT_EQ(status, Zcad::eOk);
    // A text style is no layer; a null id opens nothing.
    EXPECT_EQ(tqstGetLayerName(db()->textstyle(), &status), CString(L""));
    EXPECT_NE(status, Zcad::eOk);
    EXPECT_EQ(tqstGetTextStyleName(ZcDbObjectId(), &status), CString(L""));
    EXPECT_NE(status, Zcad::eOk);
    // The status pointer is optional.
    EXPECT_EQ(tqstGetLayerName(ZcDbObjectId()), CString(L""));
}

// The storage id is kept on the node and returned as stored, without a check of the target's type:
// here it leads to another tree node, not to an expression storage. A marker style and a null id
// both give a null id.
TEST_F(Drawing, ExpressionStoragesOfTreeNodesOnly) {
    auto* node = new TqDbTreeNode(L"Узел");
    const ZcDbObjectId nodeId = add(node);
    EXPECT_TRUE(tqstGetExpressionStorageId(nodeId).isNull());
    auto* storageStandIn = new TqDbTreeNode(L"Хранилище");
    const ZcDbObjectId storage = add(storageStandIn);
    {
        ZcDbObjectPointer<TqDbTreeNode> n(nodeId, ZcDb::kForWrite);
        n->setExpressionStorageId(storage);
    }
    EXPECT_EQ(tqstGetExpressionStorageId(nodeId), storage);
    auto* style = new TqDbMarkerStyle();
    EXPECT_TRUE(tqstGetExpressionStorageId(add(style)).isNull());
    EXPECT_TRUE(tqstGetExpressionStorageId(ZcDbObjectId()).isNull());
}

}  // namespace
