/*
 * Exercises label styles, their dragged state, label sets, generators and single labels against a
 * working drawing. Objects are either local, or added to the drawing and then reached by id
 * through pointers that hold them open for a scope. The filing tests write an object to a filer,
 * rewind it and read it into a fresh object whose defaults differ, so a field that was not filed
 * shows up. Streams written by hand stand for older and newer versions. Parent and child styles
 * are tested through the parent's ordered child list and the child's owner id, which are two
 * separate links.
 */
#include "tqstyles/tqdblabelstyle.h"

#include <memory>
#include <numbers>

#include "labeltesting.h"
#include "headless/recordingworlddraw.h"
#include "tqstyles/tqdblabelset.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelgenerator.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstnames.h"
#include "tqutilities/tqutcolors.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zeducs.h"

namespace {

using labeltest::SegmentComponent;
using tqheadless::RecordingWorldDraw;

// Adds a SegmentKindScope to the base document fixture. The scope is created once the document is
// ready and released before the document goes, so it lives strictly inside the document's
// lifetime.
struct LabelStyles : tqstylestest::WorkingDocument {
    std::unique_ptr<labeltest::SegmentKindScope> kinds;
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function. The wrapper makes
        // this one return too, instead of creating the scope without a working document.
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        kinds = std::make_unique<labeltest::SegmentKindScope>();
    }
    void TearDown() override {
        kinds.reset();
        WorkingDocument::TearDown();
        // Puts the world UCS back after each test, since a rotation set by one test would
        // otherwise change the reference direction that later tests read.
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    }
    ZcDbDatabase* working() { return doc->database(); }

    // A named label style added to the working drawing (closed).
    ZcDbObjectId addStyle(const wchar_t* name, int components = 0) {
        // The database takes over the object once it is added, so the style is closed here and not
        // deleted. Callers get only the id and must open it again.
        auto* style = new TqDbLabelStyle();
        style->setName(name);
        for (int i = 0; i < components; ++i) style->layout().append(new SegmentComponent());
        ZcDbObjectId id;
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns an id.
        EXPECT_EQ(working()->addZcDbObject(id, style), Zcad::eOk);
        style->close();
        return id;
    }
};

// ---- Dragged state

TEST_F(LabelStyles, DraggedStateDefaults) {
    TqRsLabelDraggedState state;
    EXPECT_FALSE(state.canBeDragged().value());
    EXPECT_EQ(state.leaderArrowType().value(), 1u);
    EXPECT_DOUBLE_EQ(state.leaderArrowSize().value(), 3.0);
    EXPECT_DOUBLE_EQ(state.leaderIndentSize().value(), 2.0);
    EXPECT_TRUE(state.leaderVisibility().value());
    EXPECT_TRUE(state.leaderShelfVisibility().value());
    EXPECT_EQ(state.leaderAttachment().value(), 2u);
    EXPECT_TRUE(state.leaderColor().value().isByLayer());
    // The default linetype is an id from the working drawing, so this expectation depends on the
    // fixture having made that drawing current.
    EXPECT_EQ(state.leaderLinetype().value(), working()->byBlockLinetype());
    // The cast to a signed type lets the stored lineweight be compared with -1.
    EXPECT_EQ(static_cast<std::int32_t>(state.leaderLineweight().value()), -1);
    EXPECT_FALSE(state.textDrawAsComposed().value());
    EXPECT_DOUBLE_EQ(state.textHeight().value(), 2.6);
    EXPECT_EQ(state.textJustification().value(), 2u);
    EXPECT_EQ(state.textAutoJustification().value(), 0u);
    EXPECT_TRUE(state.textUseAutoFlip().value());
    EXPECT_TRUE(state.textColorAsComposed().value());
    EXPECT_TRUE(state.textColor().value().isByLayer());
    EXPECT_EQ(static_cast<std::int32_t>(state.textLineweight().value()), -1);
    EXPECT_FALSE(state.borderVisibility().value());
    EXPECT_EQ(state.borderType().value(), 0u);
    EXPECT_DOUBLE_EQ(state.borderGap().value(), 0.1);
    EXPECT_TRUE(state.borderColor().value().isByLayer());
    EXPECT_EQ(state.borderLinetype().value(), working()->byBlockLinetype());
    EXPECT_EQ(static_cast<std::int32_t>(state.borderLineweight().value()), -1);
    EXPECT_FALSE(state.maskVisibility().value());
    EXPECT_TRUE(state.maskWipeout().value());
    EXPECT_EQ(state.maskColor().value().colorIndex(), 1);
    // Goes through the properties by index, so the flags of each one are checked, including those
    // not named above. The index is streamed to show which property failed.
    for (int i = 0; i < TqRsLabelDraggedState::kPropertyCount; ++i) {
        EXPECT_FALSE(state.propertyAt(i)->locked()) << i;
        EXPECT_FALSE(state.propertyAt(i)->overridden()) << i;
        EXPECT_TRUE(state.propertyAt(i)->overrideable()) << i;
    }
    // The last valid index is 26, so 27 is the first one past the end, and it must give null
    // rather than a bad pointer.
    EXPECT_EQ(state.propertyAt(27), nullptr);
}

TEST_F(LabelStyles, DraggedStateFilesVersionOneAndReadsBackEqual) {
    TqRsLabelDraggedState state;
    ZcDbRecordingFiler filer;
    // The total expected below is 1 for the state's version, 27 * 5 = 135 for the properties and 4
    // extra colour items, which makes 140.
    ASSERT_EQ(state.dwgOutFields(&filer), Zcad::eOk);
    // Each property: its version, three flags and the value; a colour
    // value is filed as two items (the four colour properties).
    ASSERT_EQ(filer.items().size(), 1u + 27 * 5 + 4);
    filer.rewind();
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 1u);

    // Each value set here differs from its default, and one lock flag is set too. The state read
    // later starts from defaults, so a match can come only from the filed data.
    state.canBeDragged() = true;
    state.textHeight() = 5.0;
    state.borderLineweight() = 35u;
    state.maskColor() = tqedStringToColor(L"5");
    state.leaderArrowType().setLocked(true);
    ZcDbDwgFiler out;
    ASSERT_EQ(state.dwgOutFields(&out), Zcad::eOk);
    out.rewind();
    TqRsLabelDraggedState read;
    ASSERT_EQ(read.dwgInFields(&out), Zcad::eOk);
    for (int i = 0; i < 27; ++i) {
        // The item names give the type of each filed item and not its value, so this loop proves
        // equal structure only. The values are checked one by one after it.
        ZcDbRecordingFiler a, b;
        state.propertyAt(i)->dwgOutFields(&a);
        read.propertyAt(i)->dwgOutFields(&b);
        EXPECT_EQ(a.itemNames(), b.itemNames()) << i;
    }
    EXPECT_TRUE(read.canBeDragged().value());
    EXPECT_DOUBLE_EQ(read.textHeight().value(), 5.0);
    EXPECT_EQ(read.borderLineweight().value(), 35u);
    EXPECT_EQ(read.maskColor().value().colorIndex(), 5);
    EXPECT_TRUE(read.leaderArrowType().locked());

    ZcDbDwgFiler newer;
    // Only a version number is written. The reader has to refuse it before it touches any field,
    // so the 5.0 read earlier must survive.
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_DOUBLE_EQ(read.textHeight().value(), 5.0) << "a refused version changes nothing";
}

TEST_F(LabelStyles, DraggedStateFollowsTheUcsAndAssignmentKeepsTheOwner) {
    TqRsLabelDraggedState state;
    EXPECT_EQ(state.referenceDirection(), ZcGeVector2d(1, 0));
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(std::numbers::pi / 2, ZcGeVector3d::kZAxis)),
              Zcad::eOk);
    // The direction is the X axis of the current UCS. A quarter turn about Z takes (1, 0) to (0,
    // 1), with a tolerance because the cosine of pi / 2 is not exactly zero in doubles.
    const ZcGeVector2d turned = state.referenceDirection();
    EXPECT_NEAR(turned.x, 0.0, 1e-12);
    EXPECT_NEAR(turned.y, 1.0, 1e-12);

    TqDbLabelStyle a, b;
    b.draggedState().textHeight() = 7.0;
    b.draggedState().borderVisibility() = true;
    // Assignment copies the values but not the link to the owner: the state and its properties
    // must still report a, or later changes would be notified to the wrong style.
    a.draggedState() = b.draggedState();
    EXPECT_DOUBLE_EQ(a.draggedState().textHeight().value(), 7.0);
    EXPECT_TRUE(a.draggedState().borderVisibility().value());
    EXPECT_EQ(a.draggedState().ownerStyle(), &a);
    EXPECT_EQ(a.draggedState().ownerDbObject(), &a);
    EXPECT_EQ(a.draggedState().textHeight().ownerDbObject(), &a);
    // A copy-constructed state belongs to no style, so its owner is null although the values come
    // across.
    TqRsLabelDraggedState loose(b.draggedState());
    EXPECT_EQ(loose.ownerStyle(), nullptr);
    EXPECT_DOUBLE_EQ(loose.textHeight().value(), 7.0);
}

// ---- Label style

TEST_F(LabelStyles, RegistrationTexts) {
    for (auto [name, description] : {std::pair{L"TqDbLabelStyle", L"Стиль подписей"},
                                     std::pair{L"TqDbLabelSet", L"Набор подписей"}}) {
        ZcRxClass* cls = zcrxFindZcRxClass(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->parentName(), L"TqDbStyleObject");
        EXPECT_EQ(cls->proxyFlags(), 3071);
        // The DXF name is expected to be the class name in capitals, for example TQDBLABELSTYLE.
        std::wstring dxf = name;
        for (wchar_t& c : dxf) c = static_cast<wchar_t>(towupper(c));
        EXPECT_EQ(std::wstring(cls->dxfName()), dxf);
        // The application name is compared whole, so the six tabs between its fields are part of
        // the expected text.
        const std::wstring six = L"\t\t\t\t\t\t";
        const std::wstring app = L"\"TqStyles" + six + L"|Product Desc:     " + description + six +
                                 L"|Company:          ТАРВИНА" + six +
                                 L"|WEB Address:      www.tarvina.ru\"";
        EXPECT_EQ(std::wstring(cls->appName()), app);
        // The object made by the class factory belongs to no database, so the smart pointer
        // deletes it.
        std::unique_ptr<ZcRxObject> made(cls->create());
        EXPECT_NE(made, nullptr);
    }
    TqDbLabelStyle style;
    // A cast succeeds for the object's own class and gives null for a sibling, even though both
    // classes derive from TqDbStyleObject. A null input gives null as well.
    EXPECT_EQ(TqDbLabelStyle::cast(&style), &style);
    EXPECT_EQ(TqDbLabelSet::cast(&style), nullptr);
    EXPECT_EQ(TqDbLabelStyle::cast(nullptr), nullptr);
}

TEST_F(LabelStyles, NewStyleAndRecordsBoundToIt) {
    TqDbLabelStyle style;
    EXPECT_EQ(style.count(), 0);
    EXPECT_TRUE(style.parent().isNull());
    EXPECT_FALSE(style.useDataFromLabel());
    EXPECT_TRUE(style.at(CString(L"any")).isNull());
    EXPECT_EQ(style.layout().ownerStyle(), &style);
    EXPECT_EQ(style.layout().ownerDbObject(), &style);
    EXPECT_EQ(style.draggedState().ownerStyle(), &style);
    // Addresses are compared, not values: the style's accessors must return the very objects held
    // by its layout and dragged state, so a change made through either path is seen by both.
    EXPECT_EQ(&style.featureData(), &style.layout().featureData());
    EXPECT_EQ(&style.canBeDragged(), &style.draggedState().canBeDragged());
    EXPECT_EQ(&style.planReadableBias(), &style.layout().planReadableBias());
    // Adds a location first, so that the zero count after disconnecting is a real result and not
    // the starting state.
    style.featureData().locationAppend(L"Точка", 1, true);
    style.disconnectFeatureData();
    EXPECT_EQ(style.featureData().locationCount(), 0);
    // The copy's layout must point to the copy. If it still named the source style, it would be
    // left dangling once the source was destroyed.
    TqDbLabelStyle copy(style);
    EXPECT_EQ(copy.layout().ownerStyle(), &copy);
}

TEST_F(LabelStyles, ChildrenAppendFindAndRemove) {
    const ZcDbObjectId parentId = addStyle(L"Родитель");
    const ZcDbObjectId lower = addStyle(L"a");
    const ZcDbObjectId other = addStyle(L"Другой");
    ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
    ASSERT_EQ(parent.openStatus(), Zcad::eOk);
    // The second argument decides whether the child's owner is also set to this parent. With
    // false, as for the next child, the style is only listed.
    EXPECT_TRUE(parent->append(lower, true));
    EXPECT_FALSE(parent->append(lower, true)) << "appended twice, listed once";
    EXPECT_EQ(parent->count(), 1);
    EXPECT_TRUE(parent->append(other, false));
    EXPECT_TRUE(parent->at(CString(L"A")).isNull()) << "names are compared exactly";
    EXPECT_EQ(parent->at(CString(L"a")), lower);
    EXPECT_TRUE(parent->isNameExist(L"Другой"));
    CString name;
    ZcDbObjectId id;
    // This overload gives the child's name as well as its id. Order follows appending, so index 1
    // is the second child.
    EXPECT_EQ(parent->at(1, name, id), other);
    EXPECT_EQ(name, CString(L"Другой"));
    EXPECT_TRUE(parent->at(5).isNull());
    parent->remove(CString(L"Другой"));
    EXPECT_EQ(parent->count(), 1);
    parent->removeAll();
    EXPECT_EQ(parent->count(), 0);
    parent.close();
    ZcDbObjectPointer<TqDbLabelStyle> child(lower, ZcDb::kForRead);
    // The child list was emptied above, yet the owner is still the parent: removing a style from
    // the list does not undo the binding.
    EXPECT_EQ(child->ownerId(), parentId) << "setOwner binds the child";
}

TEST_F(LabelStyles, CreateMakesAChildlessCopyOwnedByTheParent) {
    // The two components and the changed settings below give the copy something to inherit from
    // the parent.
    const ZcDbObjectId parentId = addStyle(L"Родитель", 2);
    const ZcDbObjectId existing = addStyle(L"Есть");
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
        ASSERT_TRUE(parent->append(existing, true));
        parent->draggedState().textHeight() = 4.5;
        parent->setUseDataFromLabel(true);
        // Asking for a name that is already listed returns that child's id, so no second style is
        // made and the count stays at 1.
        EXPECT_EQ(parent->create(L"Есть"), existing);
        EXPECT_EQ(parent->count(), 1);
    }
    ZcDbObjectId made;
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
        // A new name makes a copy of the parent, adds it at the end of the list and returns its
        // id, so the count goes from 1 to 2.
        made = parent->create(L"Новый");
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(parent->count(), 2);
        EXPECT_EQ(parent->at(1), made);
    }
    ZcDbObjectPointer<TqDbLabelStyle> child(made, ZcDb::kForRead);
    ASSERT_EQ(child.openStatus(), Zcad::eOk);
    EXPECT_EQ(child->name(), CString(L"Новый"));
    EXPECT_EQ(child->ownerId(), parentId);
    EXPECT_EQ(child->count(), 0) << "a new child lists no siblings as children";
    EXPECT_EQ(child->layout().count(), 2);
    // The copied layout has to be bound to the child and not to the parent it was copied from.
    EXPECT_EQ(child->layout().ownerStyle(), child.object());
    EXPECT_DOUBLE_EQ(child->draggedState().textHeight().value(), 4.5);
    EXPECT_TRUE(child->useDataFromLabel());
    child.close();

    // The names functions see the children.
    EXPECT_TRUE(tqstIsNameExist(parentId, L"Новый"));
    EXPECT_FALSE(tqstIsNameExist(parentId, L"новый"));
    // A name already taken gets a number in brackets, while a free name comes back unchanged.
    EXPECT_EQ(tqstGetNextName(parentId, L"Новый"), CString(L"Новый (1)"));
    EXPECT_EQ(tqstGetNextName(parentId, L"Свободный"), CString(L"Свободный"));
}

TEST_F(LabelStyles, ErasingAChildRemovesItUnerasingAppendsIt) {
    const ZcDbObjectId parentId = addStyle(L"Родитель");
    const ZcDbObjectId first = addStyle(L"Первый");
    const ZcDbObjectId second = addStyle(L"Второй");
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
        // Passing true sets the owner, and through it the child's erase can reach the parent's
        // list. The next test shows that a child listed without it stays in the list.
        parent->append(first, true);
        parent->append(second, true);
    }
    {
        // The parent was closed by the scope above, so it is not held open for write while erasing
        // the child changes its list.
        ZcDbObjectPointer<TqDbLabelStyle> child(first, ZcDb::kForWrite);
        ASSERT_EQ(child->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForRead);
        ASSERT_EQ(parent->count(), 1);
        EXPECT_EQ(parent->at(0), second);
    }
    {
        // The third argument allows an erased object to be opened. Without it the open would fail
        // and the child could not be restored.
        ZcDbObjectPointer<TqDbLabelStyle> child(first, ZcDb::kForWrite, true);
        ASSERT_EQ(child.openStatus(), Zcad::eOk);
        ASSERT_EQ(child->erase(false), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForRead);
    ASSERT_EQ(parent->count(), 2);
    // The list went from first, second to second alone, and then to second, first: the old
    // position is not remembered.
    EXPECT_EQ(parent->at(1), first) << "appended again at the end";
}

TEST_F(LabelStyles, AChildThatCannotBeOpenedIsPassedOver) {
    const ZcDbObjectId parentId = addStyle(L"Родитель");
    const ZcDbObjectId gone = addStyle(L"Стёртый");
    const ZcDbObjectId kept = addStyle(L"Живой");
    {
        ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
        parent->append(gone, false);
        parent->append(kept, false);
    }
    {
        // Erased while not yet bound to the parent: the list still names it.
        ZcDbObjectPointer<TqDbLabelStyle> child(gone, ZcDb::kForWrite);
        child->erase();
    }
    ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForRead);
    ASSERT_EQ(parent->count(), 2);
    Zcad::ErrorStatus status = Zcad::eOk;
    // The search by name goes past the erased entry at index 0 and still finds the live one. A bad
    // status can therefore come with a valid id, and callers must not take it to mean that nothing
    // was found.
    EXPECT_EQ(parent->at(CString(L"Живой"), &status), kept);
    EXPECT_NE(status, Zcad::eOk) << "the erased child is reported";
    CString name;
    ZcDbObjectId id;
    // Access by index still returns the stored id. Only the name is empty, because it has to be
    // read from the child itself.
    EXPECT_EQ(parent->at(0, name, id, &status), gone);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_NE(status, Zcad::eOk);
}

TEST_F(LabelStyles, StyleFilingVersions) {
    TqDbLabelStyle style;
    style.setName(L"Стиль");
    style.layout().append(new SegmentComponent());
    style.draggedState().textHeight() = 9.0;
    style.setUseDataFromLabel(true);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbLabelStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), CString(L"Стиль"));
    EXPECT_EQ(read.layout().count(), 1);
    // Components created while reading must be owned by the style that reads them.
    EXPECT_EQ(read.layout().at(0)->ownerDbObject(), &read);
    EXPECT_DOUBLE_EQ(read.draggedState().textHeight().value(), 9.0);
    EXPECT_TRUE(read.useDataFromLabel());

    // Older versions written field by field.
    auto writeVersion = [&](ZcDbDwgFiler& f, std::uint32_t version) {
        // The base part comes before the label style's own version number. Layout, a null pointer
        // id and a child count of zero are in each version; the dragged state is added from 2 and
        // the final flag from 3.
        style.TqDbStyleObject::dwgOutFields(&f);
        f.writeUInt32(version);
        style.layout().dwgOutFields(&f);
        if (version >= 2) style.draggedState().dwgOutFields(&f);
        f.writeHardPointerId(ZcDbHardPointerId());
        f.writeInt32(0);
        if (version >= 3) f.writeBool(true);
    };
    {
        ZcDbDwgFiler f;
        // With version 1 the text height stays at its default 2.6 and does not become the 9.0 set
        // in the source style.
        writeVersion(f, 1);
        f.rewind();
        TqDbLabelStyle v1;
        ASSERT_EQ(v1.dwgInFields(&f), Zcad::eOk);
        EXPECT_DOUBLE_EQ(v1.draggedState().textHeight().value(), 2.6) << "no dragged state";
        EXPECT_FALSE(v1.useDataFromLabel());
        EXPECT_EQ(v1.layout().count(), 1);
    }
    {
        ZcDbDwgFiler f;
        writeVersion(f, 2);
        f.rewind();
        TqDbLabelStyle v2;
        ASSERT_EQ(v2.dwgInFields(&f), Zcad::eOk);
        EXPECT_DOUBLE_EQ(v2.draggedState().textHeight().value(), 9.0);
        EXPECT_FALSE(v2.useDataFromLabel());
    }
    {
        ZcDbDwgFiler f;
        style.TqDbStyleObject::dwgOutFields(&f);
        // Version 4 is one above the newest that the reader accepts. The base part is valid, so
        // the error can come only from this number.
        f.writeUInt32(4);
        f.rewind();
        TqDbLabelStyle v4;
        EXPECT_EQ(static_cast<int>(v4.dwgInFields(&f)), 301);
    }
    // A child count larger than the data: the ids read stay, then the error.
    {
        ZcDbDwgFiler f;
        style.TqDbStyleObject::dwgOutFields(&f);
        f.writeUInt32(3);
        style.layout().dwgOutFields(&f);
        style.draggedState().dwgOutFields(&f);
        f.writeHardPointerId(ZcDbHardPointerId());
        // The count promises a billion ids but the stream ends here. Reading must stop at the
        // first id that fails, so the list stays empty.
        f.writeInt32(1000000000);
        f.rewind();
        TqDbLabelStyle lying;
        EXPECT_NE(lying.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(lying.count(), 0);
    }
}

TEST_F(LabelStyles, AssignmentCopiesLayoutAndKeepsItsOwnChildrenOnSelf) {
    const ZcDbObjectId parentId = addStyle(L"Родитель");
    const ZcDbObjectId child = addStyle(L"Ребёнок");
    ZcDbObjectPointer<TqDbLabelStyle> parent(parentId, ZcDb::kForWrite);
    // One child is listed so that a self-assignment which cleared the list before copying it would
    // be noticed.
    parent->append(child, false);
    *parent = *parent;
    EXPECT_EQ(parent->count(), 1);
    TqDbLabelStyle other;
    other.layout().append(new SegmentComponent());
    other.layout().append(new SegmentComponent());
    // The source has no children and two components, so the parent's single child disappears and
    // its layout grows to two, with the components owned by the parent.
    parent->copyData(other);
    EXPECT_EQ(parent->count(), 0) << "copyData copies the child list";
    EXPECT_EQ(parent->layout().count(), 2);
    EXPECT_EQ(parent->layout().at(0)->ownerDbObject(), parent.object());
    EXPECT_EQ(parent->name(), CString(L"Родитель")) << "copyData keeps the base's part";
}

TEST_F(LabelStyles, ExpressionStorageOfALabelStyleIsItsNodes) {
    auto* node = new TqDbTreeNode(L"Узел", 0);
    ZcDbObjectId nodeId;
    ASSERT_EQ(working()->addZcDbObject(nodeId, node), Zcad::eOk);
    node->close();
    const ZcDbObjectId styleId = addStyle(L"Стиль");
    {
        ZcDbObjectPointer<TqDbTreeNode> n(nodeId, ZcDb::kForWrite);
        n->setAt(L"Стиль", styleId, true);
    }
    // The style is already in the node, but the node has no storage set yet, so the result is a
    // null id.
    EXPECT_TRUE(tqstGetExpressionStorageId(styleId).isNull());
    // The node's storage serves the style; a child style owned by a style does not reach it.
    const ZcDbObjectId storage = addStyle(L"Хранилище");
    {
        ZcDbObjectPointer<TqDbTreeNode> n(nodeId, ZcDb::kForWrite);
        n->setExpressionStorageId(storage);
    }
    EXPECT_EQ(tqstGetExpressionStorageId(styleId), storage);
    ZcDbObjectId child;
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(styleId, ZcDb::kForWrite);
        // The new style is owned by the label style and not by the node.
        child = style->create(L"Дочерний");
    }
    ASSERT_FALSE(child.isNull());
    EXPECT_TRUE(tqstGetExpressionStorageId(child).isNull());
}

TEST_F(LabelStyles, LabelSetFilesTheBaseAndItsVersion) {
    TqDbLabelSet set;
    set.setName(L"Набор");
    // The base part is filed by itself to get its item count, so the check below holds however
    // many items the base writes. The set must add exactly one, its version, at the end.
    ZcDbRecordingFiler base;
    ASSERT_EQ(set.TqDbStyleObject::dwgOutFields(&base), Zcad::eOk);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    ASSERT_EQ(filer.items().size(), base.items().size() + 1);
    EXPECT_EQ(filer.items().back().tag, ZcDbDwgFiler::Tag::kInt32);
    filer.rewind();
    TqDbLabelSet read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), CString(L"Набор"));
    ZcDbDwgFiler newer;
    set.TqDbStyleObject::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    TqDbLabelSet copy(set);
    EXPECT_EQ(copy.name(), CString(L"Набор"));
}

// ---- Generators and label records

TEST(LabelGenerator, RangesAndFiling) {
    TqRsLabelGenerator generator;
    // A new generator accepts values far out on both sides, so neither limit is in force by
    // default.
    EXPECT_TRUE(generator.isValueValid(-1e9));
    EXPECT_TRUE(generator.isValueValid(1e9));
    EXPECT_DOUBLE_EQ(generator.step(), 100.0);
    // A flag that is true switches off the generator's own limit on that side. In the first pair
    // useEnd is true, so 500 passes although end is 0, while start still rejects 499.99. Limits
    // are inclusive: 800 passes and 800.01 does not.
    struct Case {
        bool useStart, useEnd;
        double start, end, position;
        bool valid;
    };
    const Case cases[] = {
        {false, true, 500, 0, 499.99, false}, {false, true, 500, 0, 500, true},
        {true, false, 0, 800, 800, true},     {true, false, 0, 800, 800.01, false},
        {false, false, 500, 800, 650, true},  {false, false, 500, 800, 900, false},
    };
    for (const Case& c : cases) {
        generator.setUseStart(c.useStart);
        generator.setUseEnd(c.useEnd);
        generator.setStart(c.start);
        generator.setEnd(c.end);
        EXPECT_EQ(generator.isValueValid(c.position), c.valid) << c.position;
    }
    generator.setName(L"Пикеты");
    generator.setVisibility(false);
    generator.setStep(20);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(generator.dwgOutFields(&filer), Zcad::eOk);
    // The nine items are the version, the name, an id, two flags, three numbers and the
    // visibility.
    EXPECT_EQ(filer.items().size(), 9u);
    filer.rewind();
    TqRsLabelGenerator read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), CString(L"Пикеты"));
    EXPECT_FALSE(read.visibility());
    EXPECT_DOUBLE_EQ(read.step(), 20.0);
    EXPECT_DOUBLE_EQ(read.end(), 800.0);

    // Version 1 has no visibility: it keeps its value.
    ZcDbDwgFiler v1;
    v1.writeUInt32(1);
    v1.writeString(L"Старый");
    v1.writeHardPointerId(ZcDbHardPointerId());
    v1.writeBool(false);
    v1.writeBool(true);
    // Three different numbers are used so that a change in reading order would show: the third
    // one, 3.0, must arrive as the step.
    v1.writeDouble(1.0);
    v1.writeDouble(2.0);
    v1.writeDouble(3.0);
    v1.rewind();
    TqRsLabelGenerator old;
    ASSERT_EQ(old.dwgInFields(&v1), Zcad::eOk);
    EXPECT_TRUE(old.visibility());
    EXPECT_FALSE(old.useStart());
    EXPECT_DOUBLE_EQ(old.step(), 3.0);
    ZcDbDwgFiler v3;
    v3.writeUInt32(3);
    v3.rewind();
    EXPECT_EQ(static_cast<int>(old.dwgInFields(&v3)), 301);
}

TEST_F(LabelStyles, GeneratorCopiesDoNotCopyTheOwnerLabelsDo) {
    TqDbLabelStyle owner;
    TqRsLabelGenerator generator(&owner);
    generator.setStep(25);
    TqRsLabelGenerator copy(generator);
    // A copied generator starts without an owner, so code that copies one has to attach it itself.
    // A copied label keeps the owner of its source.
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    EXPECT_DOUBLE_EQ(copy.step(), 25.0);
    TqRsLabel label(&owner);
    label.setIsFlip(true);
    TqRsLabel labelCopy(label);
    EXPECT_EQ(labelCopy.ownerDbObject(), &owner);
    EXPECT_TRUE(labelCopy.isFlip());
}

TEST_F(LabelStyles, LabelPositionsAndDrawing) {
    TqRsLabel label;
    label.setOffset(ZcGeVector2d(3, 4));
    EXPECT_TRUE(label.isDragged());
    // A free label adds its offset to the anchor: (10, 10) + (3, 4) = (13, 14).
    EXPECT_EQ(label.position(ZcGePoint2d(10, 10)), ZcGePoint3d(13, 14, 0));
    label.setIsPinned(true);
    // Once pinned, the same offset is read as an absolute position and the anchor no longer
    // matters.
    EXPECT_EQ(label.position(ZcGePoint2d(10, 10)), ZcGePoint3d(3, 4, 0));
    label.setIsPinned(false);
    // An offset this small is within tolerance, so the label counts as not dragged and sits on its
    // anchor. The first drawing below relies on this offset still being set.
    label.setOffset(ZcGeVector2d(1e-14, 0));
    EXPECT_FALSE(label.isDragged());
    EXPECT_EQ(label.position(ZcGePoint2d(10, 10)), ZcGePoint3d(10, 10, 0));

    TqDbLabelStyle style;
    style.layout().useScale() = false;
    style.featureData().setFeatureGetLocationFunc(&labeltest::labelTestLocation);
    style.layout().append(new SegmentComponent());
    ZcDbLine entity(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // The line is never added to a drawing, so it takes its default properties from the working
    // one here.
    entity.setDatabaseDefaults(working());
    RecordingWorldDraw draw;
    label.drawLabel(&draw, &style, &entity);
    EXPECT_EQ(draw.primitives().size(), 1u) << "not dragged: the layout draws";
    label.setOffset(ZcGeVector2d(5, 0));
    // Clears the primitive recorded by the first drawing, so that an empty list proves the second
    // call drew nothing.
    draw.clear();
    label.drawLabel(&draw, &style, &entity);
    EXPECT_TRUE(draw.primitives().empty()) << "dragged: the base draws nothing";

    label.setStyleId(ZcDbObjectId());
    label.setVisibility(false);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(label.dwgOutFields(&filer), Zcad::eOk);
    // The order is the version, the style id, three flags and the offset. Changing it would break
    // reading of labels already filed as version 1.
    EXPECT_EQ(filer.itemNames(), std::wstring(L"Int32 HardPointerId Bool Bool Bool Vector2d"));
    filer.rewind();
    TqRsLabel read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_FALSE(read.visibility());
    EXPECT_EQ(read.offset(), ZcGeVector2d(5, 0));
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

}  // namespace
