#pragma once
// The column style of probes in borehole column views: for every sample
// taken in the borehole a line across the strip at its elevation, a filled
// sign by the sample's kind (triangle for disturbed soil, square for
// undisturbed soil, circle for water) and a label of that kind.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbGeologyBorehole;
class TqRsGeologyBoreholeProbe;
class TqRsLabelEntity;

class TqDbGeologyBoreholeViewColumnStyleProbe : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleProbe, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list, after the base's three.
    static constexpr int kLine = 3;
    static constexpr int kSignGroundBroken = 4;
    static constexpr int kLabelGroundBroken = 5;
    static constexpr int kSignGroundNormal = 6;
    static constexpr int kLabelGroundNormal = 7;
    static constexpr int kSignWater = 8;
    static constexpr int kLabelWater = 9;

    // What the label callbacks answer from while a probe's label draws.
    struct LayoutData {
        TqRsGeologyBoreholeProbe* record = nullptr;
        double leftX = 0.0;
        double centerX = 0.0;
        double rightX = 0.0;
        double y = 0.0;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewColumnStyleProbe();
    TqDbGeologyBoreholeViewColumnStyleProbe(const TqDbGeologyBoreholeViewColumnStyleProbe& other);
    TqDbGeologyBoreholeViewColumnStyleProbe& operator=(
        const TqDbGeologyBoreholeViewColumnStyleProbe& other);
    ~TqDbGeologyBoreholeViewColumnStyleProbe() override;

    ZcRxObject* clone() const override;
    // Only a probe column style; another class answers 46 and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsDisplayStyle* displayLine() const;
    TqRsDisplayStyle* displaySignGroundBroken() const;
    TqRsDisplayStyle* displayLabelGroundBroken() const;
    TqRsDisplayStyle* displaySignGroundNormal() const;
    TqRsDisplayStyle* displayLabelGroundNormal() const;
    TqRsDisplayStyle* displaySignWater() const;
    TqRsDisplayStyle* displayLabelWater() const;

    TqRsLabelLayout& layoutGroundBroken();
    TqRsLabelLayout& layoutGroundNormal();
    TqRsLabelLayout& layoutWater();

    // Each sign's size and where its lower left corner stands: from the
    // strip's left edge and above the probe's line.
    double signGroundBrokenSize() const;
    void setSignGroundBrokenSize(double value);
    double signGroundBrokenOffsetX() const;
    void setSignGroundBrokenOffsetX(double value);
    double signGroundBrokenOffsetY() const;
    void setSignGroundBrokenOffsetY(double value);
    double signGroundNormalSize() const;
    void setSignGroundNormalSize(double value);
    double signGroundNormalOffsetX() const;
    void setSignGroundNormalOffsetX(double value);
    double signGroundNormalOffsetY() const;
    void setSignGroundNormalOffsetY(double value);
    double signWaterSize() const;
    void setSignWaterSize(double value);
    double signWaterOffsetX() const;
    void setSignWaterOffsetX(double value);
    double signWaterOffsetY() const;
    void setSignWaterOffsetY(double value);

    // Signs in colour 1 and the probe's absolute elevation above the middle
    // of its line, for every kind.
    void createDefault() override;

    // The borehole's probes; 0 outside plan views, else 1.
    int drawColumn(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                   TqDbGeologyBorehole* borehole, TqRsGeologyBoreholeViewColumn* column,
                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // The base's registration, then the probe's features and anchors.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    // Size, offset X and offset Y of a sign.
    struct Sign {
        double size = 1.0;
        double offsetX = 1.5;
        double offsetY = 0.5;
    };

    void connectLayouts();
    void drawLabel(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view, TqRsLabelLayout& layout,
                   TqRsGeologyBoreholeProbe* probe, double x0, double x1, double y);

    TqRsLabelLayout m_layoutGroundBroken;
    TqRsLabelLayout m_layoutGroundNormal;
    TqRsLabelLayout m_layoutWater;
    Sign m_signGroundBroken;
    Sign m_signGroundNormal;
    Sign m_signWater;
};
