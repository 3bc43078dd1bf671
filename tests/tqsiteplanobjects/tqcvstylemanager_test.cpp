// The site-plan style tree a valid drawing gets at load, its repair, and
// the lookups by style type; the object manager's lookups by kind.
#include "tqsiteplanobjects/tqcvstylemanager.h"

#include <gtest/gtest.h>

#include <string>

#include "cvtesting.h"
#include "tqsiteplanobjects/tqcvobjectmanager.h"
#include "tqsiteplanobjects/tqdbsettingscivil.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Node = ZcDbObjectPointer<TqDbTreeNode>;

// The branch below the node as "key(caption,data,sorted)[children]", in order.
std::wstring branchText(const ZcDbObjectId& id) {
    Node node(id, ZcDb::kForRead);
    // A null or unopenable id yields a mark that matches no expected tree, so the comparison fails
    // with readable text.
    if (node.openStatus() != Zcad::eOk) return L"?";
    // The shared root, for example, prints as Common_Root(Общие,0,-), the dash saying that its
    // entries are not sorted.
    std::wstring text = std::wstring(node->key().GetString()) + L"(" + node->caption().GetString() +
                        L"," + std::to_wstring(node->data()) + L"," +
                        (node->needSort() ? L"s" : L"-") + L")";
    // A node without entries gets no brackets, which tells an empty branch from a filled one.
    if (node->count() == 0) return text;
    text += L"[";
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId entry;
        node->at(i, key, entry);
        if (i) text += L" ";
        // Opened as a plain object first, since an entry may be another node, a style or the
        // settings.
        ZcDbObjectPointer<ZcDbObject> object(entry, ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk && TqDbTreeNode::cast(object.object())) {
            // Closed before the recursion opens the same entry as a node, so that the entry is not
            // held open twice.
            object.close();
            text += branchText(entry);
        } else {
            // Anything that is not a node is printed by its key alone, as with the standard styles
            // and Civil_Settings.
            text += key.GetString();
        }
    }
    return text + L"]";
}

// Counts over the whole database instead of the tree, so objects that no node refers to are found
// as well. Objects of derived classes count too, and those that cannot be opened are passed over.
int objectCount(ZcDbDatabase* db, ZcRxClass* cls) {
    int count = 0;
    for (const ZcDbObjectId& id : db->objectIds()) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk && object->isKindOf(cls)) ++count;
    }
    return count;
}

// The three statement nodes are sorted and hold one standard style each. The 1 in the root's data
// matters: the repair test below sets it to 0 and expects it back.
constexpr const wchar_t* kNewTree =
    L"Civil(ГЕНПЛАН,1,-)[Common_Root(Общие,0,-)[Common_Table_Styles(Стили ведомостей,0,-)["
    L"Common_Table_Pavement(Тротуары, дорожки и площадки,0,s)[Стандартный] "
    L"Common_Table_Architectural(Малые архитектурные формы,0,s)[Стандартный] "
    L"Common_Table_Landscape(Элементы озеленения,0,s)[Стандартный]]] Civil_Settings]";

// Both managers are single instances shared by all drawings, which is why the lookups are given
// the database.
struct SitePlanStyles : cvtest::LoadedSitePlan {
    const TqCvStyleManager& manager() const { return TqCvStyleManager::instance(); }
    const TqCvObjectManager& objects() const { return TqCvObjectManager::instance(); }
};

TEST_F(SitePlanStyles, ANewDrawingGetsTheExactTreeStylesSettingsAndStorages) {
    // Nothing is created by the test itself; the tree is there because the module was loaded when
    // the drawing was opened.
    EXPECT_EQ(branchText(manager().root(db())), kNewTree);
    // One style for each of the three statement nodes.
    EXPECT_EQ(objectCount(db(), TqDbTableStyle::desc()), 3);
    EXPECT_EQ(objectCount(db(), TqDbSettingsCivil::desc()), 1);
    ZcDbObjectPointer<TqDbSettingsCivil> settings(manager().settings(db()), ZcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Zcad::eOk);
    EXPECT_EQ(settings->savedSettingsVersion(), 1);
    // 41 is pavement, 42 architectural forms and 43 landscape; 40 is the node above them.
    for (int type : {41, 42, 43}) {
        const ZcDbObjectId standard = manager().styleStandard(type, db());
        ASSERT_FALSE(standard.isNull()) << type;
        // The settings and the tree must name the same style, and the lookup from the style back
        // to its type must close the circle.
        EXPECT_EQ(settings->styleId(static_cast<TqCv::StyleType>(type)), standard) << type;
        EXPECT_EQ(manager().styleType(standard), type);
        ZcDbObjectPointer<TqDbTableStyle> style(standard, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), CString(L"Стандартный"));
        EXPECT_FALSE(manager().styleExpressionStorage(type, db()).isNull()) << type;
    }
    EXPECT_EQ(settings->layerName(TqCv::kObjectTableLandscape),
              CString(L"A_ГЕНПЛАН_ВЕДОМОСТИ_ЭЛЕМЕНТЫ_ОЗЕЛЕНЕНИЯ"));
    // The pavement storage holds the volume expression, the others nothing.
    ZcDbObjectPointer<TqDbExpressionStorage> pavement(manager().styleExpressionStorage(41, db()),
                                                      ZcDb::kForWrite);
    ASSERT_EQ(pavement.openStatus(), Zcad::eOk);
    // Appending a name already held answers null, so null here proves that the expression exists.
    // The storage is open for write because a successful append changes it.
    EXPECT_EQ(pavement->append(L"Объем"), nullptr) << "already there";
    ZcDbObjectPointer<TqDbExpressionStorage> landscape(manager().styleExpressionStorage(43, db()),
                                                       ZcDb::kForWrite);
    ASSERT_EQ(landscape.openStatus(), Zcad::eOk);
    EXPECT_NE(landscape->append(L"Объем"), nullptr) << "empty until now";
}

TEST_F(SitePlanStyles, ASecondLoadChangesNothing) {
    const std::wstring before = branchText(manager().root(db()));
    // The tree text alone would miss objects made a second time but never linked in, so the
    // objects are counted too.
    const int objectsBefore = db()->objectIds().size();
    // The answer is 1 even when there is nothing to add.
    EXPECT_EQ(manager().createDatabase(db()), 1);
    // Takes the path of a drawing being loaded, in addition to the direct call above.
    app()->OnkLoadDwgMsg();
    EXPECT_EQ(branchText(manager().root(db())), before);
    EXPECT_EQ(db()->objectIds().size(), objectsBefore);
}

TEST_F(SitePlanStyles, AMissingSettingsObjectIsAddedAlone) {
    // An older tree: no settings and no table styles node.
    const ZcDbObjectId civilId = manager().root(db());
    {
        // The inner blocks close the nodes before the repair has to open them itself.
        Node civil(civilId, ZcDb::kForWrite);
        ASSERT_EQ(civil.openStatus(), Zcad::eOk);
        // Removal is by id, so the key is looked up first.
        civil->remove(civil->at(CString(L"Civil_Settings")));
        civil->setData(0);
    }
    {
        Node common(manager().rootCommon(db()), ZcDb::kForWrite);
        common->remove(common->at(CString(L"Common_Table_Styles")));
    }
    // The settings are looked up through the tree, so taking out the entry is enough to make them
    // disappear.
    EXPECT_TRUE(manager().settings(db()).isNull());
    EXPECT_EQ(manager().createDatabase(db()), 1);
    // The root's data is back at 1 and the settings are linked in again, but the table styles node
    // stays away: the repair does not rebuild the branch of styles.
    EXPECT_EQ(branchText(civilId), L"Civil(ГЕНПЛАН,1,-)[Common_Root(Общие,0,-) Civil_Settings]");
    EXPECT_TRUE(manager().styleRoot(41, db()).isNull());
    EXPECT_TRUE(manager().styleStandard(41, db()).isNull());
}

TEST_F(SitePlanStyles, MissingNodesAnswerNull) {
    {
        // Type 40 answers with the node that holds the three statement nodes, so one of them can
        // be taken out here.
        Node tables(manager().styleRoot(40, db()), ZcDb::kForWrite);
        tables->remove(tables->at(CString(L"Common_Table_Pavement")));
    }
    EXPECT_TRUE(manager().styleRoot(41, db()).isNull());
    // The sibling is still found, so a missing node affects its own type alone.
    EXPECT_FALSE(manager().styleRoot(42, db()).isNull());
    EXPECT_TRUE(manager().styleRoot(5, db()).isNull());
    // Nodes this module never makes: no abort, null.
    for (int type : {20, 30, 110, 41}) {
        // Type 41 belongs in this list because its node was removed above.
        EXPECT_TRUE(manager().styleStandard(type, db()).isNull()) << type;
        EXPECT_TRUE(manager().styleByName(type, L"Стандартный", db()).isNull()) << type;
        EXPECT_TRUE(manager().styleExpressionStorage(type, db()).isNull()) << type;
    }
    // Type 40 is a group of styles and has no default of its own.
    EXPECT_TRUE(manager().styleDefault(40, db()).isNull());
}

TEST_F(SitePlanStyles, StyleTypesOfNodesStylesAndStorages) {
    ZcDbObjectId labelsId;
    {
        Node common(manager().rootCommon(db()), ZcDb::kForWrite);
        // Makes a sorted node beside the table styles, which the module does not create by itself.
        labelsId = common->create(L"Common_Label_Styles", L"Подписи", 0, true, -1);
    }
    ZcDbObjectId labelId;
    {
        auto* label = new TqDbLabelStyle();
        // The object stays open after it is added and is closed before the tree refers to it.
        ASSERT_EQ(db()->addZcDbObject(labelId, label), Zcad::eOk);
        label->close();
        Node labels(labelsId, ZcDb::kForWrite);
        labels->setAt(L"Подпись", labelId, true);
    }
    EXPECT_EQ(manager().styleType(manager().styleStandard(43, db())), 43);
    EXPECT_EQ(manager().styleType(manager().styleExpressionStorage(41, db())), 41);
    // The node of the label styles answers 30 in the next check, yet the style under it answers 0:
    // the type is not simply passed down from the node above.
    EXPECT_EQ(manager().styleType(labelId), 0) << "only the statement nodes own styles";
    EXPECT_EQ(manager().styleType(labelsId), 30);
    EXPECT_EQ(manager().styleType(manager().root(db())), 1);
    // The settings hang in the same tree but are no style, so they answer 0 just as a null id
    // does.
    EXPECT_EQ(manager().styleType(manager().settings(db())), 0);
    EXPECT_EQ(manager().styleType(ZcDbObjectId::kNull), 0);
    EXPECT_EQ(manager().styleTypeString(42),
              CString(L"Стиль общей ведомости генплана - Малые архитектурные формы"));
    EXPECT_EQ(manager().styleTypeString(40), CString(L"Неизвестный стиль"));
    EXPECT_EQ(manager().styleHelpTheme(41), CString(L".htm"));
    // 41 is a type of table style, so no label style can be made for it; 40 in the next line is a
    // group and has no table style.
    EXPECT_EQ(manager().createDefaultLabelStyle(41, L"x"), nullptr);
    EXPECT_EQ(manager().createDefaultTableStyle(40, L"x"), nullptr);
    // A name that exists already makes nothing.
    EXPECT_TRUE(manager().createDefault(41, L"стандартный", db()).isNull());
    // The name refused above differs from the existing one only in the case of its first letter,
    // so names are compared without regard to case; a different name is accepted.
    EXPECT_FALSE(manager().createDefault(41, L"Второй", db()).isNull());
}

TEST_F(SitePlanStyles, ObjectLayersAndLookupsByKind) {
    // A kind without a layer setting falls back to layer 0.
    EXPECT_EQ(objects().objectLayer(23, db()), CString(L"0"));
    EXPECT_EQ(objects().objectLayer(20, db()),
              CString(L"A_ГЕНПЛАН_ВЕДОМОСТИ_ТРОТУАРЫ_ДОРОЖКИ_И_ПЛОЩАДКИ"));
    objects().setObjectLayer(21, L"ФОРМЫ", db());
    EXPECT_EQ(objects().objectLayer(21, db()), CString(L"ФОРМЫ"));
    // Takes no database and works on the current drawing; asking for the id makes the layer when
    // it is not there yet.
    const ZcDbObjectId layerId = objects().objectLayerId(21);
    ASSERT_FALSE(layerId.isNull());
    EXPECT_EQ(objects().objectLayerId(21), layerId) << "found, not made twice";
    ZcArray<ZcDbObjectId> ids;
    // Filled beforehand, so that the empty array below shows that the call clears what it was
    // given.
    ids.append(layerId);
    EXPECT_FALSE(objects().getObjectArray(20, ids, db()));
    EXPECT_TRUE(ids.isEmpty());
    // A number that is no object kind answers false as well.
    EXPECT_FALSE(objects().getObjectArray(5, ids, db()));
    EXPECT_EQ(objects().isNameExists(20, L"Ведомость", db()), 0);
    EXPECT_EQ(objects().objectType(manager().settings(db())), TqCv::kObjectNone);
    EXPECT_TRUE(objects().root(db()).isNull()) << "never made by this module";
    // Success is reported although no root of objects exists before the call.
    EXPECT_EQ(objects().createDatabase(db()), 1);
}

}  // namespace
