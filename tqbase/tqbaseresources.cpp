// The base module's string table and icon.
#include "internal/tqbaseresources.h"

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/winmenuapi.h"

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

// A cursor: a black mark with a white outline on a transparent field, the
// hot spot at the mark's centre. `mark` tells which pixels are the mark.
template <class Mark>
AFX_IMAGE_RESOURCE cursor(UINT id, Mark mark) {
    constexpr int kSide = 32;
    constexpr DWORD kTransparent = 0xFF000000;
    AFX_IMAGE_RESOURCE c;
    c.id = id;
    c.width = c.height = kSide;
    c.hotSpot = {kSide / 2, kSide / 2};
    c.pixels.assign(static_cast<std::size_t>(kSide * kSide), kTransparent);
    for (int y = 1; y < kSide - 1; ++y)
        for (int x = 1; x < kSide - 1; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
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

void registerResources(HINSTANCE instance) {
    AfxRegisterStringTable(instance, kStrings, sizeof(kStrings) / sizeof(kStrings[0]));
    AfxRegisterIconResource(instance, productIcon());
    // A magnifier, a cross, a ring and a four-way arrow.
    AfxRegisterCursorResource(instance, cursor(kCursorZoom, [](int x, int y) {
                                  const int r = (x + 3) * (x + 3) + (y + 3) * (y + 3);
                                  return (r >= 36 && r <= 56) || (x > 2 && x < 10 && x == y);
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorSelect, [](int x, int y) {
                                  return (x == 0 && y > -10 && y < 10) ||
                                         (y == 0 && x > -10 && x < 10);
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorOrbit, [](int x, int y) {
                                  const int r = x * x + y * y;
                                  return (r >= 64 && r <= 90) || r <= 2;
                              }));
    AfxRegisterCursorResource(instance, cursor(kCursorPan, [](int x, int y) {
                                  const int ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
                                  return (x == 0 && ay < 11) || (y == 0 && ax < 11) ||
                                         (ay >= 7 && ay <= 10 && ax <= 10 - ay) ||
                                         (ax >= 7 && ax <= 10 && ay <= 10 - ax);
                              }));
    AfxRegisterMenuResource(instance, viewerMenu());
}

void unregisterResources(HINSTANCE instance) {
    AfxUnregisterWindowResources(instance);
    AfxUnregisterStringTable(instance);
}

}  // namespace tqbase::res
