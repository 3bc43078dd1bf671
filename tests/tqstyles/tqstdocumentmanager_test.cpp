/*
 * Checks the tree of document nodes that the manager builds in a drawing, and the lookups by
 * numeric type code that run through it. DocumentTree works on a bare database: SetUp prepares the
 * styles, each test calls createDatabase first, and the helpers then open nodes directly to
 * inspect or damage the tree before the manager is asked again. DocumentTreeInDocument uses a
 * working document whose branches already exist and lets report entities file themselves. Nodes
 * are closed before the manager needs them, since one held open for write cannot be read.
 */
#include "tqstyles/tqstdocumentmanager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reporttablestesting.h"
#include "support/drawingtesting.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqststylesapp.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"

namespace {

using reporttest::TestReport;
using DocManager = TqStDocumentManager;

struct DocumentTree : tqstylestest::Drawing {
    DocManager& manager = DocManager::instance();
    void SetUp() override { ASSERT_TRUE(TqStStylesApp::prepareDatabase(db())); }

    // The nodes of a branch, its root included.
    int countNodes(const ZcDbObjectId& id) {
        // Counts the node itself plus its descendants; a node that cannot be opened counts as 0.
        // The child ids are copied and the node is closed before the recursion, so no chain of
        // open parents builds up.
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return 0;
        std::vector<ZcDbObjectId> children;
        for (int i = 0; i < node->count(); ++i) children.push_back(node->at(i));
        node.close();
        int n = 1;
        for (const ZcDbObjectId& child : children) {
            ZcDbObjectPointer<TqDbTreeNode> c(child, ZcDb::kForRead);
            if (c.openStatus() != Zcad::eOk) continue;
            c.close();
            n += countNodes(child);
        }
        return n;
    }
    // The data of a branch root is its version number. A failed open yields -1000, which matches
    // no expected version, so the comparison fails instead of the process going down on a null
    // node.
    int dataOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->data() : -1000;
    }
    // The ASSERT returns from this helper alone: the edit is skipped and the failure recorded, but
    // the calling test goes on. The node closes when the helper returns, so the manager can open
    // it next.
    template <class F>
    void editNode(const ZcDbObjectId& id, F f) {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        f(*node.object());
    }
    // Goes from the named objects dictionary through the root key to the documents key. It relies
    // on createDatabase having run, as the results are not checked. The root is a plain pointer
    // and has to be closed by hand.
    ZcDbObjectId documents() {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbDictionary* root = nullptr;
        named->getAt(TqSt::g_strRootKey.GetString(), root, ZcDb::kForRead);
        ZcDbObjectId id;
        root->getAt(TqSt::g_strDocumentsKey.GetString(), id);
        root->close();
        return id;
    }
    std::vector<std::wstring> childKeys(const ZcDbObjectId& id) {
        std::vector<std::wstring> keys;
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId child;
            node->at(i, key, child);
            keys.emplace_back(key.GetString());
        }
        return keys;
    }
};

TEST_F(DocumentTree, ANewDrawingGetsFourBranches) {
    ASSERT_EQ(manager.createDatabase(db()), 1);
    EXPECT_EQ(childKeys(documents()),
              (std::vector<std::wstring>{L"Module_General_Root", L"Module_Civil_Root",
                                         L"Module_Alignment_Root", L"Module_Network_Root"}));
    // The general branch is at version 5 and the other three at version 1; the upgrade test sets
    // these numbers back.
    EXPECT_EQ(dataOf(manager.rootModuleGeneral(db())), 5);
    EXPECT_EQ(dataOf(manager.rootModuleCivil(db())), 1);
    EXPECT_EQ(dataOf(manager.rootModuleAlignment(db())), 1);
    EXPECT_EQ(dataOf(manager.rootModuleNetwork(db())), 1);
    EXPECT_EQ(countNodes(manager.rootModuleGeneral(db())), 17);
    EXPECT_EQ(countNodes(manager.rootModuleCivil(db())), 6);
    EXPECT_EQ(countNodes(manager.rootModuleAlignment(db())), 12);
    EXPECT_EQ(countNodes(manager.rootModuleNetwork(db())), 5);
    EXPECT_TRUE(manager.root(124, db()).isNull()) << "never made";
    EXPECT_TRUE(manager.root(200, db()).isNull());
    // documentType is the inverse of root: the node found for a code must give back that same
    // code.
    for (int code : {100, 111, 117, 133, 314, 413, 515, 524}) {
        const ZcDbObjectId id = manager.root(code, db());
        ASSERT_FALSE(id.isNull()) << code;
        EXPECT_EQ(manager.documentType(id), code);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(manager.root(112, db()), ZcDb::kForRead);
        EXPECT_EQ(node->caption(), CString(L"Точечные объекты"));
        EXPECT_TRUE(node->needSort());
        ZcDbObjectPointer<TqDbTreeNode> folder(manager.root(111, db()), ZcDb::kForRead);
        EXPECT_FALSE(folder->needSort());
    }
    // Loading it again adds nothing.
    ASSERT_EQ(manager.createDatabase(db()), 1);
    // The leading 1 is the documents node itself, so the whole tree has 41 nodes after either
    // call.
    EXPECT_EQ(countNodes(documents()), 1 + 17 + 6 + 12 + 5);
}

TEST_F(DocumentTree, AnOldGeneralBranchIsUpgraded) {
    ASSERT_EQ(manager.createDatabase(db()), 1);
    const ZcDbObjectId general = manager.rootModuleGeneral(db());
    // Back to version 1: without the layer summary, the quantities and the complex table.
    editNode(manager.root(111, db()), [](TqDbTreeNode& n) {
        n.remove(CString(L"Common_Table_LayerSummary"));
        n.remove(CString(L"Common_Table_Complex"));
    });
    editNode(general, [](TqDbTreeNode& n) {
        n.remove(CString(L"QuantityTakeoff_Root"));
        n.setData(1);
    });
    // The three removed entries take six nodes with them, leaving 11. The check makes sure that
    // the tree was really cut down before the upgrade is judged.
    ASSERT_EQ(countNodes(general), 17 - 6);
    ASSERT_EQ(manager.createModuleGeneral(db()), 1);
    EXPECT_EQ(countNodes(general), 17);
    EXPECT_EQ(dataOf(general), 5);
    EXPECT_FALSE(manager.root(132, db()).isNull());

    // Drawings of versions 3 and 4 lack just the complex table. The count of 17 shows that the
    // upgrade adds it without doubling the parts already there.
    for (int version : {3, 4}) {
        editNode(manager.root(111, db()),
                 [](TqDbTreeNode& n) { n.remove(CString(L"Common_Table_Complex")); });
        editNode(general, [version](TqDbTreeNode& n) { n.setData(version); });
        ASSERT_EQ(manager.createModuleGeneral(db()), 1);
        EXPECT_EQ(countNodes(general), 17) << "only the complex table again, " << version;
        EXPECT_FALSE(manager.root(117, db()).isNull());
    }
}

TEST_F(DocumentTree, KeysMatchWithoutCaseOnlyWhenLookingDown) {
    ASSERT_EQ(manager.createDatabase(db()), 1);
    // This changes the key under which the parent holds the node. The way down ignores case, so
    // code 110 is still found.
    editNode(manager.rootModuleGeneral(db()),
             [](TqDbTreeNode& n) { n.renameKey(L"Common_Root", L"common_root"); });
    const ZcDbObjectId common = manager.root(110, db());
    ASSERT_FALSE(common.isNull());
    // Now the node's own key changes too. Working out a type from a node compares keys exactly, so
    // the answer becomes -1.
    editNode(common, [](TqDbTreeNode& n) { n.setKey(L"common_root"); });
    EXPECT_EQ(manager.documentType(common), -1);
    ZcArray<ZcDbObjectId> selected;
    EXPECT_FALSE(manager.getDocumentArrayBySSGet(513, selected));
    EXPECT_TRUE(selected.isEmpty());

    // Without "Common_Root" every type answers nothing.
    editNode(manager.rootModuleGeneral(db()),
             [](TqDbTreeNode& n) { n.remove(CString(L"common_root")); });
    EXPECT_TRUE(manager.root(500, db()).isNull());
    // The module roots are reached without passing through "Common_Root", so they are still found.
    EXPECT_FALSE(manager.rootModuleAlignment(db()).isNull());
}

TEST_F(DocumentTree, ANodeThatCannotBeOpenedAnswersNothing) {
    ASSERT_EQ(manager.createDatabase(db()), 1);
    const ZcDbObjectId common = manager.root(110, db());
    ZcDbObjectPointer<TqDbTreeNode> held(common, ZcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Zcad::eOk);
    // Held open for write, it cannot be read through: no abort, no node.
    EXPECT_TRUE(manager.root(112, db()).isNull());
    // With no node to read there are no taken names, so the proposed name comes back unchanged.
    EXPECT_EQ(manager.nextName(112, L"Имя", db()), CString(L"Имя"));
    ZcArray<ZcDbObjectId> ids;
    EXPECT_FALSE(manager.getDocumentArray(112, ids, db()));
    held.close();
    EXPECT_FALSE(manager.root(112, db()).isNull());
}

TEST_F(DocumentTree, NamesStayUniqueWithinANode) {
    ASSERT_EQ(manager.createDatabase(db()), 1);
    // The two entries refer to other nodes of the tree; they serve merely to occupy names under
    // 112.
    editNode(manager.root(112, db()), [this](TqDbTreeNode& n) {
        n.setAtReference(L"Ведомость", manager.root(113, db()));
        n.setAtReference(L"Ведомость (1)", manager.root(114, db()));
    });
    EXPECT_EQ(manager.isNameExist(112, L"ведомость", db()), 1);
    // Names are compared without case, so both the plain name and "(1)" count as taken and the
    // result is "(2)", in the spelling that was asked for.
    EXPECT_EQ(manager.nextName(112, L"ВЕДОМОСТЬ", db()), CString(L"ВЕДОМОСТЬ (2)"));
    EXPECT_EQ(manager.nextName(112, L"Другая", db()), CString(L"Другая"));
    manager.renameTableData(112, L"ведомость (1)", L"Третья", db());
    EXPECT_EQ(manager.isNameExist(112, L"Третья", db()), 1);
    EXPECT_EQ(manager.isNameExist(112, L"Ведомость (1)", db()), 0);
    ZcArray<ZcDbObjectId> ids;
    EXPECT_TRUE(manager.getDocumentArray(112, ids, db()));
    // Still two entries: the rename moved one to a new name and added none.
    EXPECT_EQ(ids.length(), 2);
    EXPECT_FALSE(manager.getDocumentArray(113, ids, db()));
}

// A drawing the host opens: the module builds the tree and files report tables.
struct DocumentTreeInDocument : tqstylestest::WorkingDocument {
    static void SetUpTestSuite() {
        tqstylestest::Drawing::SetUpTestSuite();
        TestReport::registerClass();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        // The type is static and shared by all reports, so TearDown sets it back to -1 to keep it
        // out of other tests.
        TestReport::type = 112;
    }
    void TearDown() override {
        TestReport::type = -1;
        WorkingDocument::TearDown();
    }
    ZcDbObjectId addReport(const wchar_t* name) {
        auto* report = new TestReport();
        // The qualified call runs the base class's setName even if TestReport overrides it. The
        // name is set before the append so that the report is filed under it.
        report->TqDbStyleEntity::setName(name);
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(doc->database()->modelSpaceId(),
                                                   ZcDb::kForWrite);
        ZcDbObjectId id;
        EXPECT_EQ(ms->appendZcDbEntity(id, report), Zcad::eOk);
        report->close();
        return id;
    }
    ZcDbObjectId entry(const wchar_t* name) {
        ZcDbObjectPointer<TqDbTreeNode> node(DocManager::instance().root(112, doc->database()),
                                             ZcDb::kForRead);
        return node.openStatus() == Zcad::eOk ? node->at(CString(name)) : ZcDbObjectId::kNull;
    }
};

TEST_F(DocumentTreeInDocument, ReportTablesAreFiledAndErasedById) {
    ASSERT_FALSE(DocManager::instance().root(112, doc->database()).isNull())
        << "the new drawing got its branches";
    const ZcDbObjectId first = addReport(L"Первая");
    const ZcDbObjectId second = addReport(L"Вторая");
    EXPECT_EQ(entry(L"Первая"), first);
    EXPECT_EQ(entry(L"Вторая"), second);
    EXPECT_EQ(DocManager::instance().documentType(first), 112);

    // Renamed to the other's name, the first still removes only its own entry.
    {
        ZcDbObjectPointer<TestReport> r(first, ZcDb::kForWrite);
        // With both reports called "Вторая", an erase that went by name would take the second
        // one's entry; matching the id keeps it.
        r->TqDbStyleEntity::setName(L"Вторая");
        r->erase();
    }
    EXPECT_TRUE(entry(L"Первая").isNull());
    EXPECT_EQ(entry(L"Вторая"), second);
    {
        // The third argument lets an erased object be opened. The old name is put back before the
        // unerase, so the report is filed under "Первая" again.
        ZcDbObjectPointer<TestReport> r(first, ZcDb::kForWrite, true);
        r->TqDbStyleEntity::setName(L"Первая");
        r->erase(false);
    }
    EXPECT_EQ(entry(L"Первая"), first) << "unerased, filed again";
    EXPECT_EQ(tqstDocumentManager(), &DocManager::instance());
}

// The statements' selection filters by the statement entity's DXF name: a
// drawing holding only a line has no statement to select.
struct StatementSelection : tqstylestest::WorkingDocument {};

TEST_F(StatementSelection, TakesOnlyStatementEntities) {
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    // The line gives the selection something to find, so an empty result shows that the filter
    // works and not merely that the drawing is empty.
    tqtest::addToModelSpace(working, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    ZcArray<ZcDbObjectId> selected;
    EXPECT_FALSE(DocManager::instance().getDocumentArrayBySSGet(512, selected));
    EXPECT_TRUE(selected.isEmpty());
}

}  // namespace
