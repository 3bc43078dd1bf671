#pragma once
// The column style of sounding graphs in borehole column views: the frontal
// and the lateral resistance down the borehole as two polylines, a grid of
// resistance and depth lines and the values at the sounding points
// ("Данные зондирования").
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbGeologyBorehole;
class TqRsLabelEntity;

class TqDbGeologyBoreholeViewColumnStyleGraph : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleGraph, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    // The components' places in the plan list, after the base's three.
    static constexpr int kFrontal = 3;
    static constexpr int kLateral = 4;
    static constexpr int kGrid = 5;
    static constexpr int kLabel = 6;

    // What the label callbacks answer from while a value's label draws.
    struct LayoutData {
        double lateralX = 0.0;
        double frontalX = 0.0;
        double y = 0.0;
        double lateral = 0.0;
        double frontal = 0.0;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewColumnStyleGraph();
    TqDbGeologyBoreholeViewColumnStyleGraph(const TqDbGeologyBoreholeViewColumnStyleGraph& other);
    TqDbGeologyBoreholeViewColumnStyleGraph& operator=(
        const TqDbGeologyBoreholeViewColumnStyleGraph& other);
    ~TqDbGeologyBoreholeViewColumnStyleGraph() override;

    ZcRxObject* clone() const override;
    // Only a graph column style; another class answers 46 and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // Grid steps in resistance and in depth; a step of 0 or less draws no
    // lines of its kind.
    double gridResistanceStep() const;
    void setGridResistanceStep(double step);
    double gridElevationStep() const;
    void setGridElevationStep(double step);
    bool showGridText() const;
    void setShowGridText(bool show);

    TqRsLabelLayout& layoutLabel();

    TqRsDisplayStyle* displayFrontal() const;
    TqRsDisplayStyle* displayLateral() const;
    TqRsDisplayStyle* displayGrid() const;
    TqRsDisplayStyle* displayLabel() const;

    // The offset of a resistance from the strip's left edge: the width times
    // the value over the borehole's range rounded out to whole units (from 0
    // at least). -1e20 when the range rounds to no width or less.
    double transResistanceToAcad(double value, TqDbGeologyBorehole* borehole) const;

    // Steps 1, grid texts on, and both values above their points.
    void createDefault() override;

    // The graphs, their values and the grid; 0 outside plan views, else 1.
    int drawColumn(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                   TqDbGeologyBorehole* borehole, TqRsGeologyBoreholeViewColumn* column,
                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // The base's registration, then the two values and their points.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    double m_gridResistanceStep = 1.0;
    double m_gridElevationStep = 1.0;
    bool m_showGridText = true;
    TqRsLabelLayout m_layoutLabel;
};
