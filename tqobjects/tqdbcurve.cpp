/*
 * Gives custom curve entities their runtime class and neutral defaults. A derived class overrides
 * the type, model and style queries it supports; otherwise they report no type, no model entities
 * and a null style.
 */
#include "tqobjects/tqdbcurve.h"

#include "internal/tqobclasstable.h"

ZcRxClass* TqDbCurve::gpDesc = nullptr;

ZcRxClass* TqDbCurve::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbCurve");
    return gpDesc;
}

ZcRxClass* TqDbCurve::isA() const {
    return desc();
}

// The kind check comes before the static cast; null or an unrelated object gives null.
TqDbCurve* TqDbCurve::cast(const ZcRxObject* inPtr) {
    return inPtr && inPtr->isKindOf(desc())
               ? static_cast<TqDbCurve*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbCurve::rxInit() {
    tqobjects::registerClass(gpDesc, tqobjects::kRowCurve);
}

TqDbCurve::TqDbCurve() = default;
TqDbCurve::~TqDbCurve() = default;

CString TqDbCurve::typeString() const {
    assertReadEnabled();
    return L"TqDbCurve";
}

TqSt::EntityType TqDbCurve::entityType() const {
    assertReadEnabled();
    return TqSt::kEntityTypeNone;
}

bool TqDbCurve::model2d(ZcDbVoidPtrArray&) const {
    return false;
}

bool TqDbCurve::model3d(ZcDbVoidPtrArray&) const {
    return false;
}

ZcDbObjectId TqDbCurve::styleId() const {
    return ZcDbObjectId::kNull;
}

Zcad::ErrorStatus TqDbCurve::subWblockClone(ZcRxObject*, ZcDbObject*& pClone, ZcDbIdMapping&,
                                            bool) const {
    assertReadEnabled();
    // Success comes with a null clone, so callers must test the pointer as well as the status.
    pClone = nullptr;
    return Zcad::eOk;
}
