/*
 * Runs the interactive selection and picking commands against a scripted user: queued keywords,
 * picks, Enter and cancel take the place of the command line, and the transcript of prompts is
 * checked afterwards. Entities are first placed on named layers in a temporary document, then a
 * command is called and its selection set, highlight and messages are compared. The choice between
 * selecting by entity and by layer is a global that outlives a call, so the tests set it before
 * they start and the fixture restores it. Successful calls hand over a set that the test frees,
 * and several tests compare the number of open sets to show that failures leave none.
 */
#include "tqutilities/tqutselection.h"

#include <string>

#include "support/drawingtesting.h"
#include "headless/scriptedsession.h"
#include "headless/windowinput.h"
#include "tqutilities/tqutdlgpicklayers.h"
#include "tqutilities/tqututilitiesapp.h"
#include "zrx/db.h"
#include "zrx/ed.h"

using tqheadless::ScriptedInput;

namespace {

int errnoValue() {
    resbuf rb{};
    zcedGetVar(L"ERRNO", &rb);
    return rb.resval.rint;
}

void setShort(const ZCHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    zcedSetVar(name, &rb);
}

// Members are built in the order written and destroyed in reverse, so the document goes before the
// window system it was created under.
struct Selection : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    tqheadless::ScopedDocument doc;
    // Read while the fixture is being built, before a test body can change the global, so TearDown
    // restores the value from before the test.
    int savedMode = g_nSelectMode;
    void TearDown() override { g_nSelectMode = savedMode; }
    ZcDbObjectId layer(const ZCHAR* name) {
        ZcDbLayerTable* table = nullptr;
        EXPECT_EQ(doc.database()->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId id;
        // Several entities may name the same layer, so it is looked up first and a record is
        // created just when the lookup fails.
        if (table->getAt(name, id) != Zcad::eOk) {
            auto* rec = new ZcDbLayerTableRecord();
            rec->setName(name);
            // The host refuses some names ("A*"): the record is then never the table's.
            if (table->add(id, rec) == Zcad::eOk)
                rec->close();
            else
                delete rec;
        }
        // A table left open for writing would make the next attempt to open it fail.
        table->close();
        return id;
    }
    ZcDbObjectId add(ZcDbEntity* e, const ZCHAR* layerName) {
        const ZcDbObjectId layerId = layer(layerName);
        // The defaults include the database's current layer, so they must be applied before
        // setLayer or they would replace the chosen one.
        e->setDatabaseDefaults(doc.database());
        e->setLayer(layerId);
        return tqtest::addToModelSpace(doc.database(), e);
    }
    ZcDbObjectId line(double x1, double y1, double x2, double y2, const ZCHAR* layerName) {
        return add(new ZcDbLine(ZcGePoint3d(x1, y1, 0), ZcGePoint3d(x2, y2, 0)), layerName);
    }
    static bool highlighted(const ZcDbObjectId& id) {
        ZcDbEntity* e = nullptr;
        // An entity that cannot be opened counts as not highlighted.
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return false;
        const bool on = e->isHighlighted();
        e->close();
        return on;
    }
    static ZcDbObjectIdArray ids(const ads_name ss) {
        ZcDbObjectIdArray out;
        tqdbAdsNameToObjectId(ss, out);
        return out;
    }
};

TEST_F(Selection, TheFirstEnterTakesLayersAndThenTheLastMode) {
    const ZcDbObjectId a1 = line(0, 0, 10, 0, L"Дорога"), a2 = line(0, 5, 10, 5, L"Дорога");
    line(0, 50, 10, 50, L"Мост");
    // Mode 1 stands for selection by layer and 0 for single entities, and the prompt offers the
    // remembered mode as its default.
    g_nSelectMode = 1;
    ScriptedInput in;
    // The first Enter accepts the offered mode, the pick on one line brings in its whole layer,
    // and the second Enter ends the selection.
    in.enter().entity(a1, 5, 0).enter();
    ads_name ss = {0, 0};
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    const ZcDbObjectIdArray got = ids(ss);
    ASSERT_EQ(got.length(), 2);
    EXPECT_TRUE(got.contains(a1) && got.contains(a2));
    // The command highlights what is chosen while it runs and must undo that before it returns.
    EXPECT_FALSE(highlighted(a1) || highlighted(a2));
    zcedSSFree(ss);
    const std::wstring& t = in.transcript();
    EXPECT_NE(t.find(L"\nВыберите объекты [пРимитив/поСлою] <поСлою>: "), std::wstring::npos);
    EXPECT_NE(t.find(L"\nВыбраный слой: \"Дорога\""), std::wstring::npos);
    EXPECT_NE(t.find(L"\nВыбрано со слоя - 2, всего выбрано - 2."), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);

    // Entity by entity once, and Enter then keeps to entities.
    ScriptedInput second;
    // The keyword is given by its English name although the prompt is Russian. It sets the mode to
    // 0, which the next call then offers as its default.
    second.keyword(L"Entity").entity(a2, 5, 5).enter();
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    EXPECT_EQ(ids(ss).length(), 1);
    zcedSSFree(ss);
    EXPECT_EQ(g_nSelectMode, 0);
    tqheadless::expectInputUsedUp(second);
    ScriptedInput third;
    third.enter().entity(a1, 5, 0).enter();
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    // The same input as at the start of this test now gives one object and not two, because the
    // mode was remembered as entities.
    EXPECT_EQ(ids(ss).length(), 1);
    zcedSSFree(ss);
    EXPECT_NE(third.transcript().find(L"<пРимитив>: "), std::wstring::npos);
    tqheadless::expectInputUsedUp(third);
}

TEST_F(Selection, ALayerChosenTwiceIsAddedOnce) {
    const ZcDbObjectId a1 = line(0, 0, 10, 0, L"Дорога"), a2 = line(0, 5, 10, 5, L"Дорога");
    g_nSelectMode = 1;
    ScriptedInput in;
    // The second line is on the layer already taken, and the point at (300,300) hits nothing.
    // Neither ends the command: both give a message and the prompt returns.
    in.keyword(L"поСлою").entity(a1, 5, 0).entity(a2, 5, 5).point(300, 300).enter();
    ads_name ss = {0, 0};
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    EXPECT_EQ(ids(ss).length(), 2);
    zcedSSFree(ss);
    EXPECT_NE(in.transcript().find(L"\nВыбраный слой уже добавлен."), std::wstring::npos);
    EXPECT_NE(in.transcript().find(L"\nОбъекты не выбраны."), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, EnterBeforeAnyChoiceLeavesNoSet) {
    line(0, 0, 10, 0, L"Дорога");
    g_nSelectMode = 1;
    const int open = zcedSSOpenCount();
    ScriptedInput in;
    // One Enter accepts the mode and the next ends the selection with nothing chosen. That counts
    // as failure, and no set may be left open.
    in.enter().enter();
    ads_name ss = {0, 0};
    EXPECT_FALSE(tqdbSelectEntities(nullptr, ss));
    EXPECT_EQ(zcedSSOpenCount(), open);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, CancelAfterTwoLayersRemovesTheHighlight) {
    const ZcDbObjectId a = line(0, 0, 10, 0, L"Дорога"), b = line(0, 50, 10, 50, L"Мост");
    g_nSelectMode = 1;
    const int open = zcedSSOpenCount();
    ScriptedInput in;
    // The cancel comes after two layers were taken, so their highlight and the collected set both
    // have to be undone.
    in.enter().entity(a, 5, 0).entity(b, 5, 50).cancel();
    ads_name ss = {0, 0};
    EXPECT_FALSE(tqdbSelectEntities(nullptr, ss));
    EXPECT_FALSE(highlighted(a) || highlighted(b));
    EXPECT_EQ(errnoValue(), -5002);
    EXPECT_EQ(zcedSSOpenCount(), open);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, TheCallersFilterKeepsOnlyItsKind) {
    const ZcDbObjectId l1 = line(0, 0, 10, 0, L"Дорога");
    line(0, 5, 10, 5, L"Дорога");
    add(new ZcDbCircle(ZcGePoint3d(20, 0, 0), ZcGeVector3d::kZAxis, 2), L"Дорога");
    line(0, 50, 10, 50, L"Мост");
    resbuf* filter = zcutBuildList(RTDXF0, L"LINE", 0);
    // The command has to combine the caller's filter with its own layer condition. The copy is
    // compared afterwards to show that the caller's list was not altered for that.
    resbuf* copy = zcutDuplicateRb(filter);
    g_nSelectMode = 1;
    ScriptedInput in;
    in.enter().entity(l1, 5, 0).enter();
    ads_name ss = {0, 0};
    ASSERT_TRUE(tqdbSelectEntities(filter, ss));
    // The layer holds two lines and a circle, and the filter removes the circle from both the set
    // and the reported counts.
    EXPECT_EQ(ids(ss).length(), 2);
    zcedSSFree(ss);
    EXPECT_NE(in.transcript().find(L"\nВыбрано со слоя - 2, всего выбрано - 2."),
              std::wstring::npos);
    EXPECT_TRUE(zcutRbEqual(filter, copy));  // the caller's list is untouched
    zcutRelRb(filter);
    zcutRelRb(copy);
}

TEST_F(Selection, ALayerNameWithWildcardsSelectsOnlyItself) {
    const ZcDbObjectId star = line(0, 0, 10, 0, L"A*");
    line(0, 5, 10, 5, L"AB");
    line(0, 9, 10, 9, L"P#1");
    const ZcDbObjectId hash = line(0, 20, 10, 20, L"P#1");
    line(0, 25, 10, 25, L"P71");
    g_nSelectMode = 1;
    ScriptedInput in;
    in.enter().entity(star, 5, 0).enter();
    ads_name ss = {0, 0};
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    EXPECT_EQ(ids(ss).length(), 1);
    zcedSSFree(ss);
    ScriptedInput again;
    // In a selection filter # matches any digit, so an unescaped P#1 would also bring in the line
    // on P71 and give three objects.
    again.enter().entity(hash, 5, 20).enter();
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    EXPECT_EQ(ids(ss).length(), 2);
    zcedSSFree(ss);
    // A backquote goes before each special character, including brackets, the comma that separates
    // patterns, and the backquote itself, which is why three of them stand before the #.
    EXPECT_EQ(tqutEscapeWildcards(L"A*[x],y`#"), CString(L"A`*`[x`]`,y```#"));
}

TEST_F(Selection, TheDialogChoosesLayersToo) {
    const ZcDbObjectId a = line(0, 0, 10, 0, L"Дорога");
    line(0, 50, 10, 50, L"Мост");
    g_nSelectMode = 1;
    // The dialog runs its own loop inside the selection call, so the handler that operates it has
    // to be registered beforehand.
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgPickLayers), [](afx::ModalRun& run) {
        CWnd* d = run.dialog;
        tqheadless::click(d->GetDlgItem(4000)->GetSafeHwnd());
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    ScriptedInput in;
    in.enter().entity(a, 5, 0).keyword(L"Диалог").enter();
    ads_name ss = {0, 0};
    ASSERT_TRUE(tqdbSelectEntities(nullptr, ss));
    // The layer picked first comes back from the dialog too and is reported as already added, so
    // just the other one adds an object: 1 + 1 = 2.
    EXPECT_EQ(ids(ss).length(), 2);
    zcedSSFree(ss);
    EXPECT_NE(in.transcript().find(L"\nВыбраный слой уже добавлен."), std::wstring::npos);
    EXPECT_NE(in.transcript().find(L"\nВыбраный слой: \"Мост\""), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, ApertureBoxPicksPreferCurvesThroughThePoint) {
    const ZcDbObjectId l = line(0, 0, 10, 0, L"0");
    // The text lies close to the second pick at (5,0), so it competes with the line and the curve
    // has to win.
    add(new ZcDbText(ZcGePoint3d(4, -0.5, 0), L"ПК1", ZcDbObjectId::kNull, 1.0), L"0");
    setShort(L"OSMODE", 1);
    setShort(L"APBOX", 0);
    ScriptedInput in;
    // The first point is half a unit off the line and ends with the message that nothing was
    // selected. The prompt repeats, and the second point hits the line.
    in.point(5, 0.5).point(5, 0);
    ads_name e;
    ZcGePoint3d p;
    ASSERT_EQ(tqedEntSel(L"\nКривая: ", e, p, true), RTNORM);
    ZcDbObjectId id;
    zcdbGetObjectId(id, e);
    EXPECT_EQ(id, l);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(5, 0, 0)));
    EXPECT_NE(in.transcript().find(L"\nОбъекты не выбраны."), std::wstring::npos);
    resbuf rb{};
    zcedGetVar(L"APBOX", &rb);
    EXPECT_EQ(rb.resval.rint, 0);  // restored
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, WithoutRunningSnapsThePointIsSnappedFirst) {
    const ZcDbObjectId l = line(0, 0, 10, 0, L"0");
    // With no snap mode running, the picked point (5,0.3) is moved onto the line first, so the
    // caller receives (5,0).
    setShort(L"OSMODE", 0);
    ScriptedInput in;
    in.point(5, 0.3).enter();
    ads_name e;
    ZcGePoint3d p;
    ASSERT_EQ(tqedEntSel(L"\nКривая: ", e, p, true), RTNORM);
    ZcDbObjectId id;
    zcdbGetObjectId(id, e);
    EXPECT_EQ(id, l);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(5, 0, 0)));
    EXPECT_EQ(tqedEntSel(L"\nКривая: ", e, p, true), RTNONE);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, PicksEndOnEnterKeywordsAndCancel) {
    const ZcDbObjectId l = line(0, 0, 10, 0, L"0");
    ScriptedInput in;
    // One script serves four calls. The first uses up both the miss and the hit, since a miss
    // repeats the prompt; Enter, the keyword and the cancel then end one call each.
    in.point(100, 100).entity(l, 3, 0).enter().keyword(L"Далее").cancel();
    ZcDbObjectId id;
    ZcGePoint3d p;
    EXPECT_EQ(tqdbPickEntity(L"\nОбъект: ", id, &p), RTNORM);
    EXPECT_EQ(id, l);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(3, 0, 0)));
    EXPECT_NE(in.transcript().find(L"\nОбъекты не выбраны."), std::wstring::npos);
    EXPECT_EQ(tqdbPickEntity(L"\nОбъект: ", id), RTERROR);  // Enter: ERRNO 52
    EXPECT_EQ(tqdbPickEntityWhisKwords(L"\nОбъект: ", L"Далее Next _Next Next", id), RTKWORD);
    EXPECT_EQ(tqdbPickEntity(L"\nОбъект: ", id), RTCAN);
    tqheadless::expectInputUsedUp(in);
}

TEST_F(Selection, PickFirstHandsOverOneEntityAndClearsTheSet) {
    const ZcDbObjectId a = line(0, 0, 10, 0, L"0"), b = line(0, 5, 10, 5, L"0");
    ZcDbObjectIdArray both;
    both.append(a);
    both.append(b);
    tqdbSetPickFirstObjectIdArray(both);
    // Two entities are no answer to a request for a single one, so the id is null, and the set is
    // cleared all the same.
    EXPECT_TRUE(tqdbGetPickFirstObjectId().isNull());
    EXPECT_TRUE(tqdbGetPickFirstObjectIdArray().isEmpty());  // cleared by the call above
    tqdbSetPickFirstObjectId(b);
    EXPECT_TRUE(tqdbGetPickFirstObjectId(L"CIRCLE").isNull());
    // The set is filled again because the request above, though its type did not match, may have
    // used it up.
    tqdbSetPickFirstObjectId(b);
    EXPECT_EQ(tqdbGetPickFirstObjectId(L"LINE"), b);
    tqdbSetPickFirstObjectIdArray(both);
    EXPECT_EQ(tqdbGetPickFirstObjectIdArray().length(), 2);
}

TEST(RelResbuf, ReleasesTheNodesButNotTheTexts) {
    // The text lives on the stack, so releasing it along with the node would corrupt memory. Lists
    // whose texts were allocated need another release.
    ZCHAR text[] = L"LINE";
    resbuf* head = zcutNewRb(0);
    head->resval.rstring = text;
    head->rbnext = zcutNewRb(62);
    tqutRelResbuf(head);
    EXPECT_STREQ(text, L"LINE");
    // An empty list is accepted and does nothing.
    tqutRelResbuf(nullptr);
}

}  // namespace
