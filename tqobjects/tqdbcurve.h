#pragma once
// The base of every custom entity of the system that is a curve in the
// host's sense; the curve-side counterpart of TqDbEntity, without the
// report-table operations.
#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbcurve.h"

class TqDbCurve : public ZcDbCurve {
public:
    static ZcRxClass* gpDesc;
    // The registered class, looked up by name while not yet known.
    static ZcRxClass* desc();
    ZcRxClass* isA() const override;
    static TqDbCurve* cast(const ZcRxObject* inPtr);
    static void rxInit();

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
