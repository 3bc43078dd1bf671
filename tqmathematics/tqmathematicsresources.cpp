// The module's string table.
#include "tqmathematics/tqmathematicsresources.h"

#include "afx/afxresource.h"

namespace tqmath::res {
namespace {

// The part names must keep the order of TqMt::ObjectType, because their ids are counted from
// kSurfacePartFirst: kContours is 2, and 1016 + 2 gives 1018, the contours' text.
const AFX_STRING_RESOURCE kStrings[] = {
    {kModuleName, L"TqMathematics"},
    {kSurfacePoints, L"Точек"},
    {kSurfaceFaces, L"Граней"},
    {kSurfaceContours, L"Горизонталей"},
    {kSurfaceBreaklines, L"Структурных линий"},
    {kSurfaceBoundaries, L"Границ"},
    {kSurfaceControlPoints, L"Опорных точек"},
    {kSurfaceRedContours, L"Красных горизонталей"},
    {kSurfaceSaveError, L"Ошибка сохранения в файле %s поверхности."},
    {kSurfaceLoadError, L"Ошибка загрузки в файле %s поверхности."},
    {kSurfaceUnknownSaveError, L"Неизвестная ошибка сохранения."},
    {kSurfaceBadFormat, L"Некорректный формат файла %s поверхности."},
    {kSurfaceBadVersion, L"Некорректная версия файла %s поверхности."},
};

}  // namespace

void registerStrings(HINSTANCE instance) {
    // The number of rows is worked out from the array, so a new row needs no second change here.
    AfxRegisterStringTable(instance, kStrings, sizeof(kStrings) / sizeof(kStrings[0]));
}

// Needs the same handle that registerStrings was given, since the handle is all that names the
// table.
void unregisterStrings(HINSTANCE instance) {
    AfxUnregisterStringTable(instance);
}

}  // namespace tqmath::res
