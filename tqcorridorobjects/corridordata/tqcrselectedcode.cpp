/*
 * Files a code record as four items in a fixed order, a string, two switches and a 32-bit kind,
 * and reads them back in that same order.
 */
#include "tqcorridorobjects/tqcrselectedcode.h"

#include <string>

#include "zrx/db/zdbdwgfiler.h"

TqCrSelectedCode::TqCrSelectedCode() = default;

TqCrSelectedCode::TqCrSelectedCode(const TqCrSelectedCode& other) = default;

TqCrSelectedCode& TqCrSelectedCode::operator=(const TqCrSelectedCode& other) = default;

TqCrSelectedCode::~TqCrSelectedCode() = default;

Zcad::ErrorStatus TqCrSelectedCode::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeString(code.str());
    filer->writeBool(firstSwitch);
    filer->writeBool(secondSwitch);
    filer->writeInt32(codeKind);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqCrSelectedCode::dwgInFields(ZcDbDwgFiler* filer) {
    // Locals take the values first, because a failure at the third item, say, must not leave a new
    // code beside old switches. extraValue is absent from the stream, so a read leaves it alone.
    std::wstring text;
    bool first = false, second = false;
    std::int32_t kind = 0;
    Zcad::ErrorStatus es = filer->readString(text);
    if (es == Zcad::eOk) es = filer->readBool(&first);
    if (es == Zcad::eOk) es = filer->readBool(&second);
    if (es == Zcad::eOk) es = filer->readInt32(&kind);
    if (es != Zcad::eOk) return es;
    code = CString(text);
    firstSwitch = first;
    secondSwitch = second;
    codeKind = kind;
    return Zcad::eOk;
}
