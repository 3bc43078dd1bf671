#pragma once
// The base of every custom entity of the system that is not a curve. It adds
// the operations through which other modules ask any custom entity for its
// kind, its report-table data, a model of itself in host entities and its
// style; the answers here are the neutral ones.
#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbarrays.h"

class TqDbEntity : public ZcDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbEntity);

    ~TqDbEntity() override;

    virtual CString typeString() const;
    virtual TqSt::EntityType entityType() const;
    // The point a report table row locates for the entity; (-1e20, -1e20, -1e20) unset.
    virtual ZcGePoint3d tableDataFieldPosition() const;
    // The entity's row of the design-point table; false when it has none.
    virtual bool tableDataFieldRedPointData(int& nNumber, CString& strName, CString& strKind,
                                            double& dValue1, double& dValue2, double& dValue3,
                                            CString& strText) const;
    // New host entities (outside any database, the caller's) that model the
    // entity in plan or in 3D; false when there is no model.
    virtual bool model2d(ZcDbVoidPtrArray& entities) const;
    virtual bool model3d(ZcDbVoidPtrArray& entities) const;
    virtual ZcDbObjectId styleId() const;

protected:
    TqDbEntity();
    // Custom entities stay in their drawing: cloning into another database
    // makes no copy and reports success.
    Zcad::ErrorStatus subWblockClone(ZcRxObject* pOwner, ZcDbObject*& pClone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
};

// The unset point of the report tables.
inline constexpr double kTqDbUnsetCoordinate = -1e20;
