#include "tqntfiling.h"

#include <string>

Zcad::ErrorStatus tqntReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    const Zcad::ErrorStatus es = filer->readString(value);
    if (es == Zcad::eOk) text = value.c_str();
    return es;
}
