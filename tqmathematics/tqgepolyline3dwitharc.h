#pragma once
// A spatial polyline with one bulge per vertex and two step distances. The
// class's own operations keep as many bulges as vertices; the inherited
// point-only operations touch the vertices alone, and a vertex without a
// bulge then counts as straight.
#include "tqmathematics/tqgepolyline3d.h"

class TqGePolyline3dWithArc : public TqGePolyline3d {
    DECLARE_SERIAL(TqGePolyline3dWithArc)
public:
    // The initial arc step distance.
    static constexpr double kDefaultArcDist = 5.0;
    // Stored step distances are 0 or within these bounds.
    static constexpr double kMinStepDist = 0.1;
    static constexpr double kMaxStepDist = 10000.0;

    TqGePolyline3dWithArc() = default;
    // n vertices and n bulges at zero; a negative n gives none.
    explicit TqGePolyline3dWithArc(int n);
    TqGePolyline3dWithArc(const TqGePolyline3dWithArc& other);
    TqGePolyline3dWithArc& operator=(const TqGePolyline3dWithArc& other);
    ~TqGePolyline3dWithArc() override = default;

    void Serialize(CArchive& ar) override;
    TqGePoint3d GetPoint3dAt(int i) const override { return m_vertices[i]; }
    ZcDbEntity* GetAcDbEntity() const override { return GetAcDb3dPolyline(); }
    void RemoveFirst() override;
    void RemoveLast() override;
    // Releases both arrays.
    void RemoveAll() override;
    void RemoveAt(int i) override;
    void SetSize(int n) override;
    void ConvertFromPolyline(ZcDbPolyline* polyline) override;
    void ConvertFrom3dPolyline(ZcDb3dPolyline* polyline) override;
    void ConvertFromPoint3dArray(ZcArray<ZcGePoint3d>& points, int closed) override;
    ZcDb3dPolyline* GetAcDb3dPolyline() const override;
    ZcDbPolyline* GetAcDbPolyline() const override;

    using TqGePolyline3d::Add;
    using TqGePolyline3d::SetAt;
    // The six operations the kind adds, virtual (slots after the inherited ones).
    virtual void SetAt(int i, const TqGePoint3d& point, double bulge);
    virtual void SetPointAt(int i, const TqGePoint3d& point) { m_vertices[i] = point; }
    virtual void SetBulgeAt(int i, double bulge) { m_bulges[i] = bulge; }
    virtual double GetBulgeAt(int i) const { return m_bulges[i]; }
    virtual int Add(const TqGePoint3d& point, double bulge);
    virtual int Add(double x, double y, double z, double bulge);
    int GetBulgeCount() const { return m_bulges.length(); }

    double GetArcDist() const { return m_arcDist; }
    double GetLineDist() const { return m_lineDist; }
    void SetArcDist(double distance) { m_arcDist = clampedStep(distance); }
    void SetLineDist(double distance) { m_lineDist = clampedStep(distance); }

protected:
    double bulgeForHost(int i) const override;

private:
    static double clampedStep(double distance);

    ZcArray<double> m_bulges;
    double m_arcDist = kDefaultArcDist;
    double m_lineDist = 0.0;
};
