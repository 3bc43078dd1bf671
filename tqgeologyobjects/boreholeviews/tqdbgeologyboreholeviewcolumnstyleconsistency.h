#pragma once
// The column style of consistency in borehole column views: consecutive
// layers whose elements share a consistency make one run, hatched with the
// hatch of that consistency and framed. No label and no fields of its own:
// two display components and seven hatch components, one per consistency.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"

class TqDbGeologyBorehole;

class TqDbGeologyBoreholeViewColumnStyleConsistency : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleConsistency, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list, after the base's three.
    static constexpr int kBorder = 3;
    static constexpr int kHatch = 4;
    // The hatch components, one per consistency code 0 to 6.
    static constexpr int kHatchCount = 7;

    TqDbGeologyBoreholeViewColumnStyleConsistency();
    TqDbGeologyBoreholeViewColumnStyleConsistency(
        const TqDbGeologyBoreholeViewColumnStyleConsistency& other);
    TqDbGeologyBoreholeViewColumnStyleConsistency& operator=(
        const TqDbGeologyBoreholeViewColumnStyleConsistency& other);
    ~TqDbGeologyBoreholeViewColumnStyleConsistency() override;

    ZcRxObject* clone() const override;
    // Only a consistency column style; another class answers 46 and changes
    // nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsDisplayStyle* displayBorder() const;
    // Also switches the whole column on and off.
    TqRsDisplayStyle* displayHatch() const;
    TqRsDisplayHatchStyle* displayHatchSolid() const;
    TqRsDisplayHatchStyle* displayHatchHalfsolid() const;
    TqRsDisplayHatchStyle* displayHatchHardplastic() const;
    TqRsDisplayHatchStyle* displayHatchPlastic() const;
    TqRsDisplayHatchStyle* displayHatchSoftplastic() const;
    TqRsDisplayHatchStyle* displayHatchRunplastic() const;
    TqRsDisplayHatchStyle* displayHatchRun() const;

    void createDefault() override;

    // The runs of equal consistency down the borehole; 0 outside plan views,
    // else 1.
    int drawColumn(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                   TqDbGeologyBorehole* borehole, TqRsGeologyBoreholeViewColumn* column,
                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // Null for a code without hatch component.
    TqRsDisplayHatchStyle* hatchOf(int code) const;
};
