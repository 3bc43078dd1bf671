// The utility module's string table.
#include "internal/tqutresources.h"

#include "afx/afxresource.h"
#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "wincore/commctrldefs.h"
#include "wincore/winuser.h"

namespace tqutilities::res {
namespace {

// Prompts and messages by id. Texts with %s or %d are format strings, so the number, type and
// order of these marks must match the values passed in; kSelectCount takes the count from the
// layer first and the total second. Within a prompt the capital letters of the bracketed options
// differ, as И in длИна and Д in Дуга; keep them distinct when rewording or adding an option.
const AFX_STRING_RESOURCE kStrings[] = {
    {111, L"\nВведите первую точку: "},
    {112, L"\nВведите следующую точку или [длИна/Дуга]: "},
    {113, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/Откат]: "},
    {114, L"\nУкажите конечную точку или [Вторая/Линия/Направление/Радиус]: "},
    {115, L"\nУкажите конечную точку или [Вторая/Замкнуть/Линия/Направление/Откат/Радиус]: "},
    {116, L"\nУкажите вторую точку: "},
    {117, L"\nУкажите конечную точку дуги: "},
    {118, L"\nУкажите направление касательной дуги из начальной точки дуги: "},
    {119, L"\nУкажите длину сегмента линии: "},
    {120, L"\nЦентральный угол: "},
    {122, L"\nУкажите радиус дуги: "},
    {124, L"\nУкажите направление хорды дуги <%s>: "},
    {127, L"\nУкажите конечную точку или [Угол]: "},
    {128, L"\nВведите первую точку или [оПции]: "},
    {129, L"\nВведите следующую точку или [длИна/Дуга/оПции]: "},
    {130, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/оПции/Откат]: "},
    {131, L"\nУкажите конечную точку или [Вторая/Линия/Направление/оПции/Радиус]: "},
    {132, L"\nУкажите конечную точку или [Вторая/Замкнуть/Линия/Направление/оПции/Откат/Радиус]: "},
    {kSelectModeByLayer, L"\nВыберите объекты [пРимитив/поСлою] <поСлою>: "},
    {kSelectPickOnLayer, L"\nУкажите примитив со слоя [Диалог]: "},
    {kSelectNothing, L"\nОбъекты не выбраны."},
    {kSelectLayerAdded, L"\nВыбраный слой: \"%s\""},
    {kSelectLayerAgain, L"\nВыбраный слой уже добавлен."},
    {kSelectLayerListTitle, L"Список слоев"},
    {kSelectModeByEntity, L"\nВыберите объекты [пРимитив/поСлою] <пРимитив>: "},
    {kSelectCount, L"\nВыбрано со слоя - %d, всего выбрано - %d."},
    {kBadLayerName,
     L"Неправильный символ в имени слоя.\n\nСледующие символы являются недопустимыми:\n "
     L"<>/\\\":?*|=`"},
};

AFX_DIALOG_TEMPLATE gradeDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kGradeDialog;
    t.caption = L"Калькулятор отметок и уклонов";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 168;
    t.cy = 167;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // Base style of the edit fields: reachable with Tab, framed, and scrolling sideways when the
    // text is longer than the field. Field 305 adds ES_READONLY, so the user cannot type into it.
    const DWORD edit = tab | WS_BORDER | ES_AUTOHSCROLL;
    // The last four numbers of a row are x, y, width and height. The fields end at 91 + 70 = 161,
    // which leaves a margin of 7 in the width of 168, so a wider field needs a larger cx. WS_GROUP
    // on button 306 starts the group that 307 and 308 belong to: choosing one clears the others,
    // so the three must stay next to each other. Labels share the id -1 and cannot be addressed by
    // it.
    t.items = {
        {L"Static", L"Базовая отметка:", -1, WS_VISIBLE, 0, 7, 9, 80, 8},
        {L"Edit", L"", 300, edit, 0, 91, 7, 70, 12},
        {L"Button", L"Условие расчета", -1, WS_VISIBLE | BS_GROUPBOX, 0, 7, 23, 154, 26},
        {L"Button", L"Отметка", 306, tab | WS_GROUP | BS_AUTORADIOBUTTON, 0, 13, 34, 44, 10},
        {L"Button", L"Уклон", 307, tab | BS_AUTORADIOBUTTON, 0, 62, 34, 44, 10},
        {L"Button", L"Длина", 308, tab | BS_AUTORADIOBUTTON, 0, 111, 34, 44, 10},
        {L"Static", L"Длина проекции:", -1, WS_VISIBLE, 0, 7, 58, 80, 8},
        {L"Edit", L"", 301, edit, 0, 91, 56, 70, 12},
        {L"Static", L"Длина по уклону:", -1, WS_VISIBLE, 0, 7, 75, 80, 8},
        {L"Edit", L"", 305, edit | ES_READONLY, 0, 91, 73, 70, 12},
        {L"Static", L"Единицы уклона:", -1, WS_VISIBLE, 0, 7, 92, 80, 8},
        {L"ComboBox", L"", 304, tab | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 91, 90, 70, 60},
        {L"Static", L"Значение уклона:", -1, WS_VISIBLE, 0, 7, 109, 80, 8},
        {L"Edit", L"", 302, edit, 0, 91, 107, 70, 12},
        {L"Static", L"Расчетная отметка:", -1, WS_VISIBLE, 0, 7, 126, 80, 8},
        {L"Edit", L"", 303, edit, 0, 91, 124, 70, 12},
        {L"Button", L"Да", IDOK, tab | BS_DEFPUSHBUTTON, 0, 7, 146, 48, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 60, 146, 48, 14},
        {L"Button", L"Помощь", 9, tab, 0, 113, 146, 48, 14},
    };
    return t;
}

AFX_DIALOG_TEMPLATE layerListDialog() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kLayerListDialog;
    t.caption = L"Список Слоев";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 199;
    t.cy = 218;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // The ampersand in a caption marks the letter that works as its access key. LBS_SORT keeps the
    // list in alphabetical order, so an entry's index is not its order of insertion and can change
    // as entries are added. LBS_EXTENDEDSEL allows several rows to be selected, and LBS_NOTIFY
    // reports clicks and double clicks to the dialog.
    t.items = {
        {L"Button", L"Выбрать &Все", 4000, tab, 0, 7, 7, 58, 14},
        {L"Button", L"&Очистить Все", 4001, tab, 0, 70, 7, 58, 14},
        {L"Button", L"&Инвертировать", 4002, tab, 0, 133, 7, 59, 14},
        {L"ListBox", L"", 4003,
         tab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 7, 26, 185,
         166},
        {L"Button", L"Да", IDOK, tab | BS_DEFPUSHBUTTON, 0, 7, 197, 58, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 70, 197, 58, 14},
        {L"Button", L"Помощь", 9, tab, 0, 133, 197, 59, 14},
    };
    return t;
}

}  // namespace

void registerResources(HINSTANCE instance) {
    // The number of rows is derived from the array, so a new text needs no change here.
    AfxRegisterStringTable(instance, kStrings, sizeof(kStrings) / sizeof(kStrings[0]));
    AfxRegisterDialogTemplate(instance, gradeDialog());
    AfxRegisterDialogTemplate(instance, layerListDialog());
}

// Takes back what registerResources set up, in reverse order, and must get the same instance
// handle, because the strings and dialogs were registered under it.
void unregisterResources(HINSTANCE instance) {
    AfxUnregisterWindowResources(instance);
    AfxUnregisterStringTable(instance);
}

}  // namespace tqutilities::res
