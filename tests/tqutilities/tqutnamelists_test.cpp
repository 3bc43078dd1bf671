/*
 * Checks the helpers that collect symbol names into arrays and combo boxes, search and size those
 * controls, validate layer names, expand trees and set the wait cursor. A fixture supplies a
 * window system, a document and a parent window, because the controls must be created as children
 * of a real window. Tests add their own records to the drawing's tables and compare names and
 * positions. The array helpers differ on old contents, some replacing and others appending, so
 * arrays are filled beforehand where that matters.
 */
#include "tqutilities/tqutnamelists.h"

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "afx/ccombobox.h"
#include "afx/clistbox.h"
#include "afx/ctreectrl.h"
#include "headless/scriptedsession.h"
#include "headless/windowinput.h"
#include "zrx/db.h"

namespace {

std::vector<std::wstring> strings(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a[i].str());
    return out;
}

// Table and Record must belong together and match the kind of table the id names. Both are closed
// again, so the helpers under test can open them.
template <class Table, class Record>
void addRecord(ZcDbObjectId tableId, const ZCHAR* name) {
    Table* table = nullptr;
    ASSERT_EQ(zcdbOpenObject(table, tableId, ZcDb::kForWrite), Zcad::eOk);
    auto* rec = new Record();
    rec->setName(name);
    ASSERT_EQ(table->add(rec), Zcad::eOk);
    rec->close();
    table->close();
}

// Members are destroyed in reverse order, so the window system goes last. TearDown destroys the
// parent window before any of them.
struct NameLists : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    tqheadless::ScopedDocument doc;
    CWnd parent;
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP | WS_VISIBLE, 0, 0,
                                    300, 200, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
    ZcDbDatabase* db() { return doc.database(); }
};

TEST_F(NameLists, LayersReplaceWhileStylesAppend) {
    addRecord<ZcDbLayerTable, ZcDbLayerTableRecord>(db()->layerTableId(), L"Дорога");
    // A pipe in the name marks a layer that belongs to an external reference; such layers are left
    // out of the list.
    addRecord<ZcDbLayerTable, ZcDbLayerTableRecord>(db()->layerTableId(), L"Основа|Ось");
    CStringArray layers;
    layers.Add(L"старое");
    tqedLayCopyAll(layers);
    // The old entry is gone and the drawing's own layer 0 comes first.
    EXPECT_EQ(strings(layers), (std::vector<std::wstring>{L"0", L"Дорога"}));

    addRecord<ZcDbDimStyleTable, ZcDbDimStyleTableRecord>(db()->dimStyleTableId(), L"ГОСТ");
    CStringArray dims;
    dims.Add(L"старое");
    tqutGetDimStyleNames(dims);
    // At least the old entry and the new style must be there before both ends are indexed.
    ASSERT_GE(dims.GetSize(), 2);
    EXPECT_EQ(dims[0], CString(L"старое"));
    EXPECT_EQ(dims[dims.GetSize() - 1], CString(L"ГОСТ"));

    CStringArray linetypes;
    tqutGetLineTypeNames(linetypes);
    EXPECT_FALSE(linetypes.IsEmpty());
}

TEST_F(NameLists, UnnamedTextStylesAreLeftOut) {
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(zcdbOpenObject(table, db()->textStyleTableId(), ZcDb::kForWrite), Zcad::eOk);
    auto* shapes = new ZcDbTextStyleTableRecord();
    // A shape file entry has no name, which is the case the list must skip.
    shapes->setIsShapeFile(true);
    shapes->setFileName(L"ltypeshp.shx");
    // The table may refuse the nameless record. Once added it belongs to the database and is
    // closed; otherwise it is still ours and has to be deleted.
    const bool added = table->add(shapes) == Zcad::eOk;
    if (added)
        shapes->close();
    else
        delete shapes;
    table->close();
    addRecord<ZcDbTextStyleTable, ZcDbTextStyleTableRecord>(db()->textStyleTableId(), L"ESKD1");
    CStringArray names;
    tqutGetTextStyleNames(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) EXPECT_FALSE(names[i].IsEmpty());
    EXPECT_EQ(names[names.GetSize() - 1], CString(L"ESKD1"));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &parent, 5));
    tqedCopyTextStyleNames(&combo);
    // The combo must apply the same filter, so both counts agree.
    EXPECT_EQ(combo.GetCount(), names.GetSize());
}

TEST_F(NameLists, TableStylesSelectTheCurrentOrTheFirst) {
    ZcDbDictionary* root = nullptr;
    ASSERT_EQ(zcdbOpenObject(root, db()->namedObjectsDictionaryId(), ZcDb::kForWrite), Zcad::eOk);
    auto* styles = new ZcDbDictionary();
    ZcDbObjectId dictId;
    ASSERT_EQ(root->setAt(L"ACAD_TABLESTYLE", styles, dictId), Zcad::eOk);
    ZcDbObjectId ids[3];
    const wchar_t* names[3] = {L"Standard", L"Ведомость", L"Экспликация"};
    for (int i = 0; i < 3; ++i) {
        // The expected results rest on the dictionary's keys and ids, so plain Xrecords will do as
        // entries.
        auto* rec = new ZcDbXrecord();
        ASSERT_EQ(styles->setAt(names[i], rec, ids[i]), Zcad::eOk);
        rec->close();
    }
    styles->close();
    root->close();

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &parent, 5));
    // This item must disappear: the count of 3 below covers the styles alone.
    combo.AddString(L"лишнее");
    // The id of the third style selects index 2. The null id further down matches no style, so the
    // selection falls back to index 0.
    tqedCopyTableStyleNames(&combo, ids[2]);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), 2);
    tqedCopyTableStyleNames(&combo, ZcDbObjectId::kNull);
    EXPECT_EQ(combo.GetCurSel(), 0);
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(first, CString(L"Standard"));
}

TEST_F(NameLists, FindingTextsIgnoresCase) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &parent, 5));
    // Puts layer 0 at index 0, so Layer1 gets index 1 and Layer10 index 2.
    tqedCopyLayerNames(&combo);
    combo.AddString(L"Layer1");
    combo.AddString(L"Layer10");
    EXPECT_EQ(tqedFindStringInCombo(&combo, L"LAYER1"), 1);
    // Whole texts are compared, so a mere prefix is not found. A null control also gives -1.
    EXPECT_EQ(tqedFindStringInCombo(&combo, L"Layer"), -1);
    EXPECT_EQ(tqedFindStringInCombo(nullptr, L"0"), -1);
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 30, 100, 120), &parent, 6));
    list.AddString(L"Ось");
    list.AddString(L"ось трассы");
    EXPECT_EQ(tqedFindStringInList(&list, L"ось"), 0);
    EXPECT_EQ(tqedFindStringInList(nullptr, L"ось"), -1);
}

TEST_F(NameLists, TheDropDownIsWideEnoughForTheLongestItem) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 60, 20), &parent, 5));
    tqutSetMaxDroppedWidth(&combo);
    // Taken while the list is empty, as the baseline that the long item must exceed by more than
    // 100.
    const int empty = combo.GetDroppedWidth();
    combo.AddString(L"Очень длинное имя слоя для проверки");
    tqutSetMaxDroppedWidth(&combo);
    EXPECT_GT(combo.GetDroppedWidth(), empty + 100);
}

TEST_F(NameLists, LayerNamesWithAPipeAreRefused) {
    afx::clearShownMessageBoxes();
    EXPECT_TRUE(tqedIsLayerNameValid(L"Дорога 1", true));
    // The flag decides whether a refusal is also shown to the user; with false the name is
    // rejected silently.
    EXPECT_FALSE(tqedIsLayerNameValid(L"a|b", false));
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    // An asterisk is refused like the pipe, and this time exactly one box appears.
    EXPECT_FALSE(tqedIsLayerNameValid(L"a*b", true));
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].caption, L"BRASKEL DOZUV");
    EXPECT_EQ(afx::shownMessageBoxes()[0].text,
              L"Неправильный символ в имени слоя.\n\nСледующие символы являются "
              L"недопустимыми:\n <>/\\\":?*|=`");
}

TEST_F(NameLists, ExpandingATreeBranchOpensEveryLevel) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 200, 150), &parent, 7));
    HTREEITEM root = tree.InsertItem(L"Трасса");
    HTREEITEM a = tree.InsertItem(L"ПК", root);
    HTREEITEM leaf = tree.InsertItem(L"ПК 0", a);
    tree.InsertItem(L"Углы", root);
    // One call on the root must open the nested branch too. The leaf has no children, so it never
    // takes the expanded state.
    EXPECT_EQ(tqedExpandTreeNode(&tree, root, TVE_EXPAND), 0);
    EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(tree.GetItemState(leaf, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(NameLists, TheWaitCursorComesAndGoes) {
    tqedSetWaitCursor();
    const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    // Ending the wait hands back the cursor that was showing. The handles can be compared because
    // loading a system cursor again returns the same shared handle.
    EXPECT_EQ(tqedEndWaitCursor(), wait);
    EXPECT_EQ(tqutGetCommonEntityPropertiesDisplayName(), nullptr);
}

}  // namespace
