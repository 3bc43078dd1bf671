#include "tqtopoplanobjects/tqtceventlinetype.h"

namespace {
constexpr const wchar_t* kEventLineTypeClass = L"TqTcEventLineType";
}  // namespace

// Declared, not registered with the module's classes: the descriptor is made
// on first use and found by its name after that, also once the module is
// loaded again.
ZcRxClass* TqTcEventLineType::gpDesc = nullptr;

ZcRxClass* TqTcEventLineType::desc() {
    if (!gpDesc) rxInit();
    return gpDesc;
}

ZcRxClass* TqTcEventLineType::isA() const {
    return TqTcEventLineType::desc();
}

void TqTcEventLineType::rxInit() {
    gpDesc = zcrxFindZcRxClass(kEventLineTypeClass);
    if (!gpDesc) gpDesc = newZcRxClass(kEventLineTypeClass, L"AcRxObject");
}

TqTcEventLineType::~TqTcEventLineType() = default;

void TqTcEventLineType::eventEntityLineTypeChanged(const ZcDbObjectId&, const ZcDbObjectId&,
                                                   ZcDbDatabase*) {}

void TqTcEventLineType::eventLinetypeAppend(const CString&, const ZcDbObjectId&, ZcDbDatabase*) {}

void TqTcEventLineType::eventLayerLinetypeChanged(const ZcDbObjectId&, const ZcDbObjectId&,
                                                  ZcDbDatabase*) {}
