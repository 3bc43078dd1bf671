#pragma once
// TqDbProfileViewBandStyleSD: the style of the station-data band of a
// profile view, which shows the rows of one station-data table of a profile
// at their stations: a point row through the point layout at its station, a
// range row through the range layout between its two stations. The layouts'
// fields read the row being drawn from layout_data, which drawBand fills.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbProfile;
class TqDbProfileView;
class TqRsDisplayStyle;
class TqRsLabelEntity;
class TqRsProfileStationData;
class TqRsStyleSelector;
class TqStValue;
class ZcGiWorldDraw;

class TqDbProfileViewBandStyleSD : public TqDbProfileViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyleSD, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The base's three, then the point and the range rows.
    static constexpr int kComponentCount = 5;

    // The row being labelled, read by the feature callbacks; one record for
    // every station-data band style (rows are drawn one at a time). Kept
    // after drawing.
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        TqDbProfile* profile = nullptr;
        TqRsProfileStationData* stationData = nullptr;
        std::int32_t valueIndex = -1;
        double bandTopY = 0.0;
        double bandBottomY = 0.0;
    };
    static LayoutData layout_data;

    TqDbProfileViewBandStyleSD();
    TqDbProfileViewBandStyleSD(const TqDbProfileViewBandStyleSD& other);
    // The layouts are copied and bound to this style again.
    TqDbProfileViewBandStyleSD& operator=(const TqDbProfileViewBandStyleSD& other);
    ~TqDbProfileViewBandStyleSD() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    // Both layouts get their default components (their own are dropped).
    void createDefault() override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Version 0 keeps the layouts as constructed; a newer one answers
    // eMakeMeProxy after the base's fields; a damaged record keeps them too.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    TqRsLabelLayout& layoutStation();
    TqRsLabelLayout& layoutRangeStation();
    TqRsDisplayStyle* displayStation() const;
    TqRsDisplayStyle* displayRangeStation() const;

    // Draws the visible rows of `data` (only row `index` unless it is -1)
    // that lie in the view and in [from, to]. 0 outside a plan view and for
    // a superimposed profile, else 1.
    int drawBand(ZcGiWorldDraw* draw, double bandBottom, TqDbProfileView* view,
                 TqDbProfile* profile, double from, double to, TqRsProfileStationData* data,
                 TqRsStyleSelector* selector, int index);

    // The feature callbacks over layout_data; 1 on success, 0 (the output
    // untouched) on failure.
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

protected:
    void connectToStationLayout(TqRsLabelLayout* layout, const CString& name);
    void connectToRangeStationLayout(TqRsLabelLayout* layout, const CString& name);

private:
    void bind(TqRsLabelLayout* layout, const CString& name, bool range);
    void bindBoth();

    TqRsLabelLayout m_layoutStation;
    TqRsLabelLayout m_layoutRangeStation;
};
