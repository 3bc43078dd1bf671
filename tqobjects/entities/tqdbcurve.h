#pragma once
// The base of every custom entity of the system that is a curve in the
// host's sense; the curve-side counterpart of TqDbEntity, without the
// report-table operations.
#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbcurve.h"

class TqDbCurve : public ZcDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCurve);

    ~TqDbCurve() override;

    virtual CString typeString() const;
    virtual TqSt::EntityType entityType() const;
    virtual bool model2d(ZcDbVoidPtrArray& entities) const;
    virtual bool model3d(ZcDbVoidPtrArray& entities) const;
    virtual ZcDbObjectId styleId() const;

protected:
    TqDbCurve();
    // As for TqDbEntity: no copy into another database, success reported.
    Zcad::ErrorStatus subWblockClone(ZcRxObject* pOwner, ZcDbObject*& pClone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
};
