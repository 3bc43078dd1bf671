/*
 * Defines the default names as CString objects, which are constructed during static initialization
 * and not at compile time.
 */
#include "tqvolumeobjects/tqvlglobals.h"

namespace TqVl {

const CString g_strNewMaterialSet = L"Новый список материалов";
const CString g_strNewMaterial = L"Новый материал";
const CString g_strAdditionalGroup = L"Дополнительная группа";
const CString g_strNewSurface = L"Новая поверхность";

}  // namespace TqVl
