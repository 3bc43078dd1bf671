#pragma once
// The window in which a geological section is shown: a rectangular graph
// with stations along its horizontal axis and elevations along its vertical
// axis at its own scales, its lower left corner at its position. It belongs
// to a geological sample line, shows one geological section and keeps the
// ids of its labels (and the label records of older drawings) in its label
// set. So far it holds its ranges, scales and transforms; its drawing,
// bands, faults and grips come with the section classes.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqrsgeologysectionviewlabelset.h"
#include "tqstyles/tqdbbaseview.h"

class TqDbGeologySectionView : public TqDbBaseView {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionView, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologySectionView();
    ~TqDbGeologySectionView() override;

    ZcDbObjectId sampleLineId() const;
    void setSampleLineId(const ZcDbObjectId& id);
    ZcDbObjectId sectionId() const;
    void setSectionId(const ZcDbObjectId& id);
    void setPosition(const ZcGePoint3d& position);
    // The stations and elevations shown; the caller keeps start below end.
    void setRanges(double startStation, double startElevation, double endStation,
                   double endElevation);
    // Drawing units per unit of station and of elevation.
    void setScales(double horizontal, double vertical);

    TqRsGeologySectionViewLabelSet& labelSet() { return m_labelSet; }
    const TqRsGeologySectionViewLabelSet& labelSet() const { return m_labelSet; }

    TqSt::ViewType type() override;
    ZcDbObjectId planEntityId() override;
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    ZcGePoint3d position() override;
    bool useFaults() const override;
    int getFaultViews(ZcDbVoidPtrArray& views) const override;
    bool showTooltip() const override;
    // With clip, a point outside the ranges answers (-1e20, -1e20).
    ZcGePoint3d transToAcad(double station, double elevation, bool clip) override;
    ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool clip) override;
    ZcGePoint2d transToView(const ZcGePoint3d& point) override;
    ZcGeBoundBlock2d bound() override;
    ZcGeBoundBlock2d acadBound() override;
    ZcGeBoundBlock2d acadBoundFull() override;
    ZcGeLineSeg2d acadLeftAxe() override;
    ZcGeLineSeg2d acadRightAxe() override;
    ZcGeLineSeg2d acadTopAxe() override;
    ZcGeLineSeg2d acadBottomAxe() override;
    ZcGeLineSeg2d acadDiagonal() override;
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) override;
    bool showGeology() const override;
    bool overloadStyle() const override;
    ZcDbObjectId sectionStyleId() override;
    ZcGePoint3d transToAcadForGeology(double station, double elevation) override;
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) override;
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcGePoint2d corner(double station, double elevation) const;

    ZcDbObjectId m_sampleLineId;
    ZcDbObjectId m_sectionId;
    ZcGePoint3d m_position;
    double m_startStation = 0.0;
    double m_startElevation = 0.0;
    double m_endStation = 2000.0;
    double m_endElevation = 50.0;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 1.0;
    TqRsGeologySectionViewLabelSet m_labelSet;
};
