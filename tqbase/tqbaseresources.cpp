// The base module's string table and icon.
#include "internal/tqbaseresources.h"

#include <cstdlib>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "wincore/commctrldefs.h"
#include "afx/winmenuapi.h"

namespace tqbase::res {
namespace {

// The printf placeholders are part of each entry, because arguments are matched to them by
// position: kIntRangeNamed takes a text and then two integers, kIntRange just the two integers.
// The real ranges take their bounds as texts (%s), so a double must be formatted first. A new row
// needs no count changed elsewhere, since registration derives the length from the array.
const AFX_STRING_RESOURCE kStrings[] = {
    {kByLayer, L"ПоСлою"},
    {kByBlock, L"ПоБлоку"},
    {kByEntity, L"ПоПрим"},
    {kColorNumber, L"Цвет %d"},
    {kRealRangeNamed, L"Значение для %s должно быть в диапазоне\nот %s до %s."},
    {kBadFormatNamed, L"Значение для %s имеет неправильный формат."},
    {kIntRangeNamed, L"Значение для %s должно быть в диапазоне\nот %d до %d."},
    {kBadLayerName, L"Недопустимое имя слоя."},
    {kBadLayerNameChars, L"Недопустимые символы в имени слоя."},
    {kLayerNameNotUnique, L"Имя слоя должно быть уникальным в данном сеансе редактирования."},
    {kBadLayerNameCharsList,
     L"Неправильный символ в имени слоя.\n\nСледующие символы являются недопустимыми:\n "
     L"<>/\\\":?*|=`"},
    {kLayerNameForbidden, L"Символы, не разрешенные для имени слоя:"},
    {kLayerNameForbiddenChars, L"                  <>/\\\":?*|,=`"},
    {kLayerExistsReplace, L"Слой \"%s\" уже существует. Вы верены, что его нужно заменить?"},
    {kRichTextWriteError, L"Внутренняя ошибка при генерации контекста"},
    {kRichTextReadError, L"Внутренняя ошибка при анализе контекста"},
    {kRealRange, L"Значение должно быть в диапазоне\nот %s до %s."},
    {kBadFormat, L"Значение имеет неправильный формат."},
    {kIntRange, L"Значение должно быть в диапазоне\nот %d до %d."},
    {kVaries, L"*Различные*"},
};

// The product icon: a dark blue tile with a light frame and a light diagonal
// band, the product's mark at any size.
AFX_IMAGE_RESOURCE productIcon() {
    AFX_IMAGE_RESOURCE icon;
    icon.id = kProductIcon;
    icon.width = kProductIconSize;
    icon.height = kProductIconSize;
    icon.pixels.resize(static_cast<std::size_t>(kProductIconSize * kProductIconSize));
    // Colours are written 0xRRGGBB, with red in the high byte, which is the reverse of the order
    // in a Win32 COLORREF.
    const DWORD tile = 0x1F3A68, light = 0xE8EEF6, band = 0x6FA8DC;
    for (int y = 0; y < kProductIconSize; ++y) {
        for (int x = 0; x < kProductIconSize; ++x) {
            const bool frame =
                x < 2 || y < 2 || x >= kProductIconSize - 2 || y >= kProductIconSize - 2;
            // Zero on the diagonal from the bottom left to the top right corner: in row 0 that is
            // x = kProductIconSize - 1. Accepting -3 to 3 makes the band seven pixels wide in a
            // row. The frame is tested first, so the band stops at it.
            const int d = x - (kProductIconSize - 1 - y);
            DWORD c = frame ? light : (d >= -3 && d <= 3 ? band : tile);
            icon.pixels[static_cast<std::size_t>(y * kProductIconSize + x)] = c;
        }
    }
    return icon;
}

// The pick picture of point buttons: a small arrow pointing up-left onto a
// cross, dark on the button face.
AFX_IMAGE_RESOURCE pickBitmap() {
    AFX_IMAGE_RESOURCE bitmap;
    bitmap.id = kPickBitmap;
    bitmap.width = kPickBitmapSize;
    bitmap.height = kPickBitmapSize;
    const DWORD face = 0xF0F0F0, ink = 0x202020;
    // The whole face is laid down first, and the strokes below then overwrite single pixels of it.
    bitmap.pixels.assign(static_cast<std::size_t>(kPickBitmapSize * kPickBitmapSize), face);
    // Drops points outside the bitmap, so the fixed coordinates below can't write past the pixel
    // array if kPickBitmapSize is made smaller; the drawing is cut off instead.
    auto put = [&bitmap](int x, int y, DWORD c) {
        if (x >= 0 && y >= 0 && x < kPickBitmapSize && y < kPickBitmapSize)
            bitmap.pixels[static_cast<std::size_t>(y * kPickBitmapSize + x)] = c;
    };
    // The arrow head is a triangle with its tip at (2, 2) and a straight left edge. Integer
    // division sets the width of a row: y = 2 gives one pixel, y = 5 gives 3 * 2 / 3 = 2 and so x
    // = 2 to 4, and y = 10 gives 16 / 3 = 5 and so x = 2 to 7.
    for (int y = 2; y < 11; ++y)
        for (int x = 2; x <= 2 + (y - 2) * 2 / 3 && x < 9; ++x) put(x, y, ink);
    // The shaft runs diagonally from (6, 6) to (11, 11) and so ends right at the centre of the
    // cross, (12, 12).
    for (int i = 0; i < 6; ++i) put(6 + i, 6 + i, ink);
    // Both strokes of the cross cover 9 to 15, which is seven pixels with 12 in the middle.
    for (int i = 9; i < 16; ++i) {
        put(12, i, ink);
        put(i, 12, ink);
    }
    return bitmap;
}

// A context menu is shown from a popup, so the command sits one level down, inside the single
// popup of the menu, and not at its root.
AFX_MENU_RESOURCE gridContextMenu() {
    AFX_MENU_RESOURCE menu;
    menu.id = kGridContextMenu;
    AFX_MENU_ITEM popup;
    popup.text = L"Grid";
    AFX_MENU_ITEM copy;
    copy.text = L"Copy";
    copy.id = kGridCopyCommand;
    // push_back stores a copy, so each item has to be complete before it is added: first the
    // command, then the popup that holds it. A change made to `copy` or `popup` afterwards would
    // not reach the menu.
    popup.items.push_back(copy);
    menu.items.push_back(popup);
    return menu;
}

// A 16 × 16 caption icon from rows of characters: '.' transparent, 'd'
// dark, 'r' red, 'w' white, 'b' blue.
AFX_IMAGE_RESOURCE captionIcon(UINT id, const char* const rows[16]) {
    // Each row must have at least 16 characters. The array bound in the parameter is not checked
    // by the compiler, and a shorter string or a missing row would be read past its end.
    AFX_IMAGE_RESOURCE icon;
    icon.id = id;
    icon.width = icon.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The high byte lies outside the 24-bit colours, so this marker can't be confused with
            // a drawn black, 0x000000. layerBitmap and rowsBitmap search for exactly this value,
            // so it has to change in all three together.
            DWORD c = 0xFF000000;  // transparent
            switch (rows[y][x]) {
                case 'd':
                    c = 0x303030;
                    break;
                case 'r':
                    c = 0xC03030;
                    break;
                case 'w':
                    c = 0xFFFFFF;
                    break;
                case 'b':
                    c = 0x2060C0;
                    break;
                // A '.' and any letter not listed above stay transparent, so a mistyped letter
                // shows up as a hole in the picture.
                default:
                    break;
            }
            // Pixels are appended and not indexed, so the loops must keep rows outside and columns
            // inside to give the row by row order that the other pictures compute as y * width +
            // x.
            icon.pixels.push_back(c);
        }
    return icon;
}

// The pin pressed in: seen from above, head and needle upright.
const char* const kPinDownRows[16] = {
    "................", "......rrrr......", ".....rrrrrr.....", ".....rrrrrr.....",
    "......rrrr......", "......rrrr......", "......rrrr......", ".....rrrrrr.....",
    "....dddddddd....", ".......dd.......", ".......dd.......", ".......dd.......",
    ".......dd.......", ".......d........", "................", "................"};
// The pin out: lying on its side, needle to the left.
const char* const kPinUpRows[16] = {
    "................", "................", "................", "...........d....",
    "...........drr..", "...........drrr.", "..........rdrrrr", "ddddddddddrdrrrr",
    "ddddddddddrdrrrr", "..........rdrrrr", "...........drrr.", "...........drr..",
    "...........d....", "................", "................", "................"};
// Help: a white question mark on a blue disc.
const char* const kHelpRows[16] = {
    ".....bbbbbb.....", "...bbbbbbbbbb...", "..bbbbwwwwbbbb..", ".bbbbwwbbwwbbbb.",
    ".bbbbwwbbwwbbbb.", "bbbbbbbbbwwbbbbb", "bbbbbbbbwwbbbbbb", "bbbbbbbwwbbbbbbb",
    "bbbbbbbwwbbbbbbb", "bbbbbbbwwbbbbbbb", ".bbbbbbbbbbbbbb.", ".bbbbbbwwbbbbbb.",
    "..bbbbbwwbbbbb..", "...bbbbbbbbbb...", ".....bbbbbb.....", "................"};

// The pick button: an arrow onto a framed square.
const char* const kPickButtonRows[16] = {
    "................", ".dddddddddd.....", ".d........d.....", ".d........d.....",
    ".d....d...d.....", ".d....dd..d.....", ".d....dwd.d.....", ".d....dwwd......",
    ".d....dwwwd.....", ".ddddddwwwwd....", "......dwwdd.....", "......dd.dw.....",
    "......d...dw....", "...........dw...", "................", "................"};
// The select button: a dashed frame and the arrow inside it.
const char* const kSelectButtonRows[16] = {
    "................", ".dd.dd.dd.dd....", "............d...", ".d..........d...",
    ".d...d..........", "......dd....d...", ".d....dwd...d...", ".d....dwwd......",
    "......dwwwd.d...", ".d....dwwwwd....", ".d....dwwdd.d...", "......dd.dw.....",
    ".dd.dd.d..dw....", "...........dw...", "................", "................"};
// The check mark of a checked menu item.
const char* const kMenuCheckRows[16] = {
    "................", "................", "................", "................",
    "...........d....", "..........dd....", ".........ddd....", "...d....ddd.....",
    "...dd..ddd......", "...ddddddd......", "....ddddd.......", ".....ddd........",
    "......d.........", "................", "................", "................"};

// A layer: three sheets stacked, the top one blue; white is the mask colour.
const char* const kLayerRows[16] = {
    "................", "................", "......dddd......", "....ddbbbbdd....",
    "..ddbbbbbbbbdd..", "dd.bbbbbbbbbb.dd", "..dd.bbbbbb.dd..", "d...dd.bb.dd...d",
    "dd....dddd....dd", "..dd........dd..", "d...dd....dd...d", "dd....dddd....dd",
    "..dd........dd..", "....dd....dd....", "......dddd......", "................"};

// Draws the rows as an icon and then turns its transparent pixels into the mask colour. kLayerRows
// uses no 'w', so no drawn pixel has the mask colour and would vanish with the background.
AFX_IMAGE_RESOURCE layerBitmap() {
    AFX_IMAGE_RESOURCE bitmap = captionIcon(kLayerBitmap, kLayerRows);
    for (DWORD& c : bitmap.pixels)
        if (c == 0xFF000000) c = 0xFFFFFF;
    return bitmap;
}

// A 16 × 16 bitmap from rows: transparent pixels take the button face.
AFX_IMAGE_RESOURCE rowsBitmap(UINT id, const char* const rows[16]) {
    AFX_IMAGE_RESOURCE bitmap = captionIcon(id, rows);
    // This is the same fixed grey as the face in pickBitmap, so the button pictures match each
    // other. Pixels drawn with 'w' stay pure white and remain distinct from it.
    for (DWORD& c : bitmap.pixels)
        if (c == 0xFF000000) c = 0xF0F0F0;
    return bitmap;
}

// The sort arrows: a dark grey triangle on light grey, rows of 9, 7, 5, 3, 1.
AFX_IMAGE_RESOURCE sortArrow(UINT id, bool down) {
    AFX_IMAGE_RESOURCE bitmap;
    bitmap.id = id;
    bitmap.width = 9;
    bitmap.height = 5;
    // 45 is 9 × 5, the width and height set above; the three have to change together.
    bitmap.pixels.assign(45, 0xC0C0C0);
    for (int r = 0; r < 5; ++r) {
        // `r` counts from the wide edge of the triangle, not from the top. For the down arrow the
        // wide row is y = 0; for the up arrow r = 0 lands on y = 4, which mirrors the same shape.
        const int y = down ? r : 4 - r;
        // Each step takes one pixel off both ends: r = 0 fills x = 0 to 8, and r = 4 fills x = 4
        // alone.
        for (int x = r; x < 9 - r; ++x)
            bitmap.pixels[static_cast<std::size_t>(y * 9 + x)] = 0x808080;
    }
    return bitmap;
}

// 32 × 32, hot spot at (16, 14); transparent outside the plus (magenta).
AFX_IMAGE_RESOURCE editCellCursor() {
    AFX_IMAGE_RESOURCE cursor;
    cursor.id = kEditCellCursor;
    cursor.width = 32;
    cursor.height = 32;
    // The hot spot is also the centre of the plus. The drawing code below repeats 16 and 14 as
    // plain numbers, so moving one without the other would make the cursor point beside its
    // picture.
    cursor.hotSpot = {16, 14};
    cursor.pixels.assign(32 * 32, 0xFF00FF);
    // True inside either of two crossed bars. Each bar is 17 pixels long, 8 to both sides of the
    // centre, and 2 * half + 1 thick.
    auto plus = [](int x, int y, int half) {
        return (std::abs(x - 16) <= half && std::abs(y - 14) <= 8) ||
               (std::abs(y - 14) <= half && std::abs(x - 16) <= 8);
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            auto& px = cursor.pixels[static_cast<std::size_t>(y * 32 + x)];
            // The order of the tests makes the outline. The white core, three pixels thick, is
            // taken first, so the five pixel thick plus adds black just along its sides. The tests
            // for a distance of exactly 9 close the ends of the arms: (16, 5) is 9 above the
            // centre and turns black. Altogether the figure is 19 pixels across.
            if (plus(x, y, 1))
                px = 0xFFFFFF;
            else if (plus(x, y, 2) || (std::abs(x - 16) <= 2 && std::abs(y - 14) == 9) ||
                     (std::abs(y - 14) <= 2 && std::abs(x - 16) == 9))
                px = 0x000000;
        }
    return cursor;
}

// The progress dialog.
AFX_DIALOG_TEMPLATE progressDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kProgressDialog;
    t.caption = L"Прогресс";
    // Without WS_SYSMENU the caption has no close box, which leaves the button below as the
    // visible way to stop.
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    t.cx = 200;
    t.cy = 50;
    // The fields of an item are window class, text, control id, style, extended style, and then x,
    // y, width and height in dialog units, as in the other templates here. Id 2 is IDCANCEL, so
    // the Esc key arrives as the same command as a click on the button.
    t.items = {
        {L"Static", L"Текст", kProgressText, WS_VISIBLE | SS_CENTER, 0, 5, 5, 190, 8},
        {L"msctls_progress32", L"", kProgressBar, WS_VISIBLE | PBS_SMOOTH, 0, 5, 18, 190, 9},
        {L"Button", L"Прервать", 2, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 32, 180, 13},
    };
    return t;
}

// The colour dialog; its swatches are made at run time inside the groups.
AFX_DIALOG_TEMPLATE selectColorDialog() {
    // Ids 1, 2 and 9 in these dialogs are the standard IDOK, IDCANCEL and IDHELP. The dialog
    // manager sends the first two for Enter and Esc, so renumbering those buttons would cut them
    // off from the keyboard.
    AFX_DIALOG_TEMPLATE t;
    t.id = 100;
    t.caption = L"Выберите цвет";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 266;
    t.cy = 218;
    // The order of the items is also the tab order. ES_NUMBER stops letters from being typed but
    // not from being pasted, and it sets no range, so the text of the edit box still has to be
    // checked when read. The BS_OWNERDRAW button has no look of its own: the dialog must paint it
    // on WM_DRAWITEM. Controls with id -1 can't be looked up individually by id.
    t.items = {
        {L"Button", L"Полноцветная палитра", 2029, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 252, 112},
        {L"Button", L"Стандартные цвета", 2031, WS_VISIBLE | BS_GROUPBOX, 0, 7, 123, 142, 35},
        {L"Button", L"Палитра серого", 2030, WS_VISIBLE | BS_GROUPBOX, 0, 155, 123, 104, 35},
        {L"Button", L"Логические цвета", -1, WS_VISIBLE | BS_GROUPBOX, 0, 7, 162, 160, 30},
        {L"Button", L"ПоСлою", 2038, WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, 0, 12, 174, 48, 13},
        {L"Button", L"ПоБлоку", 2037, WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, 0, 63, 174, 48, 13},
        {L"Button", L"ПоПримитиву", 2039, WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, 0, 114, 174, 50, 13},
        {L"Static", L"Цвет:", -1, WS_VISIBLE, 0, 172, 164, 34, 8},
        {L"Edit", L"", 2040, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL, 0,
         172, 175, 36, 13},
        {L"Button", L"", 2032, WS_VISIBLE | BS_OWNERDRAW, 0, 212, 162, 47, 30},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 97, 198, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 153, 198, 50, 14},
        {L"Button", L"Помощь", 9, WS_VISIBLE | WS_TABSTOP, 0, 209, 198, 50, 14},
    };
    return t;
}

// The create layer dialog; its property grid is made at run time.
AFX_DIALOG_TEMPLATE createLayerDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = 108;
    t.caption = L"Создание слоя";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 292;
    t.cy = 164;
    // Both buttons start at y = 144, and the space above them is left empty for the grid. A change
    // of the dialog's size has to keep that space.
    t.items = {
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 178, 144, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 234, 144, 50, 14},
    };
    return t;
}

// The line type dialog.
AFX_DIALOG_TEMPLATE lineTypeDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = 109;
    t.caption = L"Типы линий";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 260;
    t.cy = 200;
    // WS_GROUP on the first radio button alone puts both into one group, so checking one clears
    // the other. If the second had the style as well, both could be checked at once. The edit box
    // is read-only, so its text changes just through code. LVS_OWNERDRAWFIXED leaves the painting
    // of the list rows to the dialog.
    t.items = {
        {L"Button", L"Типы линий из чертежа", 2043,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 7, 120, 10},
        {L"Button", L"Типы линий из файла", 2044, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 133, 7, 120,
         10},
        {L"Edit", L"", 2045, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 0, 7, 21, 226,
         12},
        {L"Button", L"...", 2046, WS_VISIBLE | WS_TABSTOP, 0, 236, 21, 17, 12},
        {L"SysListView32", L"", 2041,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
             LVS_OWNERDRAWFIXED,
         0, 7, 38, 246, 134},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 145, 179, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 203, 179, 50, 14},
    };
    return t;
}

// The layer choice dialog; it may be resized.
AFX_DIALOG_TEMPLATE layersTableDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = 111;
    t.caption = L"Выбор слоя";
    // WS_THICKFRAME lets the user drag the border, but Windows does not move the controls along.
    // The positions below are the starting layout, and the dialog's code has to arrange them on
    // WM_SIZE.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
    t.cx = 424;
    t.cy = 200;
    // CBS_DROPDOWNLIST allows a choice from the list but no typed text. The height of 100 given to
    // the combo box includes its opened list; the closed field takes its height from the font.
    t.items = {
        {L"Static", L"Источник слоев:", -1, WS_VISIBLE, 0, 7, 9, 60, 8},
        {L"ComboBox", L"", 2049, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 70, 7,
         234, 100},
        {L"Button", L"ПоБлоку", 2051, WS_VISIBLE | WS_TABSTOP, 0, 310, 6, 50, 14},
        {L"Button", L"Создать...", 2050, WS_VISIBLE | WS_TABSTOP, 0, 367, 6, 50, 14},
        {L"Static", L"Слои:", 10051, WS_VISIBLE, 0, 7, 26, 60, 8},
        {L"SysListView32", L"", 2035,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
             LVS_OWNERDRAWFIXED,
         0, 7, 36, 410, 138},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 156, 180, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 216, 180, 50, 14},
    };
    return t;
}

// The text style dialog.
AFX_DIALOG_TEMPLATE textStyleDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = 112;
    t.caption = L"Выберите стиль текста";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 220;
    t.cy = 170;
    // LVS_SINGLESEL allows one selected row at most, and LVS_SHOWSELALWAYS keeps it visible after
    // the focus has moved to a button.
    t.items = {
        {L"SysListView32", L"", 10048,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
             LVS_OWNERDRAWFIXED,
         0, 7, 7, 206, 136},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 105, 149, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 163, 149, 50, 14},
    };
    return t;
}

// The line weight dialog.
AFX_DIALOG_TEMPLATE lineWeightDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kLineWeightDialog;
    t.caption = L"Веса линий";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 150;
    t.cy = 190;
    // The list is painted by its owner, yet LBS_HASSTRINGS makes it keep the item texts, so they
    // can still be read back with LB_GETTEXT. LBS_NOTIFY is needed for the dialog to hear of
    // selection changes and double clicks. The two labels inside the frame have ids of their own,
    // so that their texts can be replaced.
    t.items = {
        {L"Static", L"Веса линий:", -1, WS_VISIBLE, 0, 7, 7, 136, 8},
        {L"ListBox", L"", kLineWeightList,
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
             LBS_HASSTRINGS,
         0, 7, 17, 136, 110},
        {L"Button", L"", -1, WS_VISIBLE | BS_GROUPBOX, 0, 7, 130, 136, 34},
        {L"Static", L"Текущий:", kLineWeightCurrent, WS_VISIBLE, 0, 13, 139, 124, 8},
        {L"Static", L"Новый:", kLineWeightNew, WS_VISIBLE, 0, 13, 151, 124, 8},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 20, 170, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 80, 170, 50, 14},
    };
    return t;
}

// The hatch selection dialog.
AFX_DIALOG_TEMPLATE selectHatchDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kSelectHatchDialog;
    t.caption = L"Штриховка";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 170;
    t.cy = 160;
    // CBS_DROPDOWN, unlike the list in the layer choice dialog, has an edit field, so the name
    // read from it may be one that is not in the list. SS_NOTIFY makes the preview report clicks;
    // a static control without it sends none.
    t.items = {
        {L"Static", L"Имя штриховки", -1, WS_VISIBLE, 0, 7, 7, 156, 8},
        {L"ComboBox", L"", kHatchList, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 7,
         17, 156, 100},
        {L"Static", L"", kHatchPreview, WS_VISIBLE | SS_NOTIFY, 0, 7, 36, 156, 98},
        {L"Button", L"Да", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 140, 50, 14},
        {L"Button", L"Отмена", 2, WS_VISIBLE | WS_TABSTOP, 0, 60, 140, 50, 14},
        {L"Button", L"Помощь", 9, WS_VISIBLE | WS_TABSTOP, 0, 113, 140, 50, 14},
    };
    return t;
}

// A cursor: a black mark with a white outline on a transparent field, the
// hot spot at the mark's centre. `mark` tells which pixels are the mark.
template <class Mark>
AFX_IMAGE_RESOURCE cursor(UINT id, Mark mark) {
    constexpr int kSide = 32;
    // This must differ from 0x000000, the colour of the mark itself, or the mark could not be told
    // from the field around it.
    constexpr DWORD kTransparent = 0xFF000000;
    AFX_IMAGE_RESOURCE c;
    c.id = id;
    c.width = c.height = kSide;
    c.hotSpot = {kSide / 2, kSide / 2};
    c.pixels.assign(static_cast<std::size_t>(kSide * kSide), kTransparent);
    // The outermost pixels are skipped and stay transparent. Offsets from the centre thus run from
    // -15 to 14, and with the neighbour tests `mark` is asked about -16 to 15. A mark drawn beyond
    // that is cut off.
    for (int y = 1; y < kSide - 1; ++y)
        for (int x = 1; x < kSide - 1; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            // The mark is tested first, so the outline never covers it. A pixel outside the mark
            // turns white if one of its four direct neighbours belongs to it: a mark of the single
            // point (0, 0) gets four white pixels, and its diagonal neighbours stay transparent.
            // The outline keeps the cursor visible on dark drawings.
            if (mark(dx, dy)) {
                c.pixels[static_cast<std::size_t>(y * kSide + x)] = 0x000000;
            } else if (mark(dx + 1, dy) || mark(dx - 1, dy) || mark(dx, dy + 1) ||
                       mark(dx, dy - 1)) {
                c.pixels[static_cast<std::size_t>(y * kSide + x)] = 0xFFFFFF;
            }
        }
    return c;
}

AFX_MENU_RESOURCE viewerMenu() {
    AFX_MENU_ITEM popup;
    popup.text = L"GsViewerMenu";
    // The fields are text, command id, flags and child items. A separator has the id 0 and no
    // text, so it can't raise a command.
    popup.items = {
        {L"Обновить", 6010, 0, {}},       {L"", 0, MF_SEPARATOR, {}}, {L"Переместить", 6003, 0, {}},
        {L"Масштабировать", 6004, 0, {}}, {L"3D Вид", 6005, 0, {}},   {L"", 0, MF_SEPARATOR, {}},
        {L"Выбор", 6002, 0, {}},          {L"Отмена", 6006, 0, {}},
    };
    AFX_MENU_RESOURCE menu;
    menu.id = kViewerMenu;
    menu.items = {popup};
    return menu;
}

}  // namespace

// Runs as the module's beforeAttach hook, before the application object is created, so the
// object's constructor can already load these texts and pictures. The builders are called once
// here, and their results are handed over under the module's instance handle, which
// unregisterResources uses to find them again.
void registerResources(HINSTANCE instance) {
    AfxRegisterStringTable(instance, kStrings, sizeof(kStrings) / sizeof(kStrings[0]));
    AfxRegisterIconResource(instance, productIcon());
    AfxRegisterBitmapResource(instance, pickBitmap());
    AfxRegisterBitmapResource(instance, sortArrow(kSortDownBitmap, true));
    AfxRegisterBitmapResource(instance, sortArrow(kSortUpBitmap, false));
    AfxRegisterCursorResource(instance, editCellCursor());
    AfxRegisterMenuResource(instance, gridContextMenu());
    AfxRegisterDialogTemplate(instance, progressDialog());
    AfxRegisterDialogTemplate(instance, selectHatchDialog());
    AfxRegisterDialogTemplate(instance, lineWeightDialog());
    AfxRegisterDialogTemplate(instance, lineTypeDialog());
    AfxRegisterDialogTemplate(instance, createLayerDialog());
    AfxRegisterDialogTemplate(instance, selectColorDialog());
    AfxRegisterDialogTemplate(instance, textStyleDialog());
    AfxRegisterDialogTemplate(instance, layersTableDialog());
    AfxRegisterBitmapResource(instance, layerBitmap());
    AfxRegisterIconResource(instance, captionIcon(kPinDownIcon, kPinDownRows));
    AfxRegisterIconResource(instance, captionIcon(kPinUpIcon, kPinUpRows));
    AfxRegisterIconResource(instance, captionIcon(kHelpIcon, kHelpRows));
    // A magnifier, a cross, a ring and a four-way arrow.
    AfxRegisterCursorResource(instance, cursor(kCursorZoom, [](int x, int y) {
                                  // The lens is a ring around (-3, -3) with a squared radius of 36
                                  // to 56, about 6 to 7.5 pixels. The handle is the diagonal from
                                  // (3, 3) to (9, 9). They join without a gap: (2, 2) gives 25 +
                                  // 25 = 50 and is still ring, while (3, 3) gives 72 and is the
                                  // first point of the handle.
                                  const int r = (x + 3) * (x + 3) + (y + 3) * (y + 3);
                                  return (r >= 36 && r <= 56) || (x > 2 && x < 10 && x == y);
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorSelect, [](int x, int y) {
                                  // Each arm reaches 9 pixels from the centre, so both lines are
                                  // 19 long.
                                  return (x == 0 && y > -10 && y < 10) ||
                                         (y == 0 && x > -10 && x < 10);
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorOrbit, [](int x, int y) {
                                  // The ring lies between 8 and about 9.5 pixels from the centre.
                                  // The test r <= 2 adds a dot of 3 × 3 pixels: (1, 1) gives 2 and
                                  // belongs to it, (2, 0) gives 4 and does not.
                                  const int r = x * x + y * y;
                                  return (r >= 64 && r <= 90) || r <= 2;
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorPan, [](int x, int y) {
                                  // Absolute values fold the four directions into one description.
                                  // The shafts reach 10 pixels, and each head narrows towards its
                                  // tip: at a distance of 7 it extends 3 pixels to both sides, at
                                  // 10 it is the single point.
                                  const int ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
                                  return (x == 0 && ay < 11) || (y == 0 && ax < 11) ||
                                         (ay >= 7 && ay <= 10 && ax <= 10 - ay) ||
                                         (ax >= 7 && ax <= 10 && ay <= 10 - ax);
                              }));
    AfxRegisterMenuResource(instance, viewerMenu());
    AfxRegisterBitmapResource(instance, rowsBitmap(kPickButtonBitmap, kPickButtonRows));
    AfxRegisterBitmapResource(instance, rowsBitmap(kSelectButtonBitmap, kSelectButtonRows));
    AfxRegisterIconResource(instance, captionIcon(kMenuCheckIcon, kMenuCheckRows));
}

// Runs as the afterDetach hook, once the application object has been deleted, so its destructor
// can still use the resources. The string table was registered through a call of its own and is
// released through one too.
void unregisterResources(HINSTANCE instance) {
    AfxUnregisterWindowResources(instance);
    AfxUnregisterStringTable(instance);
}

}  // namespace tqbase::res
