/*
 * Gives the neutral answers that a derived entity overrides where it has something to report: no
 * type, no style, no models, no table row and no copy on cloning. The model and style answers read
 * no state and so skip the read check that the other methods begin with.
 */
#include "tqobjects/tqdbentity.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbEntity, L"AcDbEntity")

TqDbEntity::TqDbEntity() = default;
TqDbEntity::~TqDbEntity() = default;

CString TqDbEntity::typeString() const {
    assertReadEnabled();
    return L"TqDbEntity";
}

TqSt::EntityType TqDbEntity::entityType() const {
    assertReadEnabled();
    return TqSt::kEntityTypeNone;
}

ZcGePoint3d TqDbEntity::tableDataFieldPosition() const {
    assertReadEnabled();
    return ZcGePoint3d(kTqDbUnsetCoordinate, kTqDbUnsetCoordinate, kTqDbUnsetCoordinate);
}

bool TqDbEntity::tableDataFieldRedPointData(int& nNumber, CString& strName, CString& strKind,
                                            double& dValue1, double& dValue2, double& dValue3,
                                            CString& strText) const {
    assertReadEnabled();
    // Each output is reset although the answer is false, so a caller that reuses its variables
    // never sees the values of an earlier row.
    nNumber = -1;
    strName.Empty();
    strKind.Empty();
    strText.Empty();
    dValue1 = dValue2 = dValue3 = kTqDbUnsetCoordinate;
    return false;
}

bool TqDbEntity::model2d(ZcDbVoidPtrArray&) const {
    return false;
}

bool TqDbEntity::model3d(ZcDbVoidPtrArray&) const {
    return false;
}

ZcDbObjectId TqDbEntity::styleId() const {
    return ZcDbObjectId::kNull;
}

Zcad::ErrorStatus TqDbEntity::subWblockClone(ZcRxObject*, ZcDbObject*& pClone, ZcDbIdMapping&,
                                             bool) const {
    assertReadEnabled();
    pClone = nullptr;
    return Zcad::eOk;
}
