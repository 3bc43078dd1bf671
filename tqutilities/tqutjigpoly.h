#pragma once
// Interactive input of a polyline of straight and circular segments with a
// live preview: line and arc modes, segment by length, arcs by tangent, by
// second point, by radius and by central angle with a chord direction,
// close, undo and an optional options keyword. The jig keeps the vertices
// and bulges and reports each accepted point, each undo and the end of input
// to the callbacks that a derived class implements; it builds no entity.
// Prompts come from the module's string table, keywords are bilingual.
#include "wincore/cstring.h"
#include "zrx/db.h"
#include "zrx/ed/zedjig.h"
#include "zrx/ge.h"

class TqUtJigPoly : public ZcEdJig {
public:
    // Command codes the sampler turns keyword numbers into.
    enum Command {
        kCmdArc = 1,
        kCmdLength = 2,
        kCmdLine = 3,
        kCmdDirection = 10,
        kCmdRadius = 11,
        kCmdAngle = 12,
        kCmdSecond = 13,
        kCmdClose = 14,
        kCmdUndo = 15,
        kCmdOptions = 16
    };

    TqUtJigPoly();
    ~TqUtJigPoly() override;
    // The jig owns its preview polyline.
    TqUtJigPoly(const TqUtJigPoly&) = delete;
    TqUtJigPoly& operator=(const TqUtJigPoly&) = delete;

    void setOption(bool bOption) { m_bOption = bOption; }
    void setLayerId(const ZcDbObjectId& id) { m_idLayer = id; }
    // `doItEnhanced` starts the first point's rubber band here.
    void setPresetStartPoint(const ZcGePoint3d& point) {
        m_bPresetStart = 1;
        m_ptPresetStart = point;
    }

    DragStatus sampler() override;
    bool update() override;
    ZcDbEntity* entity() const override;

    // Runs the input; the outcome reaches the derived class through `onExit`.
    void doIt();
    void doItEnhanced();

    const ZcGePoint3dArray& points() const { return m_arrPoints; }
    const ZcArray<double>& bulges() const { return m_arrBulges; }
    const ZcGeVector3d& direction() const { return m_vDirection; }
    int state() const { return m_nState; }

protected:
    bool utGetBulgeFromCurve3d(const ZcGeCurve3d& curve, double& bulge) const;
    bool utGetArcByTangent(ZcGeCircArc3d& arc, const ZcGeVector3d& direction,
                           const ZcGeLineSeg3d& chord) const;
    bool utGetArcByBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double bulge) const;
    bool utGetArcByRadius(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double radius) const;

    // Called before a vertex is stored; may change the point and the bulge,
    // or refuse the vertex.
    virtual bool onPointAdded(ZcGePoint3d& point, double& bulge) {
        (void)point;
        (void)bulge;
        return true;
    }
    // Called before the last vertex is dropped; may refuse.
    virtual bool onPointRemoved() { return true; }
    virtual void onOptions() {}
    // Once per run: the host result code, whether to close and the closing bulge.
    virtual void onExit(int status, bool closed, double bulge) {
        (void)status;
        (void)closed;
        (void)bulge;
    }
    virtual void onClose() {}

    bool m_bOption = false;
    ZcDbObjectId m_idLayer;
    double m_dCentralAngle = 0.0;
    double m_dRadius = 0.0;
    ZcDbPolyline* m_pPreview = nullptr;
    ZcArray<double> m_arrBulges;
    ZcGePoint3dArray m_arrPoints;
    ZcGeVector3d m_vDirection = ZcGeVector3d::kXAxis;
    ZcGePoint3d m_ptBase{-1e20, -1e20, 0.0};
    ZcGePoint3d m_ptSample;
    ZcGePoint3d m_ptAuxiliary;
    double m_dBulge = 0.0;
    int m_nState = 0;
    int m_bFinish = 0;
    int m_bPresetStart = 0;
    ZcGePoint3d m_ptPresetStart;

private:
    enum class Outcome { kGoOn, kEnd };
    int lineMode(int count) const;
    int arcMode(int count) const;
    bool isArcMode(int state) const;
    CString statePrompt() const;
    const ZCHAR* stateKeywords() const;
    // The first point; kEnd after `onExit`.
    Outcome firstPoint(bool enhanced);
    void store(const ZcGePoint3d& point);
    // The travel direction at the end of the arc over the chord with the bulge.
    void directionFromArcEnd(const ZcGePoint3d& from, const ZcGePoint3d& to, double bulge);
    void acceptPoint(const ZcGePoint3d& point, bool enhanced);
    Outcome command(int code, bool enhanced, bool& exitCalled);
    void undo(bool enhanced);
    double closingBulge() const;
    // The chord-direction arc towards the point: its end and middle points;
    // false when the end falls on the base point.
    bool chordArc(const ZcGePoint3d& towards, ZcGePoint3d& end, ZcGePoint3d& middle) const;

    // Whether the last keyword was one of the extra global names that have
    // no local keyword.
    bool m_bExtraKeyword = false;
};

// Writes "*Invalid*" on the command line.
void tqutPrintInvalid();
