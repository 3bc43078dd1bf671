// The drawing-trait rows of the property grid and their pickers: colours by
// RGB and by layer, the two-state image, line weights and line types chosen
// in the base module's dialogs, and cancelled pickers changing nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "ctquipropgridtesting.h"
#include "tqbase/ctquipropbitmap.h"
#include "tqbase/ctquipropcolor.h"
#include "tqbase/ctquipropinplaceedit.h"
#include "tqbase/ctquiproplayer.h"
#include "tqbase/ctquiproplinetype.h"
#include "tqbase/ctquiproplineweight.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlggetlayer.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbsdlglayerstable.h"
#include "tqbase/tqbspickers.h"
#include "wincore/codepage.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

using namespace std::chrono_literals;
using gridtest::GridTest;

class DrawingRows : public GridTest {
protected:
    ZcApDocument* doc = nullptr;
    // The base fixture is prepared first and the document second. The assertion matters because
    // later tests take doc->database() without a check of their own.
    void SetUp() override {
        GridTest::SetUp();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    // Documents are closed while the base fixture is still up, the reverse of the order in SetUp.
    void TearDown() override {
        zcDocManager->closeAll();
        GridTest::TearDown();
    }
    // Presses the button at the right end of the value cell. The queue is pumped first so that the
    // rectangle is read after pending work is done, and the clock moves on 2 seconds so that two
    // presses in a row don't merge into a double click.
    void pressButton(CTqUiProp* row) {
        tqheadless::pump();
        const CRect r = row->GetRect();
        clickAt({r.right - 3, r.top + r.Height() / 2});
        tqheadless::advanceClock(2s);
    }
    // Selects the picker's row of a name and presses OK.
    static void chooseLineType(afx::ModalRun& run, const wchar_t* name) {
        // The cast is unchecked, so this helper may be called only from a handler registered for
        // TqBsDlgGetLineType.
        auto* d = static_cast<TqBsDlgGetLineType*>(run.dialog);
        for (int i = 0; i < d->m_ctrlList.GetItemCount(); ++i)
            if (d->m_ctrlList.GetItemText(i, 0) == name)
                d->m_ctrlList.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // OK is pressed even when no row bears the name; a misspelt name then shows up in the
        // caller's expectations and not here.
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    }
};

TEST_F(DrawingRows, ColourRowsNameRgbColoursAndDrawByLayerWhite) {
    make(1);
    auto* color = new CTqUiPropColor(L"Цвет", ZcCmColor());
    group(L"Свойства", {color});
    EXPECT_TRUE(color->GetParent()->IsKindOf(RUNTIME_CLASS(CTqUiPropColor)));
    EXPECT_EQ(color->GetType(), CTqUiProp::kColor);
    // A default-constructed colour has no RGB of its own to show, and the conversion answers white
    // for it. The row built from the same colour has to agree.
    EXPECT_EQ(CTqUiPropColor::AcadToRGB(ZcCmColor()), RGB(255, 255, 255));
    EXPECT_EQ(color->GetColor(), RGB(255, 255, 255));
    // Once set from an RGB value, the row names its colour by the three decimal parts, so RGB(255,
    // 0, 0) reads 255,0,0.
    color->SetColor(static_cast<DWORD>(RGB(255, 0, 0)));
    EXPECT_EQ(color->GetColor(), RGB(255, 0, 0));
    EXPECT_STREQ(color->GetAcadColor().colorName(), L"255,0,0");
    EXPECT_EQ(color->FormatProperty(), L"255,0,0");
}

TEST_F(DrawingRows, ABitmapRowTogglesAtEveryEditStartAndTellsTheOwner) {
    make(1);
    auto* bitmap = new CTqUiPropBitmap(L"Видимость");
    group(L"Свойства", {bitmap});
    EXPECT_EQ(bitmap->GetState(), 1);
    // OnEdit answers FALSE because no editor opens, but the state has already flipped by then. Two
    // calls go 1 to 0 to 1 and give two change messages.
    EXPECT_FALSE(bitmap->OnEdit(nullptr));
    EXPECT_EQ(bitmap->GetState(), 0);
    EXPECT_FALSE(bitmap->OnEdit(nullptr));
    EXPECT_EQ(bitmap->GetState(), 1);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 2u);
}

TEST_F(DrawingRows, ALineWeightRowTakesThePickedWeightAndACancelKeepsIt) {
    make(1);
    auto* weight = new CTqUiPropLineWeight(L"Вес линий", 25);
    group(L"Свойства", {weight});
    EXPECT_EQ(weight->FormatProperty(), L"0.25 мм");
    // The handler is registered before the button is pressed, since the press runs the dialog to
    // its end before it returns.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(weight);
    EXPECT_EQ(weight->GetLineWeight(), 25);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [](afx::ModalRun& run) {
        auto* d = static_cast<TqBsDlgGetLineWeight*>(run.dialog);
        // The list needs the focus for the key to reach it. The row's 25 is the starting entry, so
        // one step down lands on 30, and the row then shows 0.30 мм.
        d->m_ctrlList.SetFocus();
        tqheadless::pressKey(VK_DOWN);
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    pressButton(weight);
    EXPECT_EQ(weight->GetLineWeight(), 30);
    EXPECT_EQ(weight->FormatProperty(), L"0.30 мм");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

TEST_F(DrawingRows, ThePickerForByBlockLoadsNothingAndCancelChangesNothing) {
    ZcDbDatabase* db = doc->database();
    ZcDbObjectId id = db->continuousLinetype();
    // Starts at 7, a value the picker would not give here, so that the 0 seen later proves the
    // count was written even on a cancel.
    int loaded = 7;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    EXPECT_FALSE(tqbsGetLineType(&id, 1, nullptr, &loaded));
    EXPECT_EQ(id, db->continuousLinetype());
    EXPECT_EQ(loaded, 0);
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                        [](afx::ModalRun& run) { chooseLineType(run, L"ПоБлоку"); });
    // The same id serves as input and output: it still holds the continuous type after the cancel
    // and is replaced by the by-block record after OK. By-block is already in the drawing, so the
    // loaded count stays 0.
    EXPECT_TRUE(tqbsGetLineType(&id, 1, nullptr, &loaded));
    EXPECT_EQ(id, db->byBlockLinetype());
    EXPECT_EQ(loaded, 0);
    // The line weight picker follows the same contract: FALSE on a cancel, with the caller's
    // variable untouched.
    int weight = 25;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    EXPECT_FALSE(tqbsGetLineWeight(&weight, 1, nullptr));
    EXPECT_EQ(weight, 25);
}

TEST_F(DrawingRows, ALineTypeRowShowsByBlockAndAnswersTheByBlockRecord) {
    ZcDbDatabase* db = doc->database();
    make(1);
    auto* type = new CTqUiPropLineType(L"Тип линий", db->continuousLinetype());
    group(L"Свойства", {type});
    EXPECT_EQ(type->GetParent()->GetType(), CTqUiProp::kLineType);
    // The text is remembered, not spelt out, so the cancel check doesn't depend on how the
    // continuous line type is named.
    const CString before = type->FormatProperty();
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(type);
    EXPECT_EQ(type->FormatProperty(), before);
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                        [](afx::ModalRun& run) { chooseLineType(run, L"ПоБлоку"); });
    pressButton(type);
    EXPECT_EQ(type->FormatProperty(), L"ПоБлоку");
    // By-block is stored as the database's own by-block record and not as a null id, unlike the
    // layer row, where a null id means by block.
    EXPECT_EQ(type->GetLineTypeId(), db->byBlockLinetype());
}

// A ".bmp" file of one colour: 24 bits bottom-up, or 32 bits top-down.
void writeBmp(const std::filesystem::path& file, int width, int height, DWORD rgb, int bits) {
    // Each BMP row is padded to a multiple of 4 bytes. Ten pixels of 24 bits take 30 bytes and
    // become 32; six pixels of 32 bits take 24 and stay 24.
    const int stride = (width * bits / 8 + 3) & ~3;
    // The pixels start after a 14-byte file header and a 40-byte info header. A 10 by 8 image of
    // 24 bits takes 54 + 32 * 8 = 310 bytes.
    const int size = 54 + stride * height;
    std::vector<unsigned char> data(static_cast<std::size_t>(size), 0);
    // BMP numbers are stored low byte first, so the bytes are written one by one and the result
    // doesn't depend on the machine's byte order.
    auto put32 = [&data](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + static_cast<std::size_t>(i)] = (v >> (8 * i)) & 0xFF;
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, static_cast<std::uint32_t>(size));
    // Offset of the pixels from the start of the file, followed by the length of the info header.
    // The fields not written here keep the zeros the buffer was filled with.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down. The 32-bit form uses it so that the
    // loader meets both row orders.
    put32(22, static_cast<std::uint32_t>(bits == 32 ? -height : height));
    // The number of colour planes, which the format fixes at 1; the next field is the bits per
    // pixel.
    data[26] = 1;
    data[28] = static_cast<unsigned char>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel 3 of row 1 in the 10-pixel, 24-bit image sits at 54 + 32 + 9 = 95.
            const std::size_t at = 54 + static_cast<std::size_t>(y * stride + x * bits / 8);
            // The colour is given as 0xRRGGBB and stored blue, green, red. 0xFF0000 becomes 00 00
            // FF, which is red; a COLORREF passed here would come out with red and blue swapped.
            // The fourth byte of a 32-bit pixel stays 0.
            data[at] = rgb & 0xFF;
            data[at + 1] = (rgb >> 8) & 0xFF;
            data[at + 2] = (rgb >> 16) & 0xFF;
        }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(size));
}

TEST_F(DrawingRows, ABitmapRowDrawsTheImageOfItsStateFromFiles) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bitmaprow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    writeBmp(folder / "on.bmp", 10, 8, 0xFF0000, 24);
    // A Russian file name, whatever the program's locale.
    writeBmp(folder / std::string("выкл.bmp"), 6, 6, 0xC0C0C0, 32);
    std::ofstream(folder / "bad.bmp") << "not a bitmap";
    make(1);
    auto* bitmap = new CTqUiPropBitmap(L"Видимость");
    EXPECT_TRUE(bitmap->SetImage(CString((folder / "on.bmp").wstring().c_str()), TRUE));
    const std::wstring off = wc::fromUtf8(folder.string()) + L"/выкл.bmp";
    EXPECT_TRUE(bitmap->SetImage(CString(off.c_str()), FALSE));
    // Both failures go to the slot that already holds the grey image. The paint check at the end
    // still finds that image, so a failed load must leave the earlier one in place.
    EXPECT_FALSE(bitmap->SetImage(CString((folder / "bad.bmp").wstring().c_str()), FALSE));
    EXPECT_FALSE(bitmap->SetImage(CString((folder / "none.bmp").wstring().c_str()), FALSE));
    // The files go before anything is painted, so the row must have taken the pictures in during
    // SetImage and can't read them later.
    std::filesystem::remove_all(folder);
    // A bare file name is looked for next to the program.
    wchar_t program[MAX_PATH] = {};
    // The returned length bounds the string, so only the characters written to the buffer take
    // part in the path.
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::filesystem::path beside =
        std::filesystem::path(wc::toUtf8(std::wstring(program, length))).parent_path() /
        ("bitmaprow-" + std::to_string(::getpid()) + ".bmp");
    writeBmp(beside, 4, 4, 0x00FF00, 24);
    // A separate row does this check, so its image can't disturb the two states painted below.
    auto* bare = new CTqUiPropBitmap(L"Рядом");
    EXPECT_TRUE(bare->SetImage(CString(wc::fromUtf8(beside.filename().string()).c_str()), TRUE));
    std::filesystem::remove(beside);
    // The same bare name fails once the file is gone, which shows that the first success came from
    // the file beside the program.
    EXPECT_FALSE(bare->SetImage(CString(wc::fromUtf8(beside.filename().string()).c_str()), TRUE));
    // This row never joined a group, so nothing else owns it and the test deletes it itself.
    delete bare;
    group(L"Свойства", {bitmap});
    // The grid paints through a memory bitmap: read the picture blitted to it.
    auto pixelAt = [this](CPoint p) -> DWORD {
        // Each call paints anew, so a state change made between two calls is seen. The point is in
        // the picture's own coordinates and is checked against its size before the row-by-row
        // index is formed.
        grid.SendMessage(WM_PAINT);
        for (const afx::DcOp& op : afx::windowPaintLog(grid.GetSafeHwnd()))
            if (op.kind == afx::DcOpKind::kBitBlt && op.picture && p.x >= 0 && p.y >= 0 &&
                p.x < op.picture->width && p.y < op.picture->height)
                return op.picture->pixels.at(
                    static_cast<std::size_t>(p.y * op.picture->width + p.x));
        // Pixels hold 0xRRGGBB, so a value with the top byte set can't be mistaken for a colour
        // when no picture covers the point.
        return 0xFFFFFFFFu;
    };
    const CPoint centre = bitmap->GetRect().CenterPoint();
    const CPoint inside(centre.x, centre.y + 1);
    EXPECT_EQ(pixelAt(inside), 0xFF0000u) << "state 1 shows the red image, centred";
    // The image is 10 pixels wide and centred, so it reaches about 5 to each side; 7 to the left
    // must already be background.
    EXPECT_NE(pixelAt(CPoint(centre.x - 7, centre.y + 1)), 0xFF0000u) << "10 pixels wide";
    // Flips the row from state 1 to state 0, so the next paint takes the other image.
    bitmap->OnEdit(nullptr);
    // Grey 192 of the other image became the 3D face colour.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // A COLORREF keeps red in its low byte while the painted pixel keeps it in the high one, so
    // the parts are put together in reverse.
    EXPECT_EQ(pixelAt(inside), static_cast<DWORD>((GetRValue(face) << 16) | (GetGValue(face) << 8) |
                                                  GetBValue(face)));
}

TEST_F(DrawingRows, AColourRowIsTypedRightOfItsSwatch) {
    make(1);
    auto* color = new CTqUiPropColor(L"Цвет", static_cast<DWORD>(RGB(0, 0, 255)));
    group(L"Свойства", {color});
    tqheadless::pump();
    const CRect cell = color->GetRect();
    // The return value is TRUE here, unlike the bitmap row's, because an editor really opens.
    ASSERT_TRUE(color->OnEdit(nullptr));
    // The in-place editors of the grid's rows take the id 3.
    auto* edit = dynamic_cast<CTqUiPropInplaceEdit*>(grid.GetDlgItem(3));
    ASSERT_NE(edit, nullptr);
    CRect at;
    edit->GetWindowRect(&at);
    // The window rectangle comes in screen coordinates and the cell in the grid's, so one is
    // converted before they are compared.
    grid.ScreenToClient(&at);
    // The swatch takes a square as wide as the cell is high, plus 3 pixels. The same width is kept
    // free at the right end, where the button sits.
    EXPECT_GE(at.left, cell.left + cell.Height() + 3) << "the swatch stays visible";
    EXPECT_LE(at.right, cell.right - cell.Height());
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown, color->FormatProperty());
    // A single number is read as a colour index, whereas three numbers with commas name an RGB
    // colour. The shown colour must then be the conversion of that index.
    edit->SetWindowText(L"1");
    EXPECT_TRUE(color->OnUpdateValue());
    EXPECT_EQ(color->GetAcadColor().colorIndex(), 1);
    EXPECT_EQ(color->GetColor(), CTqUiPropColor::AcadToRGB(color->GetAcadColor()));
}

TEST_F(DrawingRows, AColourFromOutsideGoesToTheSelectedColourRowAndTellsOnlyOfAChange) {
    make(1);
    auto* color = new CTqUiPropColor(L"Цвет", static_cast<DWORD>(RGB(0, 0, 255)));
    auto* width = new CTqUiProp(L"Ширина", _variant_t(3.5));
    group(L"Свойства", {color, width});
    // The master is the row's parent and carries the name cell. It is a colour row too, which lets
    // either of them be the selection that receives a colour.
    auto* master = dynamic_cast<CTqUiPropColor*>(color->GetParent());
    ASSERT_NE(master, nullptr);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), white = RGB(255, 255, 255);
    // In order: the selection, the colour given, the colour the colour row
    // shows afterwards and the row the owner is told of (none: no message).
    const struct {
        const char* what;
        // Null stands for no selection and is passed to SetCurSel as it is.
        CTqUiProp* selection;
        COLORREF given;
        COLORREF shown;
        // The exact row expected in the message: the selected one, so a selected master is
        // reported itself and not its value cell.
        CTqUiProp* told;
    } cases[] = {
        {"the value cell, as a click into the value selects it", color, red, red, color},
        {"the same colour again", color, red, red, nullptr},
        {"the master row, as a click on the name selects it", master, green, green, master},
        {"a row that holds no colour", width->GetParent(), white, green, nullptr},
        {"no selection", nullptr, white, green, nullptr},
    };
    // The cases build on each other and can't be reordered: the second relies on the red set by
    // the first, and the last two expect the green left by the third.
    for (const auto& c : cases) {
        grid.SetCurSel(c.selection, FALSE, FALSE);
        // Cleared after the selection is set, so that what is counted comes from UpdateColor
        // alone.
        owner.messages.clear();
        grid.UpdateColor(c.given);
        EXPECT_EQ(color->GetColor(), c.shown) << c.what;
        EXPECT_EQ(master->GetColor(), c.shown) << c.what;
        // An assertion and not an expectation, because the next line reads the last message and an
        // empty list has none.
        ASSERT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), c.told ? 1u : 0u) << c.what;
        if (c.told) EXPECT_EQ(owner.messages.back().second, c.told) << c.what;
    }
    EXPECT_EQ(color->FormatProperty(), L"0,255,0");
    // The colour offered while the width row was selected must not have ended up in its number.
    EXPECT_EQ(width->GetValue().dblVal, 3.5);

    // With the cell's editor open the editor shows the new colour, and
    // taking the editor's text tells the owner nothing more.
    ASSERT_TRUE(grid.EditItem(color, nullptr));
    owner.messages.clear();
    grid.UpdateColor(RGB(1, 2, 3));
    auto* edit = dynamic_cast<CTqUiPropInplaceEdit*>(grid.GetDlgItem(3));
    ASSERT_NE(edit, nullptr);
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown, L"1,2,3");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    // Ending with TRUE takes the editor's text. It already equals the row's colour, so no second
    // change is reported and the count stays 1.
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_EQ(color->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

TEST_F(DrawingRows, ALayerRowShowsByBlockAndTakesTheChosenLayer) {
    ZcDbDatabase* db = doc->database();
    ZcDbLayerTable* table = nullptr;
    // The table is opened for writing by hand, so it and the new record are closed below. Left
    // open, they would stand in the way of the rows and the dialog that read layers later.
    ASSERT_EQ(db->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* record = new ZcDbLayerTableRecord();
    record->setName(L"Откосы");
    ZcDbObjectId slopes;
    ASSERT_EQ(table->add(slopes, record), Zcad::eOk);
    record->close();
    table->close();

    // A null id is how a layer row stores by block; there is no layer record behind it.
    auto* byBlock = new CTqUiPropLayer(L"Слой", ZcDbObjectId());
    auto* layer = new CTqUiPropLayer(L"Слой 2", db->layerZero());
    EXPECT_EQ(byBlock->FormatProperty(), L"ПоБлоку");
    EXPECT_TRUE(byBlock->IsByBlock());
    EXPECT_EQ(layer->FormatProperty(), L"0");
    // The id is real but belongs to a line type, so the lookup must check the kind of record and
    // answer its error text.
    EXPECT_EQ(CTqUiPropLayer::LayerNameFromId(db->continuousLinetype()), L"Error id");
    make(1);
    // The label is set before the rows join the grid, so they must pick it up on joining. Until
    // then the row showed its own ПоБлоку.
    grid.SetByBlockLabel(L"<по блоку>", false);
    group(L"Свойства", {byBlock, layer});
    EXPECT_EQ(byBlock->FormatProperty(), L"<по блоку>");
    EXPECT_TRUE(layer->GetParent()->IsKindOf(RUNTIME_CLASS(CTqUiPropLayer)));
    EXPECT_EQ(layer->GetType(), CTqUiProp::kLayer);
    // Set on the master, the layer reaches its first cell.
    auto* master = static_cast<CTqUiPropLayer*>(byBlock->GetParent());
    master->SetLayer(slopes);
    EXPECT_EQ(byBlock->GetPropLayerId(), slopes);
    EXPECT_EQ(byBlock->FormatProperty(), L"Откосы");
    master->SetLayer(ZcDbObjectId());
    EXPECT_TRUE(byBlock->IsByBlock());

    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(layer);
    EXPECT_EQ(layer->GetPropLayerId(), db->layerZero());
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);

    bool preselected = false;
    // Captures by reference, so preselected must outlive the press that runs the dialog; it does,
    // being local to the test.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        auto* d = static_cast<TqBsDlgLayersTable*>(run.dialog);
        for (int i = 0; i < d->m_ctrlList.GetItemCount(); ++i) {
            const bool selected = d->m_ctrlList.GetItemState(i, LVIS_SELECTED) != 0;
            // The state is read before the next statement changes it, otherwise the loop would
            // report its own selection and not the dialog's.
            if (d->m_ctrlList.GetItemText(i, 0) == L"0") preselected = selected;
            d->m_ctrlList.SetItemState(
                i, d->m_ctrlList.GetItemText(i, 0) == L"Откосы" ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
        // If OK didn't close the dialog, the run is ended here, so a failure shows as a wrong
        // layer and not as a test that hangs.
        if (d->IsWindowVisible()) run.end(IDCANCEL);
    });
    pressButton(layer);
    EXPECT_TRUE(preselected) << "the row's layer is marked when the dialog opens";
    EXPECT_EQ(layer->GetPropLayerId(), slopes);
    EXPECT_EQ(layer->FormatProperty(), L"Откосы");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);

    // A layer created in the dialog is the grid's to keep or erase.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [](afx::ModalRun& run) {
        tqheadless::click(run.dialog->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    // Both handlers are in place before the press, as creating a layer opens the name dialog
    // inside this one. That inner dialog is accepted with the name it proposes.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgLayersTable), [&](afx::ModalRun& run) {
        auto* d = static_cast<TqBsDlgLayersTable*>(run.dialog);
        tqheadless::click(d->GetDlgItem(TqBsDlgLayersTable::kCreate)->GetSafeHwnd());
        // By block is chosen after a layer was created, so the new layer isn't the row's value and
        // can reach the caller only through the grid's list.
        tqheadless::click(d->GetDlgItem(TqBsDlgLayersTable::kByBlock)->GetSafeHwnd());
        if (d->IsWindowVisible()) run.end(IDCANCEL);
    });
    pressButton(layer);
    EXPECT_TRUE(layer->IsByBlock());
    EXPECT_EQ(layer->FormatProperty(), L"<по блоку>");
    ASSERT_EQ(grid.GetCreatedLayers().length(), 1);
    // The pointer object closes the record when it goes out of scope, so there is no close call as
    // there was for the record added above.
    ZcDbObjectPointer<ZcDbLayerTableRecord> created(grid.GetCreatedLayers()[0], ZcDb::kForRead);
    ASSERT_EQ(created.openStatus(), Zcad::eOk);
    const ZCHAR* name = nullptr;
    created->getName(name);
    EXPECT_STREQ(name, L"Слой1");
}

}  // namespace
