/*
 * Gives curve entities neutral answers until a derived class overrides them: no entity type, no 2D
 * or 3D model, a null style, and a database clone that reports success with a null pointer, which
 * callers must test.
 */
#include "tqobjects/tqdbcurve.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbCurve, L"AcDbCurve")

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
    pClone = nullptr;
    return Zcad::eOk;
}
