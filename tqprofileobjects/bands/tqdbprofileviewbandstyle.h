#pragma once
// TqDbProfileViewBandStyle: what the band styles of a profile view share:
// the band height, the text style of band texts, the title column drawn to
// the left of every band (a box with a text), three display components
// (band frame, title frame, title text), the draw-label mode, and the
// registry of label layouts a band kind sets up, listed by mode. The band
// kinds derive from it; their components follow the first three.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqstbandframe.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbProfileView;
class TqRsLabelLayout;
class TqRsProfileViewBand;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

namespace TqPf {
// 0 and 1 are the two label placements the band kinds give meaning to; 2,
// used only for registered layouts, marks a layout serving in both.
enum ViewBandDrawLabelMode : std::int32_t {
    kBandDrawLabelMode0 = 0,
    kBandDrawLabelMode1 = 1,
    kBandDrawLabelModeBoth = 2,
};
}  // namespace TqPf

class TqDbProfileViewBandStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewBandStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    static constexpr int kComponentCount = 3;

    TqDbProfileViewBandStyle();
    TqDbProfileViewBandStyle(const TqDbProfileViewBandStyle& other);
    // Copies the settings and the components; the layout registry is
    // emptied (the layouts belong to the kind, which registers them again).
    TqDbProfileViewBandStyle& operator=(const TqDbProfileViewBandStyle& other);
    ~TqDbProfileViewBandStyle() override;

    // The kinds build their default layouts here.
    virtual void createDefault();
    // A kind hides or shows its components for the new mode.
    virtual void updateDisplayStyleForDrawLabelMode();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A record newer than this build is refused and nothing of it is kept;
    // a damaged record leaves the style as it was.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    void referenceUpdate() const override;

    double height() const;
    void setHeight(double height);
    ZcDbObjectId textStyle() const;
    // Also given to every registered layout.
    void setTextStyle(const ZcDbObjectId& id);
    double titleWidth() const;
    void setTitleWidth(double width);
    double titleOffset() const;
    void setTitleOffset(double offset);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& content);
    TqSt::TextAttachmentType titleTextAttachmentType() const;
    // Values outside 0 to 8 are ignored.
    void setTitleTextAttachmentType(TqSt::TextAttachmentType type);
    double titleTextOffset() const;
    void setTitleTextOffset(double offset);
    TqPf::ViewBandDrawLabelMode drawLabelMode() const;
    void setDrawLabelMode(TqPf::ViewBandDrawLabelMode mode);

    TqRsDisplayStyle* displayBandBorder() const;
    TqRsDisplayStyle* displayTitleBorder() const;
    TqRsDisplayStyle* displayTitleText() const;

    // ---- Layout registry (the layouts are the kind's; not owned)
    void layoutAppend(TqRsLabelLayout* layout, const CString& name,
                      TqPf::ViewBandDrawLabelMode mode);
    // Layouts registered in `mode` or in both modes.
    int layoutCount(TqPf::ViewBandDrawLabelMode mode) const;
    // The i-th of those, in registration order; null / empty past the end.
    TqRsLabelLayout* layoutObjectAt(int index, TqPf::ViewBandDrawLabelMode mode) const;
    CString layoutNameAt(int index, TqPf::ViewBandDrawLabelMode mode) const;

    // Draws the band frame (four edges, each taking the next selection
    // marker and entered in the view's marked-segment lists), the title box
    // and the title text; nothing outside a plan view.
    void drawBandBorder(ZcGiWorldDraw* draw, TqDbProfileView* view, TqRsProfileViewBand* band,
                        const ZcGePoint2d& lower, const ZcGePoint2d& upper, int& marker,
                        ZcArray<ZcGePoint2d>& markedSegmentStarts,
                        ZcArray<ZcGePoint2d>& markedSegmentEnds);
    // Where the title text of a band between the corners is placed.
    ZcGePoint2d titleTextLocation(const ZcGePoint2d& lower, const ZcGePoint2d& upper) const;

    // The title features, answered for the band being drawn.
    static void connectToTitleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    // from <= x <= to, the ends compared with the host's equal-point tolerance.
    static int inRange(double x, double from, double to);
    // The same over the band's range: its own start and end where it uses
    // them, else its view's; 0 without a band.
    static int inRange(double x, TqRsProfileViewBand* band);

protected:
    // The component at the index; null past the list an older or damaged
    // record left short.
    TqRsDisplayStyle* component(int index) const;
    // The component exists and is drawn in the view.
    bool shows(int index, TqDbProfileView* view) const;

private:
    TqStBandTitle bandTitle() const;
    int registryIndex(int index, TqPf::ViewBandDrawLabelMode mode) const;

    double m_height = 8.0;
    ZcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    ZcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    TqPf::ViewBandDrawLabelMode m_drawLabelMode = TqPf::kBandDrawLabelMode0;
    ZcArray<CString> m_layoutNames{0, 8};
    ZcArray<TqRsLabelLayout*> m_layouts{0, 8};
    ZcArray<TqPf::ViewBandDrawLabelMode> m_layoutModes{0, 8};
    std::uint8_t m_titleTextAttachmentType = TqSt::kTextAttachmentMiddleCenter;
    double m_titleTextOffset = 1.0;
};
