#pragma once
// The column style of aquifers in borehole column views: for every aquifer
// observation of the borehole a level line across the strip, the aquifer
// sign (a filled triangle standing on the level) and a label
// ("Подпись горизонта").
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbGeologyBorehole;
class TqRsGeologyBoreholeAquifer;
class TqRsLabelEntity;

class TqDbGeologyBoreholeViewColumnStyleAquifer : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleAquifer, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list, after the base's three.
    static constexpr int kLine = 3;
    static constexpr int kSign = 4;
    static constexpr int kLabel = 5;

    // What the label callbacks answer from while a level's label draws.
    struct LayoutData {
        TqRsGeologyBoreholeAquifer* record = nullptr;
        double leftX = 0.0;
        double centerX = 0.0;
        double rightX = 0.0;
        double levelY = 0.0;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewColumnStyleAquifer();
    TqDbGeologyBoreholeViewColumnStyleAquifer(
        const TqDbGeologyBoreholeViewColumnStyleAquifer& other);
    TqDbGeologyBoreholeViewColumnStyleAquifer& operator=(
        const TqDbGeologyBoreholeViewColumnStyleAquifer& other);
    ~TqDbGeologyBoreholeViewColumnStyleAquifer() override;

    ZcRxObject* clone() const override;
    // Only an aquifer column style; another class answers 46 and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsDisplayStyle* displayLine() const;
    TqRsDisplayStyle* displaySign() const;
    TqRsDisplayStyle* displayLabel() const;

    TqRsLabelLayout& layoutLabel();

    // Half the triangle's width (its height is 1.5 times this), and where its
    // tip stands: from the strip's left edge and above the level.
    double signSize() const;
    void setSignSize(double size);
    double signOffsetX() const;
    void setSignOffsetX(double offset);
    double signOffsetY() const;
    void setSignOffsetY(double offset);

    // The level's absolute elevation above its middle.
    void createDefault() override;

    // The borehole's aquifer levels; 0 outside plan views, else 1.
    int drawColumn(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                   TqDbGeologyBorehole* borehole, TqRsGeologyBoreholeViewColumn* column,
                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // The base's registration, then the level's features and anchors.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    TqRsLabelLayout m_layoutLabel;
    double m_signSize = 1.0;
    double m_signOffsetX = 1.5;
    double m_signOffsetY = 0.5;
};
