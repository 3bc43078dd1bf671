#pragma once
// One triangle of a surface: the 0-based numbers of its corner points in the
// surface's point list and of its neighbours in the surface's face list (-1
// for a side on the border), and the surface it belongs to.
#include "afx/afx.h"
#include "tqmathematics/tqgepoint3d.h"
#include "zrx/db.h"

class TqGeSurface;

class TqGeFace : public CObject {
    DECLARE_SERIAL(TqGeFace)
public:
    // Corners 0 and no neighbours; no surface.
    TqGeFace() = default;
    // A copy has the six numbers and the surface (not owned), so a face
    // copied out of a collection still answers its points and entity.
    TqGeFace(const TqGeFace& other);
    TqGeFace& operator=(const TqGeFace& other);
    ~TqGeFace() override = default;

    // The six numbers only, not the surface.
    int operator==(const TqGeFace& other) const;
    int operator!=(const TqGeFace& other) const { return !(*this == other); }

    void Set(int i0, int i1, int i2, int l0, int l1, int l2);
    void SetIndexes(int i0, int i1, int i2);
    void SetLinks(int l0, int l1, int l2);
    int GetIndex(int k) const { return m_values[k]; }
    int GetLink(int k) const { return m_values[3 + k]; }
    // Element k of the six numbers: 0 to 2 the corners, 3 to 5 the neighbours.
    int operator[](int k) const { return m_values[k]; }
    int& operator[](int k) { return m_values[k]; }

    // The first slot (0 to 2) holding the value, or -1.
    int FindIndex(int v) const;
    int FindLink(int f) const;
    // The first slot holding `oldIndex` takes `newIndex`; that slot, or -1.
    int ReplaceIndex(int oldIndex, int newIndex);
    // Every neighbour link equal to f becomes -1.
    void SetLinkNone(int f);

    // A null surface leaves the face's surface as it was.
    void SetOwnerSurface(TqGeSurface* surface);
    TqGeSurface* GetOwnerSurface() const { return m_owner; }

    // Corner k's point of the surface; the origin without a surface or when
    // the corner names no point of it.
    TqGePoint3d GetPoint3dAt(int k) const;
    // A new host face through the three corners (caller owns it, in no
    // database); none without a surface or when a corner names no point.
    ZcDbFace* GetAcDbFace() const;
    // The same with every corner dropped onto the plan.
    ZcDbFace* GetAcDbFacePlan() const;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

private:
    bool cornerPoints(ZcGePoint3d (&corners)[3]) const;

    TqGeSurface* m_owner = nullptr;
    int m_values[6] = {0, 0, 0, -1, -1, -1};
};
