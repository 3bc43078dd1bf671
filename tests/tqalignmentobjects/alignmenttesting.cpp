/*
 * Sets up what the alignment tests start from: the module with its classes and a test entity
 * class, a working database, two small plans, and a tree of style nodes. The fixture registers the
 * classes before it switches the working database, and puts the previous one back at the end. The
 * style branch is grown from the root down, each node being created through its opened parent and
 * filled with standard styles and expression storages.
 */
#include "alignmenttesting.h"

#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqststylesapp.h"
#include "zrx/db/zdbobjectpointer.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace aligntest {

ZcRxClass* NamedThing::gpDesc = nullptr;

// Lists are held for kinds 3 and 7 alone. Another kind, or an empty list, leaves `ids` empty and
// gives false; whatever the caller had in it is cleared first.
bool NamedThing::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    ids.removeAll();
    if (kind == 3) ids = sampleLines;
    if (kind == 7) ids = sampleGroups;
    return !ids.isEmpty();
}

namespace {
constexpr const wchar_t* kModuleFile = L"TqAlignmentObjects23.zrx";
}  // namespace

void registerAlignmentClasses() {
    // The module registers its classes (and loads the style module first);
    // another suite may have unloaded it since the last test.
    ASSERT_TRUE(zcrxLoadModule(kModuleFile, false)) << zcrxDynamicLinker()->lastError();
    zrx::registerClassOnce(
        NamedThing::gpDesc, L"TqTestAlignNamedThing", L"TqDbStyleEntity", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new NamedThing()); }, L"TQTESTALIGNNAMEDTHING",
        L"TqTest");
    // The new class names its parent by text, so the hierarchy has to be rebuilt before casts and
    // class checks can follow that link.
    zcrxBuildClassHierarchy();
}

ModuleReference::~ModuleReference() {
    // Gives back one reference, and none when SetUp found the module not loaded.
    if (held) zcrxUnloadModule(kModuleFile);
}

void AlignmentDrawing::SetUp() {
    registerAlignmentClasses();
    // Read after registration, which loads the module, so that the load is matched by one unload.
    module.held = zcrxDynamicLinker()->referenceCount(kModuleFile) > 0;
    previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    zrx::clearAbortLog();
}

void AlignmentDrawing::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
}

// The point (100, 100) lies 100 from both ends of the curve. A quarter circle around it leaves the
// first tangent along X and meets the second along Y, for a length of 100 + 157.08 + 50 = 307.08.
void buildPlan(TqRsAlignmentPlan& plan) {
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 100),
                                                  ZcGePoint2d(200, 100), 0)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(200, 100, 200, 150)), 1);
}

// The corner at (100, 0) turns by atan(150 / 100), or 0.983 rad. Clothoids of 40 and 50 at radius
// 80 take 0.25 and 0.3125 rad of it, which leaves 0.420 rad, an arc of about 33.6. Longer spirals
// or a sharper radius change that remainder, which must stay positive for a curve to fit.
void buildSpiralPlan(TqRsAlignmentPlan& plan) {
    ZcGeLineSeg2d in(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0));
    ZcGeLineSeg2d out(ZcGePoint2d(100, 0), ZcGePoint2d(200, 150));
    TqRsAlignmentPlan::PIInfo pi;
    pi.type = TqSt::kPISpiralCurve;
    pi.radius = 80;
    pi.spiralInLength = 40;
    pi.spiralOutLength = 50;
    TqRsPlanEntitySpiral* s1 = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    TqRsPlanEntitySpiral* s2 = nullptr;
    ASSERT_EQ(TqMtAlignment::filletVertex(in, out, pi, s1, curve, s2), 1);
    // The tangents are made after filletVertex, from `in` and `out` as it leaves them, and the
    // five pieces are appended in the order they are travelled.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(in.startPoint(), in.endPoint())), 1);
    ASSERT_EQ(plan.append(s1), 1);
    ASSERT_EQ(plan.append(curve), 1);
    ASSERT_EQ(plan.append(s2), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(out.startPoint(), out.endPoint())), 1);
}

ZcDbObjectId addNamedEntity(ZcDbDatabase* db, const wchar_t* name) {
    auto* thing = new NamedThing();
    thing->setName(name);
    return tqtest::addToModelSpace(db, thing);
}

ZcDbObjectId addOwnedByNode(ZcDbDatabase* db, const ZcDbObjectId& node, const wchar_t* key,
                            ZcDbObject* object) {
    // The object joins the database first, because the node stores it by id.
    const ZcDbObjectId id = tqtest::addObject(db, object);
    ZcDbObjectPointer<TqDbTreeNode> parent(node, ZcDb::kForWrite);
    EXPECT_EQ(parent.openStatus(), Zcad::eOk);
    // The check guards the dereference when the node did not open. The id is returned even so, and
    // the object is then in the database but not under the node.
    if (parent.openStatus() == Zcad::eOk) EXPECT_GE(parent->setAt(key, id, true), 0);
    return id;
}

namespace {

// The parent is closed again when `node` goes out of scope, so the returned child and its siblings
// can be worked on next. A parent that does not open gives a null id.
ZcDbObjectId branchChild(const ZcDbObjectId& parent, const CString& key, bool needSort) {
    ZcDbObjectPointer<TqDbTreeNode> node(parent, ZcDb::kForWrite);
    EXPECT_EQ(node.openStatus(), Zcad::eOk);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->create(key, TqAgStyleManager::nodeCaption(key).GetString(), 0, needSort, -1);
}

void giveExpressionStorage(ZcDbDatabase* db, const ZcDbObjectId& node, ZcDbObjectId* storage) {
    auto* object = new TqDbExpressionStorage();
    ZcDbObjectId id;
    EXPECT_EQ(db->addZcDbObject(id, object), Zcad::eOk);
    // addZcDbObject leaves the object open for writing, so the owner can be set directly, and the
    // object must then be closed.
    object->setOwnerId(node);
    object->close();
    ZcDbObjectPointer<TqDbTreeNode> owner(node, ZcDb::kForWrite);
    owner->setExpressionStorageId(id);
    if (storage) *storage = id;
}

}  // namespace

StyleBranch buildStyleBranch(ZcDbDatabase* db, bool withModuleRoot) {
    using M = TqAgStyleManager;
    StyleBranch b;
    EXPECT_TRUE(TqStStylesApp::prepareDatabase(db));
    b.styles = tqstGetStylesRoot(db);
    // moduleRoot is set only when the extra level is asked for; otherwise the alignment node hangs
    // straight from the styles root.
    const ZcDbObjectId parent =
        withModuleRoot ? (b.moduleRoot = branchChild(b.styles, M::kNodeKey_Module_Root, false))
                       : b.styles;
    b.alignment = branchChild(parent, M::kNodeKey_Alignment_Root, false);
    {
        // The inner block closes the node before branchChild opens it for writing again to add its
        // children.
        ZcDbObjectPointer<TqDbTreeNode> node(b.alignment, ZcDb::kForWrite);
        node->setData(M::kCurrentStyleVersion);
    }
    b.objectStyles = branchChild(b.alignment, M::kNodeKey_Alignment_Object_Styles, true);
    b.labelStyles = branchChild(b.alignment, M::kNodeKey_Alignment_Label_Styles, false);
    b.tableStyles = branchChild(b.alignment, M::kNodeKey_Alignment_Table_Styles, false);
    b.errorStyles = branchChild(b.alignment, M::kNodeKey_Alignment_Error_Styles, true);
    b.standardStyle = addOwnedByNode(db, b.objectStyles, L"Стандартный", new TqDbAlignmentStyle());
    const ZcDbObjectId labelSets =
        branchChild(b.labelStyles, M::kNodeKey_Alignment_Label_Set, true);
    b.standardLabelSet = addOwnedByNode(db, labelSets, L"Стандартный", new TqDbAlignmentLabelSet());
    // Walks the enumerators by value, so each type numbered between the two ends gets a node and a
    // storage. Only the station type gets a standard style, and the curve type's ids are kept for
    // the tests.
    for (int type = TqAg::kStyleLabelStation; type <= TqAg::kStyleLabelBreak; ++type) {
        const auto kind = static_cast<TqAg::StyleType>(type);
        const ZcDbObjectId node = branchChild(b.labelStyles, M::styleNodeKey(kind), true);
        giveExpressionStorage(db, node, kind == TqAg::kStyleLabelCurve ? &b.curveStorage : nullptr);
        if (kind == TqAg::kStyleLabelCurve) b.curveNode = node;
        if (kind == TqAg::kStyleLabelStation)
            b.standardStation = addOwnedByNode(db, node, L"Стандартный", new TqDbLabelStyle());
    }
    for (int type = TqAg::kStyleTableEntity; type <= TqAg::kStyleTableAlongPoint; ++type) {
        const auto kind = static_cast<TqAg::StyleType>(type);
        const ZcDbObjectId node = branchChild(b.tableStyles, M::styleNodeKey(kind), true);
        // The segment table is the one kind left without an expression storage; it still gets its
        // standard style.
        if (kind != TqAg::kStyleTableSegment) giveExpressionStorage(db, node, nullptr);
        addOwnedByNode(db, node, L"Стандартный", new TqDbTableStyle());
    }
    return b;
}

}  // namespace aligntest
