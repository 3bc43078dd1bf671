/*
 * Checks the two styled bases, one for entities and one for curves, through small test classes
 * that draw a line and record the calls they get. Objects live in a real drawing and refer to each
 * other by id, so most steps open one in a short scope and close it before the next step needs it.
 * The tests follow the style's list of users, graphics markers, draw blocks and exploding by
 * project, listing, dependents and links, and finally filing. The two bases mostly agree; where
 * they differ, as in markers, exploding without a block and old versions, both results are stated.
 */
#include "tqstyles/tqdbstyleentity.h"

#include "tqstyles/tqdbstylecurve.h"
#include "tqstylestesting.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;
using Tag = ZcDbDwgFiler::Tag;

// What both test classes add to their base: a drawing (one line from the
// origin to (10, 0)), links, children and a count of updates.
struct TestExtras {
    // What getLinkArray reports; the link walks of the base follow these ids.
    ZcDbObjectIdArray links;
    ZcDbObjectIdArray children;
    // The ids passed to linkErased, in order of arrival, so a test can see who was told and how
    // often.
    ZcDbObjectIdArray erasedLinks;
    int updates = 0;
};

void drawLine(ZcGiWorldDraw* mode) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)};
    mode->geometry().polyline(2, points);
}

class Thing : public TqDbStyleEntity, public TestExtras {
public:
    // Filled in by registerClassOnce when the suite is set up. Until then isA returns null, so no
    // object of this class should be used earlier.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    // The styled part of another entity, as derived classes copy it.
    void assignFrom(const Thing& other) { TqDbStyleEntity::operator=(other); }
    // An empty list answers false and leaves ids as it was, so callers must check the result
    // before using the array.
    bool getLinkArray(ZcDbObjectIdArray& ids) const override {
        if (links.isEmpty()) return false;
        ids = links;
        return true;
    }
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override {
        // Children are given for kind 3 alone; a request for another kind is answered as if there
        // were none.
        if (kind != 3 || children.isEmpty()) return false;
        ids = children;
        return true;
    }
    void updateData() override { ++updates; }
    void linkErased(const ZcDbObjectId& id) override { erasedLinks.append(id); }
    bool drawn = true;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        if (drawn) drawLine(mode);
        return true;
    }
};
ZcRxClass* Thing::gpDesc = nullptr;

// The curve counterpart of Thing. It does not override getChildObjects, so it can stand in a tree
// of children as a leaf.
class Curve : public TqDbStyleCurve, public TestExtras {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    bool getLinkArray(ZcDbObjectIdArray& ids) const override {
        if (links.isEmpty()) return false;
        ids = links;
        return true;
    }
    void updateData() override { ++updates; }
    void linkErased(const ZcDbObjectId& id) override { erasedLinks.append(id); }

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        drawLine(mode);
        return true;
    }
};
ZcRxClass* Curve::gpDesc = nullptr;

// A styled entity that does not override the base's drawing.
class Plain : public TqDbStyleEntity {
public:
    // Registered like the other two, although the class overrides nothing but isA.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* Plain::gpDesc = nullptr;

const GUID kProject = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
const GUID kOtherProject = {0x87654321, 0x1111, 0x2222, {8, 7, 6, 5, 4, 3, 2, 1}};

struct StyledEntities : Drawing {
    static void SetUpTestSuite() {
        Drawing::SetUpTestSuite();
        // The descriptors are static and outlive a run of the suite, so the registration is done
        // once even if the set-up is called again.
        static bool done = false;
        if (done) return;
        done = true;
        zrx::registerClassOnce(
            Thing::gpDesc, L"TqTestStyledThing", L"TqDbStyleEntity", 33, 55, 1,
            [] { return static_cast<ZcRxObject*>(new Thing()); }, L"TQTESTSTYLEDTHING", L"TqTest");
        zrx::registerClassOnce(
            Curve::gpDesc, L"TqTestStyledLine", L"TqDbStyleCurve", 33, 55, 1,
            [] { return static_cast<ZcRxObject*>(new Curve()); }, L"TQTESTSTYLEDLINE", L"TqTest");
        zrx::registerClassOnce(
            Plain::gpDesc, L"TqTestStyledPlain", L"TqDbStyleEntity", 33, 55, 1,
            [] { return static_cast<ZcRxObject*>(new Plain()); }, L"TQTESTSTYLEDPLAIN", L"TqTest");
        // The hierarchy is built after all three classes are registered, so that each is linked to
        // its parent.
        zcrxBuildClassHierarchy();
    }
    void SetUp() override {
        // The working database and the project data are shared by the whole process. The old
        // database is remembered here and put back in TearDown, where the project is reset as
        // well.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(db());
        tqutSetProjectData(0, GUID{});
        // Several tests end by asserting that this log is empty, so entries left by an earlier
        // test must go.
        zrx::clearAbortLog();
    }
    void TearDown() override {
        tqutSetProjectData(0, GUID{});
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }
    ZcDbDatabase* previous = nullptr;

    int styleCount(ZcDbObjectId style) {
        ZcDbObjectPointer<TestStyle> s(style, ZcDb::kForRead);
        // A style that cannot be opened gives -1, which keeps it apart from a style with no users.
        return s.openStatus() == Zcad::eOk ? s->referenceEntityCount() : -1;
    }
    bool listed(ZcDbObjectId style, ZcDbObjectId entity) {
        ZcDbObjectPointer<TestStyle> s(style, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        s->referenceEntityGetArray(ids);
        return ids.contains(entity);
    }
    std::vector<ZcDbObjectId> modelSpace() {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(database.modelSpaceId(), ZcDb::kForRead);
        return ms->entityIds();
    }
    std::vector<ZcDbObjectId> anonymousBlocks() {
        std::vector<ZcDbObjectId> ids;
        ZcDbBlockTable* table = nullptr;
        EXPECT_EQ(database.getBlockTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbBlockTableIterator* it = nullptr;
        // The iterator belongs to the caller and is deleted below. The table is closed too,
        // because one left open would block a later write to it.
        table->newIterator(it);
        for (; !it->done(); it->step()) {
            ZcDbObjectId id;
            it->getRecordId(id);
            ZcDbObjectPointer<ZcDbBlockTableRecord> r(id, ZcDb::kForRead);
            if (r->isAnonymous()) ids.push_back(id);
        }
        delete it;
        table->close();
        return ids;
    }
    // A styled entity of a project in model space.
    template <class T>
    ZcDbObjectId addProjectEntity(const GUID& project) {
        auto* e = new T();
        // With a project set the entity can get a draw block. The colour 3 is there to be found
        // again on the exploded pieces and the block reference.
        e->setHasProject(true);
        e->setProjectGUID(project);
        e->setColorIndex(3);
        return addEntity(e);
    }
};

// Opens an object by id and closes it at the end of the scope. The access is an unchecked static
// cast, so T must be the real class of the object and the opening must have succeeded.
template <class T>
struct Opened {
    Opened(ZcDbObjectId id, ZcDb::OpenMode mode = ZcDb::kForWrite) : p(id, mode) {}
    ZcDbObjectPointer<ZcDbObject> p;
    T* operator->() { return static_cast<T*>(p.object()); }
};

TEST_F(StyledEntities, BothBasesAreAbstractAndRegisteredUnderTheirParents) {
    struct Case {
        const wchar_t* name;
        const wchar_t* parent;
        ZcRxClass* desc;
    };
    const Case cases[] = {{L"TqDbStyleEntity", L"TqDbEntity", TqDbStyleEntity::desc()},
                          {L"TqDbStyleCurve", L"TqDbCurve", TqDbStyleCurve::desc()}};
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_EQ(cls, c.desc);
        EXPECT_STREQ(cls->parentName(), c.parent);
        // No proxy flags and no factory: the bases cannot be created by class name, only the
        // classes derived from them.
        EXPECT_EQ(cls->proxyFlags(), 0);
        EXPECT_EQ(cls->constructor(), nullptr);
    }
    Thing thing;
    Curve curve;
    EXPECT_EQ(TqDbStyleEntity::cast(&thing), &thing);
    // The curve base descends from TqDbCurve and not from TqDbStyleEntity, so code that handles
    // styled objects has to try both casts.
    EXPECT_EQ(TqDbStyleEntity::cast(&curve), nullptr);
    EXPECT_EQ(TqDbStyleCurve::cast(&curve), &curve);
    EXPECT_EQ(thing.objectTypeName(), CString(L"Неопределенный тип велма"));
    EXPECT_EQ(curve.objectTypeName(), CString(L"Неопределенный тип линейного велма"));
}

TEST_F(StyledEntities, ANewEntityHasItsDefaults) {
    Thing e;
    EXPECT_EQ(e.objectClass(), 0u);
    EXPECT_EQ(e.number(), -1);
    EXPECT_TRUE(e.autoUpdate());
    EXPECT_FALSE(e.hasProject());
    EXPECT_FALSE(e.isErasedFromProject());
    EXPECT_TRUE(e.projectGUID() == GUID{});
    EXPECT_TRUE(e.styleId().isNull());
    EXPECT_TRUE(e.drawBlockId().isNull());
    EXPECT_EQ(e.gsMarkerCount(), 0);
    EXPECT_TRUE(e.isDrawingOnlyObject());
    EXPECT_FALSE(e.isChildObjectsOnLockedLayer());
    ZcDbVoidPtrArray none;
    EXPECT_FALSE(e.model2d(none));
    EXPECT_FALSE(e.modelLabels(none, 0));
    EXPECT_FALSE(e.isParentForErase());
    // The default variants set a fixed author name, which allows an exact comparison.
    e.updateCreatedDefault();
    e.updateModifiedDefault();
    EXPECT_EQ(e.createdName(), CString(L"Admin"));
    EXPECT_EQ(e.modifiedName(), CString(L"Admin"));
}

TEST_F(StyledEntities, ChangingTheStyleMovesTheEntityBetweenLists) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    const ZcDbObjectId id = addEntity(new Thing());
    {
        Opened<Thing> e(id);
        e->setStyleId(a);
    }
    EXPECT_TRUE(listed(a, id));
    EXPECT_EQ(styleCount(b), 0);
    // A second user enters the list behind the first. If setting the same style again removed and
    // re-added the entity, it would end up behind this one.
    const ZcDbObjectId later = addEntity(new Thing());
    {
        ZcDbObjectPointer<TestStyle> s(a, ZcDb::kForWrite);
        s->referenceEntityAppend(later);
    }
    {
        // The current style again: the list keeps its order (leaving and
        // entering again would put the entity last).
        Opened<Thing> e(id);
        e->setStyleId(a);
    }
    {
        ZcDbObjectPointer<TestStyle> s(a, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        s->referenceEntityGetArray(ids);
        ASSERT_EQ(ids.length(), 2);
        EXPECT_EQ(ids[0], id);
    }
    {
        Opened<Thing> e(id);
        e->setStyleId(b);
    }
    // One is left because the other entity still uses style a; only the entity that changed its
    // style was taken out.
    EXPECT_EQ(styleCount(a), 1);
    EXPECT_FALSE(listed(a, id));
    EXPECT_TRUE(listed(b, id));
    {
        Opened<Thing> e(id);
        // A null style leaves the old list without entering another, so b drops to 0 and a stays
        // at 1.
        e->setStyleId(ZcDbObjectId::kNull);
        EXPECT_TRUE(e->styleId().isNull());
    }
    EXPECT_EQ(styleCount(a), 1);
    EXPECT_EQ(styleCount(b), 0);
}

TEST_F(StyledEntities, ErasingLeavesTheStylesListAndAStyleThatDoesNotOpenGivesTwo) {
    const ZcDbObjectId style = add(new TestStyle());
    const ZcDbObjectId id = addEntity(new Thing()), curveId = addEntity(new Curve());
    {
        Opened<Thing> e(id);
        e->setStyleId(style);
        Opened<Curve> c(curveId);
        c->setStyleId(style);
    }
    EXPECT_EQ(styleCount(style), 2);
    {
        Opened<Thing> e(id);
        EXPECT_EQ(e->erase(), Zcad::eOk);
    }
    EXPECT_EQ(styleCount(style), 1);
    EXPECT_FALSE(listed(style, id));
    {
        // The style is held open by someone else: the erase is done, the
        // list could not be told.
        ZcDbObjectPointer<TestStyle> held(style, ZcDb::kForRead);
        Opened<Curve> c(curveId);
        EXPECT_EQ(c->erase(), Zcad::eNotApplicable);
    }
    EXPECT_TRUE(listed(style, curveId));
}

TEST_F(StyledEntities, UnerasingPutsEntitiesAndCurvesBackOnTheStylesList) {
    const ZcDbObjectId style = add(new TestStyle());
    const ZcDbObjectId id = addEntity(new Thing()), curveId = addEntity(new Curve());
    {
        Opened<Thing> e(id);
        e->setStyleId(style);
        Opened<Curve> c(curveId);
        c->setStyleId(style);
    }
    for (const ZcDbObjectId& object : {id, curveId}) {
        {
            ZcDbObjectPointer<ZcDbEntity> e(object, ZcDb::kForWrite);
            ASSERT_EQ(e->erase(), Zcad::eOk);
        }
        EXPECT_FALSE(listed(style, object));
        {
            // The third argument lets the pointer open an erased object; the default would refuse
            // it and there would be nothing to unerase.
            ZcDbObjectPointer<ZcDbEntity> e(object, ZcDb::kForWrite, true);
            ASSERT_EQ(e.openStatus(), Zcad::eOk);
            ASSERT_EQ(e->erase(false), Zcad::eOk);
        }
        EXPECT_TRUE(listed(style, object));
    }
    // Once each: unerasing never doubles an entry.
    EXPECT_EQ(styleCount(style), 2);
}

TEST_F(StyledEntities, MarkersFollowTheirRules) {
    struct Case {
        std::vector<int> appended;
        std::vector<int> entity;
        std::vector<int> curve;
    };
    // The lowest 32-bit integer, -2147483648. It is negative, but the curve treats it differently
    // from other negative markers.
    const int unset = static_cast<int>(0x80000000u);
    // Negative markers collect, without duplicates. A positive one replaces what is there, as 5
    // does after -3, and is itself replaced by the next. A 0 is kept when 5 follows. The unset
    // value joins the entity's list but replaces the curve's, so -3, -4, unset leaves three
    // markers in one and one in the other.
    const Case cases[] = {
        {{5, 7}, {7}, {7}},
        {{-3, -4}, {-3, -4}, {-3, -4}},
        {{-3, 5}, {5}, {5}},
        {{5, -3}, {-3}, {-3}},
        {{-3, -4, -3}, {-3, -4}, {-3, -4}},
        {{0, 5}, {0, 5}, {0, 5}},
        {{-3, -4, unset}, {-3, -4, unset}, {unset}},
    };
    for (const Case& c : cases) {
        Thing e;
        Curve k;
        for (int m : c.appended) {
            // The answer is true for a duplicate as well, so the result does not tell whether the
            // list grew.
            EXPECT_TRUE(e.gsMarkerAppend(m));
            EXPECT_TRUE(k.gsMarkerAppend(m));
        }
        std::vector<int> got, gotCurve;
        for (int i = 0; i < e.gsMarkerCount(); ++i) got.push_back(e.gsMarkerAt(i));
        for (int i = 0; i < k.gsMarkerCount(); ++i) gotCurve.push_back(k.gsMarkerAt(i));
        EXPECT_EQ(got, c.entity) << c.appended.size();
        EXPECT_EQ(gotCurve, c.curve) << c.appended.size();
        EXPECT_EQ(e.gsMarkerFirst(), c.entity.front());
    }
    Thing e;
    e.gsMarkerAppend(-3);
    // The end of a drag drops the collected markers, so they do not carry over into the next
    // operation.
    e.dragStatus(ZcDb::kDragEnd);
    EXPECT_EQ(e.gsMarkerCount(), 0);
}

TEST_F(StyledEntities, MarkersGiveEdgePaths) {
    const ZcDbObjectId id = addEntity(new Thing());
    Opened<Thing> e(id);
    struct Case {
        std::vector<int> markers;
        std::vector<ZcGsMarker> indices;
    };
    // Each negative marker gives a path with the same index. A positive marker or an empty list
    // gives a single path with index 0.
    const Case cases[] = {{{-3, -4}, {-3, -4}}, {{5}, {0}}, {{}, {0}}};
    for (const Case& c : cases) {
        e->gsMarkerRemoveAll();
        for (int m : c.markers) e->gsMarkerAppend(m);
        ZcArray<ZcDbFullSubentPath> paths;
        e->gsMarkerSubentPaths(paths);
        ASSERT_EQ(paths.length(), int(c.indices.size()));
        for (int i = 0; i < paths.length(); ++i) {
            EXPECT_EQ(paths[i].subentId().type(), ZcDb::kEdgeSubentType);
            EXPECT_EQ(paths[i].subentId().index(), c.indices[i]);
            ASSERT_EQ(paths[i].objectIds().length(), 1);
            EXPECT_EQ(paths[i].objectIds()[0], id);
        }
    }
    int n = 9;
    // A pointer that is neither null nor usable, and a count of 9, prove that the failing call
    // resets both outputs. The pointer must not be followed.
    ZcDbFullSubentPath* paths = reinterpret_cast<ZcDbFullSubentPath*>(1);
    EXPECT_EQ(e->getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 0, ZcGePoint3d(), ZcGeMatrix3d(),
                                          n, paths),
              Zcad::eInvalidInput);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(paths, nullptr);
    EXPECT_EQ(e->getSubentPathsAtGsMarker(ZcDb::kFaceSubentType, 4, ZcGePoint3d(), ZcGeMatrix3d(),
                                          n, paths),
              Zcad::eInvalidInput);
    // The marker comes from the argument and not from the entity's own list, which is empty after
    // the last case above.
    ASSERT_EQ(e->getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, -7, ZcGePoint3d(), ZcGeMatrix3d(),
                                          n, paths),
              Zcad::eOk);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(paths[0].subentId().index(), -7);
    EXPECT_EQ(paths[0].objectIds()[0], id);
    // The array was allocated for the caller, who has to free it.
    delete[] paths;
    ZcArray<ZcGsMarker> markers;
    EXPECT_EQ(
        e->getGsMarkersAtSubentPath(ZcDbFullSubentPath(id, ZcDb::kEdgeSubentType, 12), markers),
        Zcad::eOk);
    EXPECT_EQ(
        e->getGsMarkersAtSubentPath(ZcDbFullSubentPath(id, ZcDb::kFaceSubentType, 13), markers),
        Zcad::eInvalidSubentPath);
    // The edge path added its index 12 and the refused face path added nothing.
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 12);
}

TEST_F(StyledEntities, ADrawBlockHoldsTheRecordedGraphicsAndReplacesTheOldOne) {
    const ZcDbObjectId id = addProjectEntity<Thing>(kProject);
    ZcDbObjectId first;
    {
        Opened<Thing> e(id);
        ASSERT_TRUE(e->createDrawBlock());
        first = e->drawBlockId();
    }
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(anonymousBlocks().size(), 1u);
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(first, ZcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Zcad::eOk);
        EXPECT_TRUE(block->isAnonymous());
        const auto ids = block->entityIds();
        ASSERT_EQ(ids.size(), 1u);
        ZcDbObjectPointer<ZcDbEntity> piece(ids[0], ZcDb::kForRead);
        ZcDbExtents ext;
        ASSERT_EQ(piece->getGeomExtents(ext), Zcad::eOk);
        // The block holds the line that subWorldDraw draws, from x = 0 to x = 10, as one entity in
        // the colour of its source.
        EXPECT_NEAR(ext.minPoint().x, 0, 1e-12);
        EXPECT_NEAR(ext.maxPoint().x, 10, 1e-12);
        EXPECT_EQ(piece->colorIndex(), 3);
    }
    {
        Opened<Thing> e(id);
        ASSERT_TRUE(e->createDrawBlock());
        EXPECT_NE(e->drawBlockId(), first);
    }
    // The old block is erased: still one anonymous block.
    EXPECT_EQ(anonymousBlocks().size(), 1u);
}

TEST_F(StyledEntities, NoDrawBlockWithoutAProjectOrOutsideADrawing) {
    const ZcDbObjectId id = addEntity(new Thing());
    const ZcDbObjectId kept = add(new TestStyle());
    Opened<Thing> e(id);
    // An id set beforehand shows that a refused call leaves the field alone instead of clearing
    // it.
    e->setDrawBlockId(kept);
    EXPECT_FALSE(e->createDrawBlock());
    EXPECT_EQ(e->drawBlockId(), kept);
    // This one has a project but is in no database, so there is no block table to put a block
    // into.
    Thing loose;
    loose.setHasProject(true);
    EXPECT_FALSE(loose.createDrawBlock());
    EXPECT_TRUE(anonymousBlocks().empty());
}

TEST_F(StyledEntities, AFailedBlockTableKeepsTheOldDrawBlock) {
    const ZcDbObjectId id = addProjectEntity<Thing>(kProject);
    ZcDbObjectId first;
    {
        Opened<Thing> e(id);
        ASSERT_TRUE(e->createDrawBlock());
        first = e->drawBlockId();
    }
    ZcDbBlockTable* table = nullptr;
    // Holding the table open for writing makes it unavailable to createDrawBlock, which must then
    // fail before it gives up the old block.
    ASSERT_EQ(database.getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    {
        Opened<Thing> e(id);
        EXPECT_FALSE(e->createDrawBlock());
        EXPECT_EQ(e->drawBlockId(), first);
    }
    // Closed by hand, since this is a raw pointer and not one that closes at the end of a scope.
    table->close();
    EXPECT_TRUE(zrx::abortLog().empty());
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(first, ZcDb::kForRead);
    EXPECT_EQ(block.openStatus(), Zcad::eOk);
}

TEST_F(StyledEntities, ExplodingOutsideItsProjectInsertsTheDrawBlock) {
    // Once with no active project and once with a different one active; both count as being
    // outside the entity's own project.
    for (const bool active : {false, true}) {
        const ZcDbObjectId id = addProjectEntity<Thing>(kProject);
        ZcDbObjectId block;
        {
            Opened<Thing> e(id);
            ASSERT_TRUE(e->createDrawBlock());
            block = e->drawBlockId();
        }
        tqutSetProjectData(active ? 1 : 0, kOtherProject);
        // Counted after the entity is added and in each round anew, because the first round leaves
        // its objects in model space.
        const std::size_t before = modelSpace().size();
        ZcDbVoidPtrArray pieces;
        {
            Opened<Thing> e(id, ZcDb::kForRead);
            EXPECT_EQ(e->explode(pieces), Zcad::eOk);
        }
        // The caller gets no pieces. A block reference is appended to model space instead, so
        // success here does not mean that the array was filled.
        EXPECT_TRUE(pieces.isEmpty());
        const auto ms = modelSpace();
        ASSERT_EQ(ms.size(), before + 1);
        ZcDbObjectPointer<ZcDbBlockReference> ref(ms.back(), ZcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Zcad::eOk);
        EXPECT_EQ(ref->blockTableRecord(), block);
        // The block holds the graphics at their drawing coordinates, so the reference sits at the
        // origin, unrotated, to appear in the same place.
        EXPECT_EQ(ref->position(), ZcGePoint3d::kOrigin);
        EXPECT_EQ(ref->rotation(), 0.0);
        EXPECT_EQ(ref->normal(), ZcGeVector3d::kZAxis);
        EXPECT_EQ(ref->colorIndex(), 3);
    }
}

TEST_F(StyledEntities, ExplodingInItsProjectOrWithoutABlockGivesTheGraphics) {
    struct Case {
        bool hasProject;
        GUID active;
        bool block;
        int pieces;
    };
    // Three ways to reach the plain graphics: no project at all, the entity's own project active
    // although a block exists, and a foreign project with no block to insert.
    const Case cases[] = {
        {false, GUID{}, false, 1}, {true, kProject, true, 1}, {true, kOtherProject, false, 1}};
    for (const Case& c : cases) {
        const ZcDbObjectId id = addProjectEntity<Thing>(kProject);
        {
            Opened<Thing> e(id);
            // createDrawBlock refuses an entity without a project, so the flag is also raised when
            // a block is wanted. It gets its final value after the block is made.
            e->setHasProject(c.hasProject || c.block);
            if (c.block) {
                ASSERT_TRUE(e->createDrawBlock());
            }
            e->setHasProject(c.hasProject);
        }
        tqutSetProjectData(1, c.active);
        const std::size_t before = modelSpace().size();
        ZcDbVoidPtrArray pieces;
        {
            Opened<Thing> e(id, ZcDb::kForRead);
            EXPECT_EQ(e->explode(pieces), Zcad::eOk);
        }
        EXPECT_EQ(modelSpace().size(), before);
        ASSERT_EQ(pieces.length(), c.pieces);
        auto* piece = static_cast<ZcDbEntity*>(pieces[0]);
        // The pieces belong to no database, so the test has to delete them itself.
        EXPECT_EQ(piece->database(), nullptr);
        EXPECT_EQ(piece->colorIndex(), 3);
        delete piece;
    }
}

TEST_F(StyledEntities, ACurveOutsideItsProjectWithoutABlockExplodesIntoNothing) {
    const ZcDbObjectId id = addProjectEntity<Curve>(kProject);
    tqutSetProjectData(1, kOtherProject);
    const std::size_t before = modelSpace().size();
    ZcDbVoidPtrArray pieces;
    {
        Opened<Curve> c(id, ZcDb::kForRead);
        // Here the bases differ: a styled entity in the same position gives its graphics, while
        // the curve reports success and gives nothing.
        EXPECT_EQ(c->explode(pieces), Zcad::eOk);
    }
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(modelSpace().size(), before);
    {
        Opened<Curve> c(id);
        ASSERT_TRUE(c->createDrawBlock());
    }
    {
        Opened<Curve> c(id, ZcDb::kForRead);
        EXPECT_EQ(c->explode(pieces), Zcad::eOk);
    }
    EXPECT_TRUE(pieces.isEmpty());
    // Once a block exists the curve acts like the entity: one reference is added to model space
    // and the array stays empty.
    EXPECT_EQ(modelSpace().size(), before + 1);
    // In its own project the curve explodes into its graphics.
    tqutSetProjectData(1, kProject);
    {
        Opened<Curve> c(id, ZcDb::kForRead);
        EXPECT_EQ(c->explode(pieces), Zcad::eOk);
    }
    ASSERT_EQ(pieces.length(), 1);
    delete static_cast<ZcDbEntity*>(pieces[0]);
}

TEST_F(StyledEntities, TheBaseDrawsNothing) {
    Plain plain;
    ZcDbVoidPtrArray pieces;
    // Without an override of the drawing, exploding still succeeds and yields no pieces.
    EXPECT_EQ(plain.explode(pieces), Zcad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
}

std::wstring listOf(ZcDbObjectId id) {
    ZcEdCommandLine& line = zcedCommandLine();
    // The transcript is shared and keeps growing, so it is cleared to hold nothing but this
    // listing.
    line.clearTranscript();
    ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
    e->list();
    return line.transcript();
}

TEST_F(StyledEntities, TheListingHasItsExactTexts) {
    auto* style = new TestStyle();
    style->setName(L"Основной");
    const ZcDbObjectId styleId = add(style);
    const ZcDbObjectId id = addEntity(new Thing());
    {
        Opened<Thing> e(id);
        e->setNumber(12);
        e->setName(L"Профиль 1");
        e->setDescription(L"по оси");
        e->setStyleId(styleId);
    }
    // The last line says yes although hasProject was never set. It turns to no below, once the
    // entity is marked as erased from the project.
    EXPECT_EQ(listOf(id),
              L"\n\t Номер: 12\n\t Название: Профиль 1\n\t Описание: по оси\n"
              L"\n\t Стиль объекта: Основной\n\n\t Принадлежность к проекту: Да");
    {
        Opened<Thing> e(id);
        e->setErasedFromProject(true, false);
        e->setStyleId(ZcDbObjectId::kNull);
    }
    EXPECT_EQ(listOf(id),
              L"\n\t Номер: 12\n\t Название: Профиль 1\n\t Описание: по оси\n"
              L"\n\t Стиль объекта: \n\n\t Принадлежность к проекту: Нет");
}

TEST_F(StyledEntities, AnErasedStyleListsWithoutANameAndDoesNotAbort) {
    const ZcDbObjectId styleId = add(new TestStyle());
    const ZcDbObjectId id = addEntity(new Curve());
    {
        Opened<Curve> c(id);
        c->setStyleId(styleId);
    }
    {
        ZcDbObjectPointer<TestStyle> s(styleId, ZcDb::kForWrite);
        // The curve keeps the id of the erased style, so the listing has to cope with a style that
        // no longer opens. It prints an empty name.
        s->erase();
    }
    const std::wstring text = listOf(id);
    EXPECT_NE(text.find(L"\n\t Стиль объекта: \n"), std::wstring::npos) << text;
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyledEntities, DependentsAreUpdatedAndToldOfTheErase) {
    const ZcDbObjectId e1 = addEntity(new Thing()), c1 = addEntity(new Curve());
    const ZcDbObjectId gone = addEntity(new Thing());
    {
        Opened<Thing> g(gone);
        g->erase();
    }
    const ZcDbObjectId id = addEntity(new Thing());
    {
        Opened<Thing> e(id);
        e->referenceAppend(e1);
        e->referenceAppend(c1);
        e->referenceAppend(gone);
        e->referenceAppend(e1);
        e->referenceAppend(ZcDbObjectId::kNull);
        // Five calls leave three entries: the second e1 and the null id are turned away, while the
        // erased object is accepted, as its state is not checked on appending.
        EXPECT_EQ(e->referenceCount(), 3);
        EXPECT_TRUE(e->referenceIsExist(c1));
        // The erased dependent has to be passed over here and in the next call. Both live ones are
        // updated once, and the abort log must stay empty.
        e->referenceUpdateAll();
        // Tells the dependents through linkErased that this entity is going; the id they receive
        // is that of the sender.
        e->referenceRemoveThis();
    }
    // Opened after the block above has closed the sender, and for reading, since the recorded
    // calls are just inspected.
    Opened<Thing> a(e1, ZcDb::kForRead);
    Opened<Curve> b(c1, ZcDb::kForRead);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    ASSERT_EQ(a->erasedLinks.length(), 1);
    EXPECT_EQ(a->erasedLinks[0], id);
    ASSERT_EQ(b->erasedLinks.length(), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyledEntities, DetachingRemovesThisEntityFromItsLinksAndSkipsAnErasedOne) {
    const ZcDbObjectId target = addEntity(new Curve()), gone = addEntity(new Thing());
    const ZcDbObjectId id = addEntity(new Thing());
    {
        Opened<Curve> t(target);
        // The two sides of a link: the target lists this entity as a dependent, and the entity
        // names the target in its links below. Detaching follows the links to clear the targets'
        // lists.
        t->referenceAppend(id);
        Opened<Thing> g(gone);
        g->erase();
    }
    {
        Opened<Thing> e(id);
        // The erased link comes first, so the walk must skip it and go on; stopping there would
        // leave the entry in the target.
        e->links.append(gone);
        e->links.append(target);
        e->referenceRemoveThis();
    }
    Opened<Curve> t(target, ZcDb::kForRead);
    EXPECT_FALSE(t->referenceIsExist(id));
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(StyledEntities, CrossLinksAreFoundThroughBothKindsAndCyclesEnd) {
    const ZcDbObjectId a = addEntity(new Thing()), b = addEntity(new Curve()),
                       c = addEntity(new Thing()), d = addEntity(new Thing()),
                       x = addEntity(new Thing());
    // a -> b -> c -> d, and b -> d as well (a diamond, no cycle).
    {
        Opened<Thing> pa(a);
        pa->links.append(b);
        Opened<Curve> pb(b);
        pb->links.append(c);
        pb->links.append(d);
        Opened<Thing> pc(c);
        pc->links.append(d);
    }
    {
        Opened<Thing> pa(a, ZcDb::kForRead);
        EXPECT_TRUE(pa->hasCrossLink(b));
        // d is reached along two paths, through c and straight from b. Meeting it twice must not
        // be taken for a cycle, or the search for x below would also answer true.
        EXPECT_TRUE(pa->hasCrossLink(d));
        EXPECT_FALSE(pa->hasCrossLink(x));
        Opened<Thing> px(x, ZcDb::kForRead);
        EXPECT_FALSE(px->hasCrossLink(a));
    }
    // Filed data with a loop c -> b: the walk ends and answers true.
    {
        Opened<Thing> pc(c);
        pc->links.append(b);
    }
    {
        Opened<Thing> pa(a, ZcDb::kForRead);
        // x cannot be reached from a, but the loop between b and c makes the answer true. A true
        // result therefore means that a link exists or that the links are not sound.
        EXPECT_TRUE(pa->hasCrossLink(x));
    }
    // An erased link answers true.
    {
        Opened<Thing> px(x);
        px->erase();
        Opened<Thing> pd(d);
        pd->links.append(x);
        Opened<Thing> pc(c);
        // Cutting c's links removes the loop, so the erased x behind d is the one remaining reason
        // for a true answer.
        pc->links.removeAll();
    }
    Opened<Thing> pb(b, ZcDb::kForRead);
    // Neither c nor d leads to a, yet the walk from b runs through d to the erased x and answers
    // true.
    EXPECT_TRUE(static_cast<Curve*>(pb.p.object())->hasCrossLink(a));
}

TEST_F(StyledEntities, AChildErasedFromTheProjectIsFoundDownTheTree) {
    const ZcDbObjectId leaf = addEntity(new Curve()), mid = addEntity(new Thing());
    const ZcDbObjectId top = addEntity(new Thing());
    {
        Opened<Thing> t(top);
        t->children.append(mid);
        Opened<Thing> m(mid);
        // The leaf is two levels below the top and of the curve kind, so the search has to descend
        // and to handle both bases.
        m->children.append(leaf);
    }
    {
        Opened<Thing> t(top);
        EXPECT_FALSE(t->isAnyChildErasedFromProject());
    }
    {
        Opened<Curve> l(leaf);
        // Marking the leaf changes neither mid nor top; the answer at the top comes from walking
        // the tree.
        l->setErasedFromProject(true, false);
    }
    Opened<Thing> t(top);
    EXPECT_TRUE(t->isAnyChildErasedFromProject());
}

TEST_F(StyledEntities, ACopyTakesTheFieldsButNotTheBlockOrTheDependents) {
    const ZcDbObjectId style = add(new TestStyle()), other = add(new TestStyle());
    const ZcDbObjectId id = addEntity(new Thing());
    const ZcDbObjectId copyId = addEntity(new Thing());
    {
        Opened<Thing> e(id);
        e->setStyleId(style);
        e->setName(L"Имя");
        e->setNumber(4);
        e->setObjectClass(9);
        e->setHasProject(true);
        e->setProjectGUID(kProject);
        // The copy must not take over the block. If two entities held one id, replacing the block
        // of the first would erase the one used by the second.
        e->setDrawBlockId(other);
        e->referenceAppend(other);
        e->gsMarkerAppend(-2);
        Opened<Thing> copy(copyId);
        copy->assignFrom(*e.operator->());
        EXPECT_EQ(copy->name(), CString(L"Имя"));
        EXPECT_EQ(copy->number(), 4);
        EXPECT_EQ(copy->objectClass(), 9u);
        EXPECT_TRUE(copy->projectGUID() == kProject);
        EXPECT_EQ(copy->styleId(), style);
        EXPECT_TRUE(copy->drawBlockId().isNull());
        EXPECT_EQ(copy->referenceCount(), 0);
        // Markers are copied, unlike the draw block and the dependents.
        EXPECT_EQ(copy->gsMarkerCount(), 1);
    }
    // Taking over the style also enters the copy in the style's list, which now has two users.
    EXPECT_TRUE(listed(style, copyId));
    EXPECT_EQ(styleCount(style), 2);
}

// The filed items after the host entity's part.
std::vector<Tag> filedTags(const ZcDbEntity& e) {
    ZcDbRecordingFiler base;
    // The qualified call files the host entity's items alone; their number is where the styled
    // part starts in the full record.
    e.ZcDbEntity::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    EXPECT_EQ(e.dwgOutFields(&filer), Zcad::eOk);
    std::vector<Tag> tags;
    for (std::size_t i = base.items().size(); i < filer.items().size(); ++i)
        tags.push_back(filer.items()[i].tag);
    return tags;
}

TEST_F(StyledEntities, TheFilingHasItsFieldOrder) {
    Thing e;
    e.gsMarkerAppend(-1);
    e.gsMarkerAppend(-2);
    ZcDbRecordingFiler date;
    // The items of a date are recorded and not spelled out, so the expected order does not depend
    // on how ZcDbDate files itself.
    ZcDbDate().dwgOut(&date);
    std::vector<Tag> dateTags;
    for (const auto& item : date.items()) dateTags.push_back(item.tag);
    ZcDbRecordingFiler markers;
    ZcGeIntArray two;
    two.append(-1);
    two.append(-2);
    ZcGeDwgIO::outFields(&markers, two);
    ZcDbRecordingFiler empty;
    ZcGeDwgIO::outFields(&empty, ZcGeIntArray());
    // Version, object class, name, description and creator. The creation date, the modifier and
    // the modification date follow.
    std::vector<Tag> expected = {Tag::kInt32, Tag::kInt32, Tag::kString, Tag::kString,
                                 Tag::kString};
    expected.insert(expected.end(), dateTags.begin(), dateTags.end());
    expected.push_back(Tag::kString);
    expected.insert(expected.end(), dateTags.begin(), dateTags.end());
    // Style and draw block ids, the project flag, the GUID as one 32-bit item, two 16-bit items
    // and a byte run, then the number, the automatic update flag and the erased-from-project flag.
    for (Tag t : {Tag::kHardPointerId, Tag::kHardPointerId, Tag::kBool, Tag::kInt32, Tag::kInt16,
                  Tag::kInt16, Tag::kBytes, Tag::kInt32, Tag::kBool, Tag::kBool})
        expected.push_back(t);
    for (const auto& item : markers.items()) expected.push_back(item.tag);
    // The record ends with two integer arrays: the markers, and a second one that is empty here.
    for (const auto& item : empty.items()) expected.push_back(item.tag);
    EXPECT_EQ(filedTags(e), expected);
    Curve c;
    c.gsMarkerAppend(-1);
    c.gsMarkerAppend(-2);
    EXPECT_EQ(filedTags(c), expected);
}

TEST_F(StyledEntities, ARoundTripKeepsEveryFiledField) {
    const ZcDbObjectId style = add(new TestStyle()), block = add(new TestStyle());
    // The fields set below get values other than their defaults, for instance automatic update off
    // and number -5, so a field that was not filed would show up as a default.
    Thing e;
    e.setObjectClass(77);
    e.setName(L"Имя");
    e.setDescription(L"Описание");
    e.updateCreated();
    e.setHasProject(true);
    e.setProjectGUID(kProject);
    e.setNumber(-5);
    e.setAutoUpdate(false);
    e.setErasedFromProject(true, false);
    e.setDrawBlockId(block);
    e.gsMarkerAppend(-8);
    e.gsMarkerAppend(-9);
    {
        // Not in a database: the style id is stored without a list to enter.
        e.setStyleId(style);
    }
    ZcDbDwgFiler filer;
    ASSERT_EQ(e.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Thing back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.objectClass(), 77u);
    EXPECT_EQ(back.name(), CString(L"Имя"));
    EXPECT_EQ(back.description(), CString(L"Описание"));
    // The creator and the dates are compared with the source object, because updateCreated sets
    // them at run time.
    EXPECT_EQ(back.createdName(), e.createdName());
    EXPECT_EQ(back.createdDate(), e.createdDate());
    EXPECT_EQ(back.modifiedDate(), e.modifiedDate());
    EXPECT_TRUE(back.hasProject());
    EXPECT_TRUE(back.projectGUID() == kProject);
    EXPECT_EQ(back.number(), -5);
    EXPECT_FALSE(back.autoUpdate());
    EXPECT_TRUE(back.isErasedFromProject());
    EXPECT_EQ(back.styleId(), style);
    EXPECT_EQ(back.drawBlockId(), block);
    ASSERT_EQ(back.gsMarkerCount(), 2);
    EXPECT_EQ(back.gsMarkerAt(1), -9);
}

// A stream of an older version written by hand: the layout up to version 4
// has no draw block and no erased-from-project flag.
void writeOld(ZcDbDwgFiler& filer, std::uint32_t version, bool full, ZcDbObjectId block) {
    Thing plain;
    plain.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // Outside 2 to 43 the record ends at the version, so the reader must not expect fields behind
    // it.
    if (version < 2 || version > 43) return;
    filer.writeUInt32(5);
    filer.writeString(L"Старый");
    filer.writeString(L"");
    filer.writeString(L"автор");
    ZcDbDate().dwgOut(&filer);
    filer.writeString(L"");
    ZcDbDate().dwgOut(&filer);
    filer.writeHardPointerId(ZcDbObjectId::kNull);
    if (full) filer.writeHardPointerId(block);
    filer.writeBool(true);
    // The GUID goes out member by member, as 32, 16 and 16 bits and eight bytes, in the order the
    // reader takes them.
    filer.writeUInt32(kProject.Data1);
    filer.writeUInt16(kProject.Data2);
    filer.writeUInt16(kProject.Data3);
    filer.writeBytes(kProject.Data4, 8);
    filer.writeInt32(3);
    filer.writeBool(true);
    if (full) filer.writeBool(true);
    ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
    ZcGeDwgIO::outFields(&filer, ZcGeIntArray());
}

TEST_F(StyledEntities, VersionFourLoadsWithoutTheBlockForEntitiesButFullForCurves) {
    const ZcDbObjectId block = add(new TestStyle());
    {
        ZcDbDwgFiler in;
        writeOld(in, 4, false, block);
        in.rewind();
        Thing e;
        ASSERT_EQ(e.dwgInFields(&in), Zcad::eOk);
        // In the short layout, trying to read a block id would take bytes of the fields that
        // follow, so reaching the end exactly shows that the two missing fields were skipped.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(e.name(), CString(L"Старый"));
        EXPECT_EQ(e.number(), 3);
        EXPECT_TRUE(e.projectGUID() == kProject);
        EXPECT_TRUE(e.drawBlockId().isNull());
        EXPECT_FALSE(e.isErasedFromProject());
    }
    // Curves have one layout for all their versions: even version 2 carries the block id and the
    // erased flag.
    for (std::uint32_t version : {2u, 3u, 4u}) {
        ZcDbDwgFiler in;
        writeOld(in, version, true, block);
        in.rewind();
        Curve c;
        ASSERT_EQ(c.dwgInFields(&in), Zcad::eOk) << version;
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_EQ(c.drawBlockId(), block) << version;
        EXPECT_TRUE(c.isErasedFromProject()) << version;
    }
    {
        ZcDbDwgFiler in;
        // Version 5 is the first at which a styled entity expects the full layout.
        writeOld(in, 5, true, block);
        in.rewind();
        Thing e;
        ASSERT_EQ(e.dwgInFields(&in), Zcad::eOk);
        EXPECT_EQ(e.drawBlockId(), block);
        EXPECT_TRUE(e.isErasedFromProject());
    }
}

TEST_F(StyledEntities, VersionsOneAndNewerThanCurrentMakeAProxyAndZeroReadsNothing) {
    for (std::uint32_t v : {1u, 44u}) {
        // Each object needs its own filer, since reading moves the position.
        ZcDbDwgFiler in, in2;
        writeOld(in, v, true, ZcDbObjectId::kNull);
        writeOld(in2, v, true, ZcDbObjectId::kNull);
        in.rewind();
        in2.rewind();
        Thing e;
        Curve c;
        EXPECT_EQ(e.dwgInFields(&in), Zcad::eMakeMeProxy) << v;
        EXPECT_EQ(c.dwgInFields(&in2), Zcad::eMakeMeProxy) << v;
    }
    ZcDbDwgFiler in;
    writeOld(in, 0, true, ZcDbObjectId::kNull);
    in.rewind();
    Thing e;
    // Set beforehand to show that version 0 succeeds without resetting the fields.
    e.setNumber(8);
    EXPECT_EQ(e.dwgInFields(&in), Zcad::eOk);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(e.number(), 8);
}

TEST_F(StyledEntities, ATruncatedRecordChangesNothing) {
    // A record cut after the name: the read fails and the entity keeps its fields.
    ZcDbDwgFiler cut;
    Thing plain;
    plain.ZcDbEntity::dwgOutFields(&cut);
    // The version is a current one, so the failure comes from the missing data and not from the
    // version check.
    cut.writeUInt32(43);
    cut.writeUInt32(5);
    cut.writeString(L"Обрезанный");
    cut.rewind();
    Thing e;
    e.setName(L"Прежний");
    EXPECT_NE(e.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(e.name(), CString(L"Прежний"));
    // The class 5 and the name were both in the record before the cut, yet neither arrived. The
    // fields must be read aside and taken over only when the whole record is in.
    EXPECT_EQ(e.objectClass(), 0u);
}

}  // namespace
