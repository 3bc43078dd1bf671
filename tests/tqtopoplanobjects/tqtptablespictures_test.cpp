// The general tables as the host program's script shows them: a small site
// with its tables as host tables, listed, drawn and the linear one written
// as a workbook that reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/hostsessiontesting.h"
#include "support/workbooktesting.h"
#include "wincore/codepage.h"
#include "wincore/winpath.h"

namespace {

using GeneralTablePictures = dozuvtest::HostSessionTest;

TEST_F(GeneralTablePictures, ASitesTablesAsHostTablesAndAWorkbook) {
    // The table command comes before SVG and PNG, so both pictures include the host tables it has
    // just made.
    const std::wstring t = transcriptOf(
        "LOAD TqTopoPlanObjects23.zrx\nNEW\nGENERALTABLES tables.xlsx\nSVG tables.svg\n"
        "PNG tables.png 1200\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"GENERALTABLES tables.xlsx");
    // Each entry is searched for separately, so their order is not checked and rows may be left
    // out. Entries that end in a bar match just the start of a row. The layer totals tie in with
    // the rows above: the two polylines give 65.00 + 86.06 = 151.06, which leaves 60.00 of the
    // 211.06 for the third linear object.
    for (const wchar_t* line : {
             L"  statement \"Ведомость точечных объектов\": 1 host table(s)\n",
             L"    [1 | Точка | Колодцы | 10.00 | 20.00 | 5.00]\n",
             L"    [2 | Вставка блока | Колодцы | 30.00 | 40.00 | 2.00]\n",
             L"    [3 | Геоточка | Колодцы | 50.00 | 30.00 | 123.45]\n",
             L"  statement \"Ведомость площадных объектов\": 1 host table(s)\n",
             L"    [1 | Штриховка | Газоны | 60.00 | 200.00 | ANSI31]\n",
             L"  statement \"Ведомость линейных объектов\": 1 host table(s)\n",
             L"    [1 | Полилиния | Дороги | 65.00 | 65.00 | 3 | 2 | Нет | 0.00 | 0.00 |",
             L"    [2 | Полилиния | Дороги | 86.06 | 86.06 | 3 | 3 | Да | 70.00 | 0.00 |",
             L"  statement \"Обобщенная ведомость\": 1 host table(s)\n",
             L"    [1 | Газоны | Штриховки газонов | 300.00 | 5.71%]\n",
             L"  statement \"Ведомость объектов чертежа\": 1 host table(s)\n",
             L"    [3 | Точечный | Геоточка | Колодцы]\n",
             L"    [6 | Линейный | Отрезок | Дороги]\n",
             L"    [7 | Площадной | Штриховка | Газоны]\n",
             L"  statement \"Суммарная ведомость по слоям\": 1 host table(s)\n",
             L"    [1 | Точечный | Колодцы | 3 | ]\n",
             L"    [2 | Линейный | Дороги | 3 | 211.06]\n",
             L"    [3 | Площадной | Газоны | 2 | 300.00]\n",
             L"  workbook written\n",
         })
        EXPECT_NE(shown.find(line), std::wstring::npos) << wc::toUtf8(line) << "\n"
                                                        << wc::toUtf8(shown);

    // The titles are written without spaces because they are compared with the run of drawn
    // glyphs, not with the source text.
    const std::string glyphs = drawnGlyphs(fileBytes(out / "tables.svg"));
    for (const char* title :
         {"Ведомостьточечныхобъектов", "Ведомостьлинейныхобъектов", "Ведомостьплощадныхобъектов",
          "Обобщеннаяведомость", "Ведомостьобъектовчертежа", "Суммарнаяведомостьпослоям"})
        EXPECT_NE(glyphs.find(title), std::string::npos) << title;
    // A lower bound on the size shows only that a picture was written, not what is in it.
    EXPECT_GT(std::filesystem::file_size(out / "tables.png"), 1000u);

    // The linear table's workbook: its title, grouped headers and rows.
    wc::setDriveRoot(L'W', wc::pathText(out));
    {
        // The inner block ends the book's life before the drive mapping it was opened through is
        // removed.
        tqtest::SavedBook book(L"W:\\tables.xlsx");
        ASSERT_TRUE(book.sheet);
        // Row 1 holds the title, rows 2 and 3 the two levels of headers, so the data starts at row
        // 4.
        EXPECT_EQ(book.text(1, 1), L"Ведомость линейных объектов");
        EXPECT_EQ(book.text(2, 4), L"Геометрия");
        EXPECT_EQ(book.text(3, 4), L"Длина");
        EXPECT_EQ(book.text(3, 8), L"Замкнутость");
        EXPECT_EQ(book.text(4, 1), L"1");
        EXPECT_EQ(book.text(4, 8), L"Нет");
        // Row 5 is the second polyline; its 3 and Да are the seventh and eighth values of the same
        // row in the printed listing.
        EXPECT_EQ(book.text(5, 8), L"Да");
        EXPECT_EQ(book.text(5, 7), L"3");
    }
    wc::setDriveRoot(L'W', L"");

    // A fresh session runs the command without a file name; the transcript has to carry the error
    // text.
    const std::wstring refused =
        transcriptOf("LOAD TqTopoPlanObjects23.zrx\nNEW\nGENERALTABLES\n", 1);
    EXPECT_NE(refused.find(L"Error: GENERALTABLES takes a workbook file"), std::wstring::npos);
}

}  // namespace
