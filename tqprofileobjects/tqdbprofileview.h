#pragma once
// TqDbProfileView: the graph in which profiles are drawn. For now the part
// the profile asks of it: its station and elevation ranges and the mapping
// of (station, elevation) to drawing points: the graph's lower-left corner
// at its position, one drawing unit per station unit, elevations
// exaggerated by the vertical scale. It makes no fault sub-views.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge.h"

class TqDbAlignment;

class TqDbProfileView : public TqDbBaseView {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileView, TqBsAppNameChange);

    TqDbProfileView();
    ~TqDbProfileView() override;

    // The alignment whose profiles the view shows. The id is stored without
    // a write check (the module's reactor sets it while the view is
    // appended).
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // Opened for read; the caller closes it. A failed open is reported as
    // fatal and answers null.
    TqDbAlignment* alignment() const;

    double startStation() const;
    double endStation() const;
    double startElevation() const;
    double endElevation() const;
    void setStationRange(double start, double end);
    void setElevationRange(double start, double end);
    void setPosition(const ZcGePoint3d& position);
    void setVerticalScale(double scale);

    // The profiles shown, in order.
    int profileCount() const;
    ZcDbObjectId profileAt(int index) const;
    // Lists the id; no check of the profile (the profile lists the view).
    void profileAppendId(const ZcDbObjectId& id);
    // Removes the id and, when it opens for write, the view from that
    // profile; false when the id is not listed.
    bool profileRemove(const ZcDbObjectId& id);

    // The lines drawn with a selection marker while the view was drawn, in
    // drawing coordinates; marker k designates line k - 1.
    int lineCount() const;
    ZcGePoint3d lineStartPoint(int index) const;
    ZcGePoint3d lineEndPoint(int index) const;
    void recordLine(const ZcGePoint3d& start, const ZcGePoint3d& end);
    void clearLines();

    // The flag follows fault sub-views, which this view does not make.
    ZcGePoint2d transToStEl(const ZcGePoint3d& point, bool faults);

    TqSt::ViewType type() override;
    ZcDbObjectId planEntityId() override;
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    ZcGePoint3d position() override;
    bool useFaults() const override;
    int getFaultViews(ZcDbVoidPtrArray& views) const override;
    bool showTooltip() const override;
    ZcGePoint3d transToAcad(double station, double elevation, bool faults) override;
    ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool faults) override;
    ZcGePoint2d transToView(const ZcGePoint3d& point) override;
    // In (station, elevation).
    ZcGeBoundBlock2d bound() override;
    // In drawing coordinates.
    ZcGeBoundBlock2d acadBound() override;
    ZcGeBoundBlock2d acadBoundFull() override;
    ZcGeLineSeg2d acadLeftAxe() override;
    ZcGeLineSeg2d acadRightAxe() override;
    ZcGeLineSeg2d acadTopAxe() override;
    ZcGeLineSeg2d acadBottomAxe() override;
    // From the lower-left to the upper-right corner.
    ZcGeLineSeg2d acadDiagonal() override;
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) override;
    bool showGeology() const override;
    bool overloadStyle() const override;
    ZcDbObjectId sectionStyleId() override;
    ZcGePoint3d transToAcadForGeology(double x, double y) override;
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) override;
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) override;

private:
    ZcGePoint2d corner(double u, double v);

    ZcDbObjectId m_alignmentId;
    double m_startStation = 0.0;
    double m_endStation = 100.0;
    double m_startElevation = 0.0;
    double m_endElevation = 10.0;
    ZcGePoint3d m_position;
    double m_verticalScale = 10.0;
    ZcDbObjectIdArray m_profileIds;
    // Transient: filled while drawing.
    ZcGePoint3dArray m_lineStarts;
    ZcGePoint3dArray m_lineEnds;
};
