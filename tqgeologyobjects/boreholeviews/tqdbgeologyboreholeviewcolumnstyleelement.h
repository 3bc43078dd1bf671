#pragma once
// The column style of engineering-geological elements in borehole column
// views: every layer of the borehole as a rectangle across the strip, filled
// with its background, hatched with its main soil and its inclusion soil,
// framed and labelled with its element's data ("Подпись элемента").
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbGeologyBorehole;
class TqRsGeologyBoreholeElement;
class TqRsLabelEntity;

class TqDbGeologyBoreholeViewColumnStyleElement : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleElement, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list, after the base's three.
    static constexpr int kBorder = 3;
    static constexpr int kLabel = 4;
    static constexpr int kHatch = 5;
    static constexpr int kBackground = 6;

    // What the label callbacks answer from while a layer's label draws: the
    // layer and the edges and middle lines of its rectangle.
    struct LayoutData {
        TqRsGeologyBoreholeElement* record = nullptr;
        double leftX = 0.0;
        double centerX = 0.0;
        double rightX = 0.0;
        double topY = 0.0;
        double middleY = 0.0;
        double bottomY = 0.0;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewColumnStyleElement();
    TqDbGeologyBoreholeViewColumnStyleElement(
        const TqDbGeologyBoreholeViewColumnStyleElement& other);
    TqDbGeologyBoreholeViewColumnStyleElement& operator=(
        const TqDbGeologyBoreholeViewColumnStyleElement& other);
    ~TqDbGeologyBoreholeViewColumnStyleElement() override;

    ZcRxObject* clone() const override;
    // Only an element column style; another class answers 46 and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsDisplayStyle* displayBorder() const;
    TqRsDisplayStyle* displayLabel() const;
    TqRsDisplayStyle* displayHatch() const;
    TqRsDisplayStyle* displayBackground() const;

    TqRsLabelLayout& layoutLabel();

    // True: hatch and background colours come from the element; false: from
    // the hatch and background components.
    bool useClassGroundColor() const;
    void setUseClassGroundColor(bool use);

    // The layer label: name, main soil and thickness, hanging from the
    // layer's top left corner.
    void createDefault() override;

    // The borehole's layers in the column; 0 outside plan views, else 1.
    int drawColumn(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                   TqDbGeologyBorehole* borehole, TqRsGeologyBoreholeViewColumn* column,
                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // The base's registration, then the layer's features and anchors.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    void appendBackgroundComponent();

    TqRsLabelLayout m_layoutLabel;
    bool m_useClassGroundColor = true;
};
