#pragma once
// The second interactive polyline input, on the prompting jig: line and arc
// segments with Russian keywords, arcs by tangent, by second point, by
// radius with an optional central angle and a chord direction, a tangent
// direction, segment length, close, undo and an optional options keyword.
// Like the first polyline jig it keeps the vertices and bulges and reports
// to callbacks of a derived class; a lightweight polyline previews the
// segment under construction.
#include "tqutilities/tqutjig.h"
#include "zrx/db.h"
#include "zrx/ge.h"

class TqUtJigPolyEx : public TqUtJig {
public:
    TqUtJigPolyEx();
    ~TqUtJigPolyEx() override;

    void setOption(bool bOption) { m_bOption = bOption; }
    void setLayerId(const ZcDbObjectId& id) { m_idLayer = id; }
    ZcDbEntity* entity() const override;
    bool update() override;

    const ZcGePoint3dArray& points() const { return m_arrPoints; }
    const ZcArray<double>& bulges() const { return m_arrBulges; }
    const ZcGeVector3d& direction() const { return m_vDirection; }
    unsigned state() const { return promptId(); }

protected:
    void onPromptInit() override;
    bool onPromptAction(int status) override;

    virtual bool onPointAdded(ZcGePoint3d& point, double& bulge) {
        (void)point;
        (void)bulge;
        return true;
    }
    virtual bool onPointRemoved() { return true; }
    virtual void onExit(int status, bool closed, double bulge) {
        (void)status;
        (void)closed;
        (void)bulge;
    }
    virtual void onOptions() {}

    // The bulge of the arc leaving the chord's start along the direction;
    // false (bulge 0) when none results.
    bool getBulgeByTangent(double& bulge, const ZcGeLineSeg3d& chord,
                           const ZcGeVector3d& direction) const;
    // The bulge of the arc of the radius over the chord: the smaller arc for
    // a positive radius, the larger for a negative one; false (bulge 0) when
    // the chord is empty or longer than the diameter, or the radius is 0.
    bool getBulgeByRadius(double& bulge, const ZcGeLineSeg3d& chord, double radius) const;

    bool m_bOption = false;
    ZcDbObjectId m_idLayer;
    ZcGeVector3d m_vDirection = ZcGeVector3d::kXAxis;
    ZcGePoint3d m_ptSecond;
    double m_dRadius = 0.0;
    double m_dCentralAngle = 0.0;
    ZcArray<double> m_arrBulges;
    ZcGePoint3dArray m_arrPoints;
    ZcDbPolyline* m_pPreview = nullptr;

private:
    void store(const ZcGePoint3d& point, double bulge);
    void directionFromArcEnd(const ZcGePoint3d& from, const ZcGePoint3d& to, double bulge);
    void undo();
    // The chord-direction arc of id 9: its end point and signed radius.
    ZcGePoint3d chordEnd(double& signedRadius) const;
    bool keyword(int id);
};
