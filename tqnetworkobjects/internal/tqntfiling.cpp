/*
 * Reads filed values so that a failed read hands the filer's status back to the caller.
 */
#include "tqntfiling.h"

#include <string>

Zcad::ErrorStatus tqntReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    const Zcad::ErrorStatus es = filer->readString(value);
    if (es == Zcad::eOk) text = value.c_str();
    return es;
}

Zcad::ErrorStatus tqntReadStoredCount(ZcDbDwgFiler* filer, std::int32_t& count,
                                      std::size_t itemBytes) {
    count = 0;
    std::int32_t stored = 0;
    if (Zcad::ErrorStatus es = filer->readInt32(&stored); es != Zcad::eOk) return es;
    if (stored <= 0) return Zcad::eOk;
    // Dividing the bytes left avoids a product that could overflow: with 100 bytes left and 8 per
    // item, 12 items pass and 13 are refused.
    if (itemBytes == 0 || static_cast<std::size_t>(stored) > filer->bytesLeft() / itemBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    count = stored;
    return Zcad::eOk;
}
