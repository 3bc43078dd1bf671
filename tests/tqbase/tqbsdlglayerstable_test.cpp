// The layer choice dialog and the layer pickers: choosing in the caller's
// drawing by a double click or several rows, "ПоБлоку", copying from another
// open drawing with the replace question, the proposed new layer name,
// sorting by texts, the source list's names and the modal scope.
#include "tqbase/tqbsdlglayerstable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "tqbase/tqbsdlggetlayer.h"
#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbslayerslistctrl.h"
#include "tqbase/tqbspickers.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

// Seeds drawings with layers and drives the modal layer chooser as a user would. A test first
// registers a script with tqheadless::onModal, then calls tqbsGetLayer or tqbsGetLayerMulti; the
// script runs while the dialog is open and has to bring it to a close, or the picker would not
// return. Values gathered inside the script go into captured locals, which are checked after the
// call together with the returned ids. LayerSpec and addLayer describe and create the layers,
// while the fixture supplies a new drawing as the caller's document and closes all the drawings
// afterwards.
struct LayerSpec {
    LayerSpec(std::wstring n, int c = 7, int w = -3) : name(std::move(n)), color(c), weight(w) {}
    std::wstring name;
    int color;
    int weight;
    bool off = false, frozen = false, locked = false, plottable = true;
    std::wstring plotStyle;
    ZcDbObjectId lineType;
};

// Opens the layer table for writing, fills a new record from the spec and returns the id that the
// table gives it. Names have to be unique within a drawing, which is why callers number or vary
// them.
ZcDbObjectId addLayer(ZcDbDatabase* db, const LayerSpec& s) {
    ZcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(s.name.c_str());
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(s.color));
    layer->setColor(color);
    layer->setLineWeight(static_cast<ZcDb::LineWeight>(s.weight));
    layer->setIsOff(s.off);
    layer->setIsFrozen(s.frozen);
    layer->setIsLocked(s.locked);
    layer->setIsPlottable(s.plottable);
    layer->setPlotStyleName(s.plotStyle.c_str());
    // A null line type leaves the record with the default of a new layer; the copying test relies
    // on this to learn what that default is.
    if (!s.lineType.isNull()) layer->setLinetypeObjectId(s.lineType);
    ZcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Zcad::eOk);
    // Once added, the record belongs to the database, so it is closed and not deleted. The table
    // must be closed too: a picker that finds it held for writing lists no layers, as a later test
    // shows.
    layer->close();
    table->close();
    return id;
}

// Looks a layer up by name in the given drawing, so a test can compare the picker's id with what
// the table really holds. The id stays null if the table cannot be opened.
ZcDbObjectId layerId(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbLayerTable* table = nullptr;
    ZcDbObjectId id;
    if (db->getLayerTable(table, ZcDb::kForRead) == Zcad::eOk) {
        table->getAt(name, id);
        table->close();
    }
    return id;
}

// Collects the texts of one column from the top row down, so the result shows the present sort
// order. Two columns read without a sort in between match index by index.
std::vector<CString> column(CListCtrl& list, int c) {
    std::vector<CString> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, c));
    return texts;
}

// Compares the whole text of column 0, the layer name, and gives -1 when no row matches.
int rowOf(CListCtrl& list, const wchar_t* name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == name) return i;
    return -1;
}

// Replaces the selection with the named rows. The order of the names has no effect on the order of
// the rows, which is what the multiple choice test depends on. A failed assertion leaves only this
// helper, and the calling script goes on.
void selectOnly(CListCtrl& list, std::vector<const wchar_t*> names) {
    // Selection states add up in a list that allows several rows, so the old ones are cleared
    // first.
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
    for (const wchar_t* name : names) {
        const int row = rowOf(list, name);
        ASSERT_GE(row, 0) << "no row";
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// A person's double click on a row of the list.
void doubleClickRow(CListCtrl& list, int row) {
    CRect r;
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    // A point 20 pixels from the row's left edge and halfway down its height. GetItemRect answers
    // in client coordinates, and the mouse injection is given screen coordinates, hence the
    // conversion.
    POINT p{r.left + 20, r.top + r.Height() / 2};
    list.ClientToScreen(&p);
    afx::injectMouse(WM_MOUSEMOVE, p);
    // Two press and release pairs at one unmoved point make up the double click; the messages are
    // then pumped so that the dialog reacts before the helper returns.
    for (int i = 0; i < 2; ++i) {
        afx::injectMouse(WM_LBUTTONDOWN, p);
        afx::injectMouse(WM_LBUTTONUP, p);
    }
    tqheadless::pump();
}

// SetCurSel does not send CBN_SELCHANGE by itself, so the notification is sent by hand; without it
// the dialog would not learn that another drawing was picked.
void chooseSource(TqBsDlgLayersTable& d, int index) {
    d.m_ctrlSource.SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(TqBsDlgLayersTable::kSource, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(d.m_ctrlSource.GetSafeHwnd()));
}

struct LayersTable : ::testing::Test {
    // As a member, the window system is there before SetUp and outlives TearDown.
    tqheadless::ScopedWindowSystem windows;
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        // The record of message boxes is shared between tests, so it is emptied for the counts to
        // start from zero.
        afx::clearShownMessageBoxes();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    // Also closes the further drawings that a test opened itself.
    void TearDown() override { zcDocManager->closeAll(); }
    // The cast is unchecked, so this may be used only in scripts registered for
    // TqBsDlgLayersTable.
    static TqBsDlgLayersTable& dialogOf(afx::ModalRun& run) {
        return *static_cast<TqBsDlgLayersTable*>(run.dialog);
    }
};

// Takes the shown columns and the choice from one run of the dialog, then runs it again to cancel.
// The second run starts with the id chosen in the first, so an unchanged id has a meaning.
TEST_F(LayersTable, ADoubleClickChoosesALayerOfTheCallersDrawing) {
    ZcDbDatabase* db = doc->database();
    const ZcDbObjectId slopes = addLayer(db, {L"Откосы", 3});
    addLayer(db, {L"Дороги", 1});
    std::vector<CString> names, colours, plotting;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        names = column(d.m_ctrlList, 0);
        colours = column(d.m_ctrlList, 1);
        plotting = column(d.m_ctrlList, 5);
        EXPECT_EQ(d.m_ctrlList.GetColumnDataType(1), 4);
        EXPECT_FALSE(d.GetDlgItem(TqBsDlgLayersTable::kByBlock)->IsWindowVisible());
        doubleClickRow(d.m_ctrlList, rowOf(d.m_ctrlList, L"Откосы"));
        // If the double click did not close the dialog, it is cancelled here, so the test fails on
        // the picker's answer and does not hang.
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    ZcDbObjectId chosen;
    ZcArray<ZcDbObjectId> created;
    // The first of the three flags is 0 here and the script finds the kByBlock button hidden; the
    // next test passes 1 and finds it visible and enabled.
    EXPECT_TRUE(tqbsGetLayer(&chosen, 0, 1, 1, &created, doc, nullptr));
    EXPECT_EQ(chosen, slopes);
    EXPECT_TRUE(created.isEmpty());
    // Sorted by name as texts: the digit before the letters.
    EXPECT_EQ(names, (std::vector<CString>{L"0", L"Дороги", L"Откосы"}));
    ZcCmColor green;
    green.setColorIndex(3);
    // Index 2 is "Откосы", third in the sorted names, and it was added with colour 3.
    EXPECT_EQ(colours[2], tqbsColorToString(green));
    EXPECT_EQ(plotting[0], L"Да");

    // Cancel changes nothing.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    // The list of created layers may be null when the caller has no use for it.
    EXPECT_FALSE(tqbsGetLayer(&chosen, 1, 1, 1, nullptr, doc, nullptr));
    EXPECT_EQ(chosen, slopes);
}

// A true answer with a null id tells "ПоБлоку" apart from Cancel, which answers false. Both the
// single and the multiple picker are tried.
TEST_F(LayersTable, ByBlockIsAPositiveAnswerWithoutALayer) {
    // Starts with a real layer, so the null id at the end shows that the picker cleared it.
    ZcDbObjectId chosen = doc->database()->layerZero();
    bool shown = false;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        CWnd* byBlock = dialogOf(run).GetDlgItem(TqBsDlgLayersTable::kByBlock);
        shown = byBlock->IsWindowVisible() && byBlock->IsWindowEnabled();
        tqheadless::click(byBlock->GetSafeHwnd());
    });
    EXPECT_TRUE(tqbsGetLayer(&chosen, 1, 0, 0, nullptr, doc, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(chosen.isNull());

    ZcArray<ZcDbObjectId> layers;
    // One entry beforehand, for the same reason: the picker has to empty the array, not just leave
    // it alone.
    layers.append(doc->database()->layerZero());
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        tqheadless::click(dialogOf(run).GetDlgItem(TqBsDlgLayersTable::kByBlock)->GetSafeHwnd());
    });
    EXPECT_TRUE(tqbsGetLayerMulti(&layers, 1, 0, 0, nullptr, doc, nullptr));
    EXPECT_TRUE(layers.isEmpty());
}

// "Ось" is named first in the selection, but "Бровка" sorts above it, so the expected result is
// edge and then axis.
TEST_F(LayersTable, SeveralSelectedRowsComeBackInListOrder) {
    ZcDbDatabase* db = doc->database();
    const ZcDbObjectId axis = addLayer(db, {L"Ось"});
    const ZcDbObjectId edge = addLayer(db, {L"Бровка"});
    addLayer(db, {L"Кромка"});
    bool multiple = false;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        // The absence of LVS_SINGLESEL is what lets the list hold two selected rows.
        multiple = (d.m_ctrlList.GetStyle() & LVS_SINGLESEL) == 0;
        selectOnly(d.m_ctrlList, {L"Ось", L"Бровка"});
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    ZcArray<ZcDbObjectId> layers;
    ASSERT_TRUE(tqbsGetLayerMulti(&layers, 0, 0, 0, nullptr, doc, nullptr));
    EXPECT_TRUE(multiple);
    ASSERT_EQ(layers.length(), 2);
    EXPECT_EQ(layers[0], edge);
    EXPECT_EQ(layers[1], axis);
}

// Both drawings have a layer "Откосы", with colour 1 in the caller's and 3 in the other. The first
// run refuses the replacement and then copies "Новый", which has no namesake; the second run
// accepts the replacement.
TEST_F(LayersTable, ALayerOfAnotherDrawingIsCopiedAfterTheReplaceQuestion) {
    ZcDbDatabase* caller = doc->database();
    const ZcDbObjectId ownSlopes = addLayer(caller, {L"Откосы", 1});
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    ZcDbDatabase* source = other->database();
    // The line type is made in the source drawing only, so a copied layer that referred to it
    // would point into another database.
    ZcDbLinetypeTable* types = nullptr;
    ASSERT_EQ(source->getLinetypeTable(types, ZcDb::kForWrite), Zcad::eOk);
    auto* dashed = new ZcDbLinetypeTableRecord();
    dashed->setName(L"ШТРИХ");
    ZcDbObjectId dashedId;
    ASSERT_EQ(types->add(dashedId, dashed), Zcad::eOk);
    dashed->close();
    types->close();
    LayerSpec slopes(L"Откосы", 3, 50);
    slopes.locked = true;
    slopes.plotStyle = L"Стиль1";
    slopes.lineType = dashedId;
    addLayer(source, slopes);
    LayerSpec newcomer(L"Новый", 5, 35);
    // Off, frozen and not plottable are all the opposite of the LayerSpec defaults, so a property
    // that was not copied would show up.
    newcomer.off = newcomer.frozen = true;
    newcomer.plottable = false;
    newcomer.plotStyle = L"Стиль2";
    newcomer.lineType = dashedId;
    addLayer(source, newcomer);

    int docsListed = 0;
    bool createEnabled = true, stayedOpen = false;
    CString replaceText;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        docsListed = d.m_ctrlSource.GetCount();
        // Entry 0 is the caller's drawing and entry 1 the other one; the names selected below are
        // looked up in the refilled list.
        chooseSource(d, 1);
        createEnabled = d.GetDlgItem(TqBsDlgLayersTable::kCreate)->IsWindowEnabled() != FALSE;
        selectOnly(d.m_ctrlList, {L"Откосы"});
        // The answer is queued before the click because the question appears and is answered while
        // the click is being handled.
        afx::scriptMessageBoxAnswers({IDNO});
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        // After No the dialog remains open, and the same run can go on to choose another layer.
        stayedOpen = d.IsWindowVisible() != FALSE;
        selectOnly(d.m_ctrlList, {L"Новый"});
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    ZcDbObjectId chosen;
    ZcArray<ZcDbObjectId> created;
    ASSERT_TRUE(tqbsGetLayer(&chosen, 0, 1, 1, &created, doc, nullptr));
    EXPECT_EQ(docsListed, 2);
    EXPECT_FALSE(createEnabled) << "layers are created only in the caller's drawing";
    EXPECT_TRUE(stayedOpen);
    const auto boxes = afx::shownMessageBoxes();
    // Two layers were confirmed but only one question was asked: "Новый" did not exist in the
    // caller's drawing.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Слой \"Откосы\" уже существует. Вы верены, что его нужно заменить?");
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONQUESTION);
    {
        // The inner block closes the layer again when the pointer goes out of scope, before the
        // second run has to write to it.
        ZcDbObjectPointer<ZcDbLayerTableRecord> kept(ownSlopes, ZcDb::kForRead);
        EXPECT_EQ(kept->color().colorIndex(), 1) << "No changed nothing";
    }
    ASSERT_FALSE(chosen.isNull());
    // The returned id is the one found in the caller's table, not the id of the layer in the
    // source drawing.
    EXPECT_EQ(chosen, layerId(caller, L"Новый"));
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], chosen);
    ZcDbObjectId plainLineType;
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> copy(chosen, ZcDb::kForRead);
        ASSERT_EQ(copy.openStatus(), Zcad::eOk);
        EXPECT_EQ(copy->color().colorIndex(), 5);
        EXPECT_EQ(copy->lineWeight(), 35);
        EXPECT_TRUE(copy->isOff());
        EXPECT_TRUE(copy->isFrozen());
        EXPECT_FALSE(copy->isLocked());
        EXPECT_FALSE(copy->isPlottable());
        EXPECT_STREQ(copy->plotStyleName(), L"Стиль2");
        // Kept past the block so that it can be compared with a layer made afterwards.
        plainLineType = copy->linetypeObjectId();
    }
    // The copy keeps the line type the caller's drawing gives a new layer.
    const ZcDbObjectId fresh = addLayer(caller, {L"Свежий"});
    // This pointer lives to the end of the test, so it is closed by hand before the dialog runs
    // again.
    ZcDbObjectPointer<ZcDbLayerTableRecord> freshLayer(fresh, ZcDb::kForRead);
    EXPECT_EQ(plainLineType, freshLayer->linetypeObjectId());
    EXPECT_NE(plainLineType, dashedId);

    // Yes overwrites the caller's layer in place; it was not created.
    freshLayer->close();
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        chooseSource(d, 1);
        selectOnly(d.m_ctrlList, {L"Откосы"});
        afx::scriptMessageBoxAnswers({IDYES});
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    // The array still holds "Новый" from the first run; it is emptied so that the check below
    // speaks for the second run alone.
    created.setLogicalLength(0);
    ASSERT_TRUE(tqbsGetLayer(&chosen, 0, 1, 1, &created, doc, nullptr));
    // The id is the same as before the replacement, so references to the caller's layer stay valid
    // while its properties change.
    EXPECT_EQ(chosen, ownSlopes);
    EXPECT_TRUE(created.isEmpty());
    ZcDbObjectPointer<ZcDbLayerTableRecord> replaced(ownSlopes, ZcDb::kForRead);
    EXPECT_EQ(replaced->color().colorIndex(), 3);
    EXPECT_TRUE(replaced->isLocked());
    EXPECT_STREQ(replaced->plotStyleName(), L"Стиль1");
}

// A number is passed over when a layer name starts with the proposal made from it. With "Слой10"
// in the drawing, "Слой1" is taken as its beginning and the answer is "Слой2"; with "Слой1" to
// "Слой3" it is "Слой4". The last case shows that letter case does not matter.
TEST_F(LayersTable, TheNewLayerProposalSkipsEveryNumberANameBeginsWith) {
    struct Case {
        std::vector<std::wstring> layers;
        CString proposal;
    };
    const Case cases[] = {
        {{}, L"Слой1"},
        {{L"Слой1", L"Слой2", L"Слой3"}, L"Слой4"},
        {{L"Слой10"}, L"Слой2"},
        {{L"слой1"}, L"Слой2"},
    };
    for (const Case& c : cases) {
        // A drawing for each case, so the layers of one do not affect the proposal of the next. It
        // is passed to the picker in place of the fixture's document.
        ZcApDocument* d = nullptr;
        ASSERT_EQ(zcDocManager->newDocument(d), Zcad::eOk);
        for (const std::wstring& name : c.layers) addLayer(d->database(), {name});
        CString proposal;
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
            // The proposal is read without creating anything, and the run is then cancelled.
            proposal = dialogOf(run).ProposedLayerName();
            run.end(IDCANCEL);
        });
        ZcDbObjectId id;
        tqbsGetLayer(&id, 0, 0, 1, nullptr, d, nullptr);
        EXPECT_EQ(proposal, c.proposal);
    }
}

// Two dialogs are nested here. Both scripts are registered up front and matched by dialog class:
// the click on kCreate in the outer script opens TqBsDlgGetLayer, whose own script accepts the
// offered name, and the outer script then continues.
TEST_F(LayersTable, CreateMakesTheProposedLayerAndListsItSelected) {
    ZcDbDatabase* db = doc->database();
    addLayer(db, {L"Слой1"});
    CString offered, selectedRow;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [&](afx::ModalRun& run) {
        auto& create = *static_cast<TqBsDlgGetLayer*>(run.dialog);
        // The name sits three levels down in the grid: first property, its first sub-property, and
        // that one's first value.
        CTqUiProp* master = create.m_ctrlGrid.GetProperty(0)->GetSubProp(0);
        offered = master->GetSubValue(0)->FormatProperty();
        tqheadless::click(create.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        tqheadless::click(d.GetDlgItem(TqBsDlgLayersTable::kCreate)->GetSafeHwnd());
        // Looks for the selected row without assuming where the new layer was sorted in.
        for (int i = 0; i < d.m_ctrlList.GetItemCount(); ++i)
            if (d.m_ctrlList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
                selectedRow = d.m_ctrlList.GetItemText(i, 0);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    ZcDbObjectId chosen;
    ZcArray<ZcDbObjectId> created;
    ASSERT_TRUE(tqbsGetLayer(&chosen, 0, 0, 1, &created, doc, nullptr));
    EXPECT_EQ(offered, L"Слой2");
    EXPECT_EQ(selectedRow, L"Слой2");
    // Looking the name up in the drawing shows that the layer was really added and not merely
    // listed.
    EXPECT_EQ(chosen, layerId(db, L"Слой2"));
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], chosen);
}

// By number the weight -3 would come first; as the text "Обычный" it comes last when ascending,
// after 5, 25 and 200, which read "0.05 мм", "0.25 мм" and "2.00 мм".
TEST_F(LayersTable, SortingByLineWeightComparesTheTexts) {
    ZcDbDatabase* db = doc->database();
    int n = 0;
    // The counter gives each layer its own name, since two of them share the weight -3.
    for (int weight : {-3, 25, 200, -3, 5})
        addLayer(db, {L"Вес" + std::to_wstring(++n), 7, weight});
    std::vector<CString> weights, descending;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        // A header click made by hand, for column 3 and no row. The same notification is sent
        // twice: the first sorts upwards, the second turns the order round.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = d.m_ctrlList.GetSafeHwnd();
        click.hdr.idFrom = TqBsDlgLayersTable::kList;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = 3;
        d.SendMessage(WM_NOTIFY, TqBsDlgLayersTable::kList, reinterpret_cast<LPARAM>(&click));
        weights = column(d.m_ctrlList, 3);
        d.SendMessage(WM_NOTIFY, TqBsDlgLayersTable::kList, reinterpret_cast<LPARAM>(&click));
        descending = column(d.m_ctrlList, 3);
        run.end(IDCANCEL);
    });
    ZcDbObjectId id;
    tqbsGetLayer(&id, 0, 0, 0, nullptr, doc, nullptr);
    // Five added layers and layer "0", whose weight also reads "Обычный"; that makes three such
    // rows.
    ASSERT_EQ(weights.size(), 6u);
    EXPECT_EQ(weights, (std::vector<CString>{L"0.05 мм", L"0.25 мм", L"2.00 мм", L"Обычный",
                                             L"Обычный", L"Обычный"}));
    EXPECT_EQ(descending.front(), L"Обычный");
    EXPECT_EQ(descending.back(), L"0.05 мм");
}

// Both drawings are saved as plan.dwg in different folders. The first listed keeps the short
// title, and the second is shown with its full path.
TEST_F(LayersTable, DrawingsOfOneTitleAreToldApartByTheirFileNames) {
    // The process id in the name keeps test runs going on at the same time apart.
    const fs::path folder =
        fs::temp_directory_path() / ("layerstable-" + std::to_string(::getpid()));
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    const fs::path first = folder / "a" / "plan.dwg", second = folder / "b" / "plan.dwg";
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    ASSERT_EQ(zcDocManager->saveDocument(doc, first.wstring().c_str()), Zcad::eOk);
    ASSERT_EQ(zcDocManager->saveDocument(other, second.wstring().c_str()), Zcad::eOk);
    std::vector<CString> sources;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        for (int i = 0; i < d.m_ctrlSource.GetCount(); ++i) {
            CString text;
            d.m_ctrlSource.GetLBText(i, text);
            sources.push_back(text);
        }
        run.end(IDCANCEL);
    });
    ZcDbObjectId id;
    tqbsGetLayer(&id, 0, 1, 0, nullptr, doc, nullptr);
    fs::remove_all(folder);
    EXPECT_EQ(sources, (std::vector<CString>{L"plan.dwg", second.wstring().c_str()}));
}

// The dialog grows by 100 in width and 60 in height, and each control is measured before and
// after. The list takes up the whole growth, OK moves by half the extra width, 50, and down by 60,
// and the kCreate button follows the right edge.
TEST_F(LayersTable, ResizingStretchesTheListAndMovesTheButtons) {
    // Positions are taken relative to the dialog's client area, so they depend on the layout and
    // not on where the dialog stands on the screen.
    auto placeOf = [](CWnd& d, int id) {
        CRect r;
        d.GetDlgItem(id)->GetWindowRect(&r);
        d.ScreenToClient(&r);
        return r;
    };
    CRect list0, list1, ok0, ok1, create0, create1, source0, source1;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        list0 = placeOf(d, TqBsDlgLayersTable::kList);
        ok0 = placeOf(d, IDOK);
        create0 = placeOf(d, TqBsDlgLayersTable::kCreate);
        source0 = placeOf(d, TqBsDlgLayersTable::kSource);
        CRect window;
        d.GetWindowRect(&window);
        d.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 60,
                       SWP_NOMOVE | SWP_NOZORDER);
        list1 = placeOf(d, TqBsDlgLayersTable::kList);
        ok1 = placeOf(d, IDOK);
        create1 = placeOf(d, TqBsDlgLayersTable::kCreate);
        source1 = placeOf(d, TqBsDlgLayersTable::kSource);
        run.end(IDCANCEL);
    });
    ZcDbObjectId id;
    tqbsGetLayer(&id, 0, 0, 0, nullptr, doc, nullptr);
    EXPECT_EQ(list1.Width() - list0.Width(), 100);
    EXPECT_EQ(list1.Height() - list0.Height(), 60);
    EXPECT_EQ(list1.TopLeft(), list0.TopLeft());
    EXPECT_EQ(ok1.left - ok0.left, 50);
    EXPECT_EQ(ok1.top - ok0.top, 60);
    EXPECT_EQ(ok1.Size(), ok0.Size());
    EXPECT_EQ(create1.left - create0.left, 100);
    EXPECT_EQ(create1.top, create0.top);
    EXPECT_EQ(source1.Width() - source0.Width(), 100);
}

// Three runs in a row: one stores a new order with OK, one sets another and cancels, and the last
// only looks.
TEST_F(LayersTable, OkKeepsTheColumnOrderUnderTheDialogsName) {
    // Returns the column order found on opening, before the given one is applied; an empty order
    // leaves the columns as they are.
    auto run = [this](const std::vector<int>& order, bool ok) {
        std::vector<int> found(6, -1);
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& r) {
            TqBsDlgLayersTable& d = dialogOf(r);
            d.m_ctrlList.GetColumnOrderArray(found.data(), 6);
            if (!order.empty()) d.m_ctrlList.SetColumnOrderArray(6, const_cast<int*>(order.data()));
            if (ok) tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
            if (d.IsWindowVisible()) r.end(IDCANCEL);
        });
        ZcDbObjectId id;
        tqbsGetLayer(&id, 0, 0, 0, nullptr, doc, nullptr);
        return found;
    };
    // Column 5 comes to the front, and 3 and 4 change places at the end.
    const std::vector<int> moved{5, 0, 1, 2, 4, 3};
    run(moved, true);
    EXPECT_EQ(run({0, 1, 2, 3, 4, 5}, false), moved) << "kept by OK";
    EXPECT_EQ(run({}, false), moved) << "Cancel stores nothing";
}

// Holding the table open for writing makes the dialog's own attempt to open it fail.
TEST_F(LayersTable, ATableThatCannotBeOpenedListsNothingAndOkCancels) {
    ZcDbLayerTable* held = nullptr;
    ASSERT_EQ(doc->database()->getLayerTable(held, ZcDb::kForWrite), Zcad::eOk);
    // Starts at -1 so that a count of 0 can only come from the dialog.
    int rows = -1;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        TqBsDlgLayersTable& d = dialogOf(run);
        rows = d.m_ctrlList.GetItemCount();
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        // Ends with IDOK on purpose: a dialog left open by the click must not pass for one that
        // cancelled.
        if (d.IsWindowVisible()) run.end(IDOK);
    });
    ZcDbObjectId id = doc->database()->layerZero();
    EXPECT_FALSE(tqbsGetLayer(&id, 0, 0, 0, nullptr, doc, nullptr));
    held->close();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(id, doc->database()->layerZero());
}

// The picker opens its own modal scope inside one already begun by the caller. Only the outermost
// begin and end may reach the frame, so each is logged once.
TEST_F(LayersTable, APickerInsideAMessageBoxScopeDisablesTheFramesOnce) {
    afx::clearModalStateCalls();
    auto* frame = new CFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"Кадр"));
    tqbsRegisterFrameWnd(frame);
    tqbsBeginModalState();
    bool disabledInside = false;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        disabledInside = !frame->IsWindowEnabled();
        run.end(IDCANCEL);
    });
    ZcDbObjectId id;
    tqbsGetLayer(&id, 0, 0, 0, nullptr, doc, nullptr);
    // Read between the picker's return and the outer end: closing the inner scope must not enable
    // the frame yet.
    const bool stillDisabled = !frame->IsWindowEnabled();
    tqbsEndModalState();
    int begins = 0, ends = 0;
    for (const auto& c : afx::modalStateCalls())
        if (c.frame == frame->GetSafeHwnd()) (c.begin ? begins : ends) += 1;
    // The frame is unregistered before it is destroyed, so that no dead window stays registered;
    // the expectations come after the cleanup.
    tqbsUnregisterFrameWnd(frame);
    frame->DestroyWindow();
    EXPECT_TRUE(disabledInside);
    EXPECT_TRUE(stillDisabled);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
