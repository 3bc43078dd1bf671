#pragma once
// The style of engineering-geological elements: where the colours of an
// element's two hatches, of their background and of its 3D display come
// from. Only reading a filed style brings a source back into its accepted
// set; the setters take any value.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologyElementStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyElementStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Where a colour comes from.
    enum ColorSourceType : std::int32_t {
        kColorElement = 1,        // the element's own colour
        kColorGeoindex = 2,       // its geological index class's colour
        kColorGroundMain = 3,     // its main soil class's main colour
        kColorGroundInclude = 4,  // its inclusion soil class's inclusion colour
        kColorGround = 5,         // hatches: each soil class's colour of that hatch
        kColorWhite = 6,          // hatches: colour index 7 for both
        kColorBackground = 7,     // background: the view's background colour
    };

    TqDbGeologyElementStyle();
    TqDbGeologyElementStyle(const TqDbGeologyElementStyle& other);
    TqDbGeologyElementStyle& operator=(const TqDbGeologyElementStyle& other);
    ~TqDbGeologyElementStyle() override;

    ColorSourceType color2dHatch();
    void setColor2dHatch(const ColorSourceType& source);
    ColorSourceType color2dBackground();
    void setColor2dBackground(const ColorSourceType& source);
    ColorSourceType color3d();
    void setColor3d(const ColorSourceType& source);

    ZcRxObject* clone() const override;
    // Null gives eNullObjectPointer; itself changes nothing; an element
    // style (or a derived one) is assigned; any other class is refused.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    // With entities referencing the style, redraws the elements, then the
    // geological sections, then the borehole column views.
    void referenceUpdate() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ColorSourceType m_color2dHatch = kColorGround;
    ColorSourceType m_color2dBackground = kColorBackground;
    ColorSourceType m_color3d = kColorGroundMain;
};
