// The base module's string table and icon.
#include "internal/tqbaseresources.h"

#include <cstdlib>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "wincore/commctrldefs.h"

namespace tqbase::res {
namespace {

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
    const DWORD tile = 0x1F3A68, light = 0xE8EEF6, band = 0x6FA8DC;
    for (int y = 0; y < kProductIconSize; ++y) {
        for (int x = 0; x < kProductIconSize; ++x) {
            const bool frame =
                x < 2 || y < 2 || x >= kProductIconSize - 2 || y >= kProductIconSize - 2;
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
    bitmap.pixels.assign(static_cast<std::size_t>(kPickBitmapSize * kPickBitmapSize), face);
    auto put = [&bitmap](int x, int y, DWORD c) {
        if (x >= 0 && y >= 0 && x < kPickBitmapSize && y < kPickBitmapSize)
            bitmap.pixels[static_cast<std::size_t>(y * kPickBitmapSize + x)] = c;
    };
    for (int y = 2; y < 11; ++y)
        for (int x = 2; x <= 2 + (y - 2) * 2 / 3 && x < 9; ++x) put(x, y, ink);
    for (int i = 0; i < 6; ++i) put(6 + i, 6 + i, ink);
    for (int i = 9; i < 16; ++i) {
        put(12, i, ink);
        put(i, 12, ink);
    }
    return bitmap;
}

AFX_MENU_RESOURCE gridContextMenu() {
    AFX_MENU_RESOURCE menu;
    menu.id = kGridContextMenu;
    AFX_MENU_ITEM popup;
    popup.text = L"Grid";
    AFX_MENU_ITEM copy;
    copy.text = L"Copy";
    copy.id = kGridCopyCommand;
    popup.items.push_back(copy);
    menu.items.push_back(popup);
    return menu;
}

// A 16 × 16 caption icon from rows of characters: '.' transparent, 'd'
// dark, 'r' red, 'w' white, 'b' blue.
AFX_IMAGE_RESOURCE captionIcon(UINT id, const char* const rows[16]) {
    AFX_IMAGE_RESOURCE icon;
    icon.id = id;
    icon.width = icon.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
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
                default:
                    break;
            }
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

// The sort arrows: a dark grey triangle on light grey, rows of 9, 7, 5, 3, 1.
AFX_IMAGE_RESOURCE sortArrow(UINT id, bool down) {
    AFX_IMAGE_RESOURCE bitmap;
    bitmap.id = id;
    bitmap.width = 9;
    bitmap.height = 5;
    bitmap.pixels.assign(45, 0xC0C0C0);
    for (int r = 0; r < 5; ++r) {
        const int y = down ? r : 4 - r;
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
    cursor.hotSpot = {16, 14};
    cursor.pixels.assign(32 * 32, 0xFF00FF);
    auto plus = [](int x, int y, int half) {
        return (std::abs(x - 16) <= half && std::abs(y - 14) <= 8) ||
               (std::abs(y - 14) <= half && std::abs(x - 16) <= 8);
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            auto& px = cursor.pixels[static_cast<std::size_t>(y * 32 + x)];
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
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    t.cx = 200;
    t.cy = 50;
    t.items = {
        {L"Static", L"Текст", kProgressText, WS_VISIBLE | SS_CENTER, 0, 5, 5, 190, 8},
        {L"msctls_progress32", L"", kProgressBar, WS_VISIBLE | PBS_SMOOTH, 0, 5, 18, 190, 9},
        {L"Button", L"Прервать", 2, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 32, 180, 13},
    };
    return t;
}

}  // namespace

void registerResources(HINSTANCE instance) {
    AfxRegisterStringTable(instance, kStrings, sizeof(kStrings) / sizeof(kStrings[0]));
    AfxRegisterIconResource(instance, productIcon());
    AfxRegisterBitmapResource(instance, pickBitmap());
    AfxRegisterBitmapResource(instance, sortArrow(kSortDownBitmap, true));
    AfxRegisterBitmapResource(instance, sortArrow(kSortUpBitmap, false));
    AfxRegisterCursorResource(instance, editCellCursor());
    AfxRegisterMenuResource(instance, gridContextMenu());
    AfxRegisterDialogTemplate(instance, progressDialog());
    AfxRegisterIconResource(instance, captionIcon(kPinDownIcon, kPinDownRows));
    AfxRegisterIconResource(instance, captionIcon(kPinUpIcon, kPinUpRows));
    AfxRegisterIconResource(instance, captionIcon(kHelpIcon, kHelpRows));
}

void unregisterResources(HINSTANCE instance) {
    AfxUnregisterWindowResources(instance);
    AfxUnregisterStringTable(instance);
}

}  // namespace tqbase::res
