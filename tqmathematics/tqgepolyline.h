#pragma once
// The base of the serialisable polylines: the protocol every kind answers
// (a vertex as a 3D point, closed state, count, a host entity) and the kind
// of an object.
#include "afx/afx.h"
#include "tqmathematics/tqgepoint3d.h"
#include "zrx/db.h"

class TqGePolyline : public CObject {
    DECLARE_SERIAL(TqGePolyline)
public:
    // Kinds answered by GetType.
    enum Type { k3d = 0, k2d = 1, kOther = 2, k3dWithArc = 3, k2dWithArc = 4 };

    TqGePolyline() = default;
    ~TqGePolyline() override = default;

    // The base files nothing.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}
    virtual TqGePoint3d GetPoint3dAt(int i) const;
    virtual int IsClosed() const { return 0; }
    virtual int GetCount() const { return 0; }
    // A new host entity in no database (the caller owns it); none here.
    virtual ZcDbEntity* GetAcDbEntity() const { return nullptr; }

    // 4 plan with arcs, 3 spatial with arcs, 1 plan, 0 spatial, 2 anything else.
    int GetType() const;

protected:
    TqGePolyline(const TqGePolyline&) : CObject() {}
    TqGePolyline& operator=(const TqGePolyline&) { return *this; }
};
