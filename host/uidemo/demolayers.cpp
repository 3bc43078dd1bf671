// The layer choice dialog over two drawings made for the purpose: the road's
// layers sorted by line weight, a layer of the survey drawing copied into the
// road, and a property grid whose layer rows show the copy and "ПоБлоку".
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "afx/afxwin.h"
#include "internal/dozuvuidemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqbase/ctquipropcolor.h"
#include "tqbase/ctquiproplayer.h"
#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbsdlglayerstable.h"
#include "tqbase/tqbspickers.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace dozuv::uidemo {
namespace {

// One layer to make; addDemoLayers hands the fields to the record's setters as they stand, casting
// color to a 16-bit index and weight to ZcDb::LineWeight.
struct DemoLayer {
    const wchar_t* name;
    int color;
    int weight;
    bool plottable;
    const wchar_t* plotStyle;
};

// Adds the layers to the drawing's layer table. If the table cannot be opened for writing it
// returns silently, and the callers notice only by what the dialog then lists.
void addDemoLayers(ZcDbDatabase* db, std::initializer_list<DemoLayer> layers) {
    ZcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, ZcDb::kForWrite) != Zcad::eOk) return;
    for (const DemoLayer& l : layers) {
        auto* layer = new ZcDbLayerTableRecord();
        layer->setName(l.name);
        ZcCmColor color;
        color.setColorIndex(static_cast<std::int16_t>(l.color));
        layer->setColor(color);
        layer->setLineWeight(static_cast<ZcDb::LineWeight>(l.weight));
        layer->setIsPlottable(l.plottable);
        layer->setPlotStyleName(l.plotStyle);
        layer->setLinetypeObjectId(db->continuousLinetype());
        ZcDbObjectId id;
        // Ownership turns on this result: an added record belongs to the database and is only
        // closed, a refused one still belongs to this code and is deleted.
        if (table->add(id, layer) == Zcad::eOk)
            layer->close();
        else
            delete layer;
    }
    // An open table would block later attempts to open it, such as the second use of the layers by
    // the dialog.
    table->close();
}

// A null id stands for by block and has no layer to look up, so it gets a fixed text.
std::wstring demoLayerName(ZcDbObjectId id) {
    return id.isNull() ? std::wstring(L"(по блоку)") : CTqUiPropLayer::LayerNameFromId(id).str();
}

// The drawings of the demonstration, closed again at the end with the user's
// current drawing made current again.
class DemoDrawings {
public:
    // The current document is remembered before newDocument can change it. Either new pointer may
    // stay null, which layers() checks; the road is made current last, whatever order the drawings
    // were made in.
    DemoDrawings() : m_previous(zcDocManager->curDocument()) {
        zcDocManager->newDocument(road);
        zcDocManager->newDocument(survey);
        if (road) zcDocManager->setCurDocument(road);
    }
    // Runs on each return from layers(), also when only one drawing was made. The user's drawing
    // is made current after both closings, so that closing a drawing cannot change that choice
    // again.
    ~DemoDrawings() {
        if (survey) zcDocManager->closeDocument(survey);
        if (road) zcDocManager->closeDocument(road);
        if (m_previous) zcDocManager->setCurDocument(m_previous);
    }
    // A copy would close the same two documents a second time in its destructor.
    DemoDrawings(const DemoDrawings&) = delete;
    DemoDrawings& operator=(const DemoDrawings&) = delete;
    ZcApDocument* road = nullptr;
    ZcApDocument* survey = nullptr;

private:
    ZcApDocument* m_previous;
};

}  // namespace

Result layers() {
    Result r;
    std::string error;
    // Declared ahead of the ids, the owner window and the grid: locals die in reverse order, so
    // the drawings close only after everything that refers to their layers is gone.
    DemoDrawings drawings;
    if (!drawings.road || !drawings.survey) {
        r.error = L"the drawings of the demonstration cannot be made";
        return r;
    }
    addDemoLayers(drawings.road->database(), {{L"Ось", 1, 35, true, L""},
                                              {L"Бровка", 3, 50, true, L"Толстые"},
                                              {L"Откосы", 30, -3, true, L""},
                                              {L"Разметка", 2, 18, false, L""},
                                              {L"Временный", 8, -3, false, L""}});
    addDemoLayers(drawings.survey->database(),
                  {{L"Рельеф", 94, 25, true, L""}, {L"Пикеты", 5, -3, true, L""}});

    ZcDbObjectId chosen;
    ZcArray<ZcDbObjectId> created;
    // Runs inside tqbsGetLayer below, once its dialog is up. The function makes the dialog itself,
    // so the script reaches it through run.dialog rather than through a local variable.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqBsDlgLayersTable*>(run.dialog);
        // A click on the heading "Вес линий": the weights sort as texts.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = d.m_ctrlList.GetSafeHwnd();
        click.hdr.idFrom = TqBsDlgLayersTable::kList;
        click.hdr.code = LVN_COLUMNCLICK;
        // A column click concerns no row, so the item is -1 and only iSubItem tells which heading
        // was hit, counted from 0.
        click.iItem = -1;
        click.iSubItem = 3;
        // SendMessage returns after the handler has finished, so the rows are already in their
        // sorted places when the loop below looks for the name.
        d.SendMessage(WM_NOTIFY, TqBsDlgLayersTable::kList, reinterpret_cast<LPARAM>(&click));
        // The sort has moved the rows, so the layer is found by its name. The mask is
        // LVIS_SELECTED for each row, and a state of 0 clears the others, which leaves one
        // selected row.
        for (int i = 0; i < d.m_ctrlList.GetItemCount(); ++i)
            d.m_ctrlList.SetItemState(
                i, d.m_ctrlList.GetItemText(i, 0) == L"Откосы" ? LVIS_SELECTED : 0, LVIS_SELECTED);
        d.m_ctrlList.Invalidate();
        // Taken before the source changes, since this picture has to show the road's sorted
        // layers.
        r.png = tqheadless::renderWindowPng(d.GetSafeHwnd(), error);
        // The survey drawing as the source: its "Рельеф" is copied into the road.
        d.m_ctrlSource.SetCurSel(1);
        // SetCurSel does not send CBN_SELCHANGE; that comes only from a user's choice. The
        // notification is sent by hand so that the dialog reloads its list from the new source.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(TqBsDlgLayersTable::kSource, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_ctrlSource.GetSafeHwnd()));
        r.report.push_back(L"Source " + std::wstring(drawings.survey->docTitle()) + L" lists " +
                           std::to_wstring(d.m_ctrlList.GetItemCount()) + L" layer(s)");
        // The list now holds other rows, so the selection is made afresh by name.
        for (int i = 0; i < d.m_ctrlList.GetItemCount(); ++i)
            d.m_ctrlList.SetItemState(
                i, d.m_ctrlList.GetItemText(i, 0) == L"Рельеф" ? LVIS_SELECTED : 0, LVIS_SELECTED);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        // Keeps a refused OK from blocking the modal loop; the cancelled dialog then makes
        // tqbsGetLayer fail.
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    // The picture is checked only after the dialog has closed with OK. An empty error text means
    // the drawing of the picture did not fail, so the dialog itself is blamed.
    if (!tqbsGetLayer(&chosen, 1, 1, 1, &created, drawings.road, nullptr) || r.png.empty()) {
        r.error = error.empty() ? L"the layer choice dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    // Which database the id belongs to shows whether the survey's layer really arrived in the
    // road: the report names the road only when both databases are the same.
    r.report.push_back(L"Chosen: " + demoLayerName(chosen) + L", copied into " +
                       (chosen.database() == drawings.road->database()
                            ? std::wstring(drawings.road->docTitle())
                            : std::wstring(L"another drawing")) +
                       L"; layers created or copied: " + std::to_wstring(created.length()));

    // The layer rows of a property grid: the copied layer, "ПоБлоку" and the
    // layer's colour.
    CWnd owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"Слои", WS_POPUP | WS_VISIBLE, 40, 40, 380, 200,
                        nullptr, nullptr)) {
        r.error = L"the grid's window cannot be made";
        return r;
    }
    auto grid = std::make_unique<CTqUiPropManager>();
    if (!grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 120), &owner, 100, 1)) {
        owner.DestroyWindow();
        r.error = L"the grid's window cannot be made";
        return r;
    }
    grid->EnableHeaderCtrl(TRUE, L"Свойства", L"Значения");
    grid->SetColumnWidth(0, 160);
    // With the 160 of the name column this makes 340, inside the grid's width of 360.
    grid->SetColumnWidth(1, 180);
    auto* group = new CTqUiProp(L"Слои", grid.get());
    grid->AddProperty(group);
    auto* copied = new CTqUiPropLayer(L"Слой рельефа", chosen);
    auto* byBlock = new CTqUiPropLayer(L"Слой блока", ZcDbObjectId());
    ZcCmColor color;
    {
        // The inner block closes the layer as soon as its colour is read, before the grid's rows
        // work with the same layer. If it cannot be opened, color keeps its default value.
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(chosen, ZcDb::kForRead);
        if (layer.openStatus() == Zcad::eOk) color = layer->color();
    }
    auto* colorRow = new CTqUiPropColor(L"Цвет слоя", color);
    group->AddSubItem(copied);
    group->AddSubItem(byBlock);
    group->AddSubItem(colorRow);
    group->Expand(TRUE);
    grid->SetCurSel(copied->GetParent());
    // Lets the waiting paint and layout messages run before the picture is taken.
    afx::pumpMessages();
    r.secondPng = tqheadless::renderWindowPng(grid->m_hWnd, error);
    // The rows' texts are read while the grid still exists; the row pointers are not used after it
    // is destroyed.
    r.report.push_back(L"Layer rows: " + copied->FormatProperty().str() + L", " +
                       byBlock->FormatProperty().str() + L"; colour " +
                       colorRow->FormatProperty().str());
    // The child window goes first, then its object, then the owner it was created in. The picture
    // is checked only after that, so success and failure share one clean-up.
    grid->DestroyWindow();
    grid.reset();
    owner.DestroyWindow();
    afx::pumpMessages();
    if (r.secondPng.empty()) {
        r.error = L"the grid's picture cannot be made: " + std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
