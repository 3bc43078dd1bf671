#pragma once
// A plan polyline for archives: 2D vertices at one elevation and a closed
// flag; converts from and to the host's lightweight polyline.
#include "tqmathematics/tqgepoint2d.h"
#include "tqmathematics/tqgepolyline.h"

class TqGePolyline2d : public TqGePolyline {
    DECLARE_SERIAL(TqGePolyline2d)
public:
    TqGePolyline2d() = default;
    // n vertices at the origin for the caller to set; a negative n gives none.
    explicit TqGePolyline2d(int n);
    TqGePolyline2d(const TqGePolyline2d& other);
    TqGePolyline2d& operator=(const TqGePolyline2d& other);
    ~TqGePolyline2d() override = default;

    void Serialize(CArchive& ar) override;
    TqGePoint3d GetPoint3dAt(int i) const override;
    int IsClosed() const override { return m_closed; }
    int GetCount() const override { return m_vertices.length(); }
    ZcDbEntity* GetAcDbEntity() const override { return GetAcDbPolyline(); }
    virtual void SetClosed(int closed) { m_closed = closed; }
    virtual void SetElevation(double elevation) { m_elevation = elevation; }

    double GetElevation() const { return m_elevation; }
    int Add(double x, double y) { return m_vertices.append(TqGePoint2d(x, y)); }
    int Add(const TqGePoint2d& point) { return m_vertices.append(point); }
    void SetAt(int i, const TqGePoint2d& point) { m_vertices[i] = point; }
    TqGePoint2d& operator[](int i) { return m_vertices[i]; }
    const TqGePoint2d& operator[](int i) const { return m_vertices[i]; }
    const TqGePoint2d& GetAt(int i) const { return m_vertices[i]; }

    void RemoveFirst();
    void RemoveLast();
    void RemoveAt(int i);
    // The count becomes 0; the storage stays.
    void RemoveAll() { m_vertices.setLogicalLength(0); }
    void SetSize(int n) { m_vertices.setLogicalLength(n < 0 ? 0 : n); }

    // Each replaces the whole content.
    void ConvertFromPolyline(ZcDbPolyline* polyline);
    void ConvertFromPoint2dArray(ZcArray<ZcGePoint2d>& points, double elevation, int closed);
    void ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed);

    // A new host polyline in no database; none for an empty polyline.
    ZcDbPolyline* GetAcDbPolyline() const;

private:
    double m_elevation = 0.0;
    int m_closed = 0;
    ZcArray<TqGePoint2d> m_vertices;
};
