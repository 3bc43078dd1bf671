#pragma once
// A spatial polyline for archives: 3D vertices and a closed flag; converts
// from and to the host's lightweight and 3D polylines.
#include "tqmathematics/tqgepolyline.h"

class TqGePolyline3d : public TqGePolyline {
    DECLARE_SERIAL(TqGePolyline3d)
public:
    TqGePolyline3d() = default;
    // n vertices at the origin for the caller to set; a negative n gives none.
    explicit TqGePolyline3d(int n);
    TqGePolyline3d(const TqGePolyline3d& other);
    TqGePolyline3d& operator=(const TqGePolyline3d& other);
    ~TqGePolyline3d() override = default;

    void Serialize(CArchive& ar) override;
    TqGePoint3d GetPoint3dAt(int i) const override { return m_vertices[i]; }
    int IsClosed() const override { return m_closed; }
    int GetCount() const override { return m_vertices.length(); }
    ZcDbEntity* GetAcDbEntity() const override { return GetAcDb3dPolyline(); }
    virtual void SetClosed(int closed) { m_closed = closed; }
    virtual void RemoveFirst();
    virtual void RemoveLast();
    // Releases the vertex storage.
    virtual void RemoveAll();
    // Nothing when i is outside 0..count-1.
    virtual void RemoveAt(int i);
    // A negative n gives 0.
    virtual void SetSize(int n);
    virtual void SetAt(int i, const TqGePoint3d& point) { m_vertices[i] = point; }
    virtual int Add(const TqGePoint3d& point) { return m_vertices.append(point); }
    virtual int Add(double x, double y, double z) {
        return m_vertices.append(TqGePoint3d(x, y, z));
    }
    // Each replaces the whole content.
    virtual void ConvertFromPolyline(ZcDbPolyline* polyline);
    virtual void ConvertFrom3dPolyline(ZcDb3dPolyline* polyline);
    virtual void ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed);
    // New host entities in no database; none for an empty polyline.
    virtual ZcDb3dPolyline* GetAcDb3dPolyline() const;
    virtual ZcDbPolyline* GetAcDbPolyline() const;

    TqGePoint3d& operator[](int i) { return m_vertices[i]; }
    const TqGePoint3d& operator[](int i) const { return m_vertices[i]; }
    const TqGePoint3d& GetAt(int i) const { return m_vertices[i]; }

protected:
    // Reads the closed flag and the vertices (a z that is not finite reads as 0).
    void serializeVertices(CArchive& ar);
    // The host polyline's vertex positions in order: `simpleAndFitOnly`
    // leaves spline control vertices out. Vertices that cannot be opened are
    // skipped.
    static void walk3dPolyline(ZcDb3dPolyline* polyline, bool simpleAndFitOnly,
                               ZcArray<ZcGePoint3d>& positions);
    // The bulge of vertex i in the lightweight polyline built by GetAcDbPolyline.
    virtual double bulgeForHost(int) const { return 0.0; }

    int m_closed = 0;
    ZcArray<TqGePoint3d> m_vertices;
};
