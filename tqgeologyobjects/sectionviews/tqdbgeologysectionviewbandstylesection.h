#pragma once
// The band style of section data in geological section views: a label
// layout at each borehole of the view's section (elevation, depth, number,
// dates, kind, ground water) and a second one between each two neighbouring
// boreholes (distance, stations, elevations, depths).
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbGeologyBorehole;
class TqDbGeologyExtendedData;
class TqRsLabelEntity;

class TqDbGeologySectionViewBandStyleSection : public TqDbGeologySectionViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandStyleSection, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    static constexpr int kBorehole = 3;
    static constexpr int kDistance = 4;

    // What the layouts' callbacks answer from while a band draws: the cell
    // (left, right, top, bottom), the borehole being labelled, the extended
    // data and the places of the previous and current borehole in it.
    struct LayoutData {
        double leftX = 0.0, rightX = 0.0, topY = 0.0, bottomY = 0.0;
        TqDbGeologyBorehole* borehole = nullptr;
        TqDbGeologyExtendedData* data = nullptr;
        int previous = -1;
        int current = -1;
    };
    static LayoutData layout_data;

    TqDbGeologySectionViewBandStyleSection();
    TqDbGeologySectionViewBandStyleSection(const TqDbGeologySectionViewBandStyleSection& other);
    TqDbGeologySectionViewBandStyleSection& operator=(
        const TqDbGeologySectionViewBandStyleSection& other);
    ~TqDbGeologySectionViewBandStyleSection() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsLabelLayout& layoutBorehole();
    TqRsLabelLayout& layoutDistance();
    TqRsDisplayStyle* displayBorehole() const;
    TqRsDisplayStyle* displayDistance() const;

    void connectToLayoutBorehole(TqRsLabelLayout& layout, const CString& name);
    void connectToLayoutDistance(TqRsLabelLayout& layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    // 0 while no borehole (or pair) is being labelled or for an unknown
    // name.
    static int layout_FeatureGetValueBorehole(const CString& name, COleVariant& value,
                                              const TqStValue* format);
    static int layout_FeatureGetValueDistance(const CString& name, COleVariant& value,
                                              const TqStValue* format);

    // The labels of the boreholes of a view on a geological sample line,
    // at their stations, in a band whose bottom is at `bottom`: 1 when
    // drawn, 0 otherwise.
    int drawBand(ZcGiWorldDraw* draw, double bottom, TqDbGeologySectionView* view);

    // The default layouts; the elevation form is the same; the distance
    // form shows distances instead of boreholes.
    void createDefault() override;
    void createDefaultElevation();
    void createDefaultDistance();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsLabelLayout m_layoutBorehole;
    TqRsLabelLayout m_layoutDistance;
};
