#pragma once
// The style of borehole column views ("Стиль окна колонки"): how the view's
// title is drawn, its text style, height and content with value fields, its
// place at a point of the view's extents with an offset, and a border
// around the text. The columns have styles of their own.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"

class COleVariant;
class TqDbGeologyBorehole;
class TqDbGeologyBoreholeView;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqDbGeologyBoreholeViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list.
    static constexpr int kTitleText = 0;
    static constexpr int kTitleBorder = 1;

    // What the title's value callback answers from while a title draws.
    struct LayoutData {
        TqDbGeologyBoreholeView* view = nullptr;
        TqDbGeologyBorehole* borehole = nullptr;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewStyle();
    TqDbGeologyBoreholeViewStyle(const TqDbGeologyBoreholeViewStyle& other);
    TqDbGeologyBoreholeViewStyle& operator=(const TqDbGeologyBoreholeViewStyle& other);
    ~TqDbGeologyBoreholeViewStyle() override;

    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    CString titleContent() const;
    void setTitleContent(const CString& content);
    TqSt::AnchorLocationType titleLocation() const;
    void setTitleLocation(TqSt::AnchorLocationType location);
    // One less than the host's multiline-text attachment.
    TqSt::TextAttachmentType titleAttachment() const;
    void setTitleAttachment(TqSt::TextAttachmentType attachment);
    double titleOffsetX() const;
    void setTitleOffsetX(double offset);
    double titleOffsetY() const;
    void setTitleOffsetY(double offset);
    double titleBorderGap() const;
    void setTitleBorderGap(double gap);

    TqRsDisplayStyle* displayTitleText() const;
    TqRsDisplayStyle* displayTitleBorder() const;

    // The view's name, description and vertical scale, and the borehole's
    // elevation, depth, drilling dates and name.
    void connectToTitleData(TqStFeatureData& data);
    // In plan views, not while dragged: the title at its anchor, and its
    // border around the text's extents (also when the text is hidden). A
    // borehole that does not open leaves its values out.
    void drawTitle(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    ZcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 2.0;
    CString m_titleContent;
    std::uint8_t m_titleLocation = TqSt::kAnchorTopCenter;
    std::uint8_t m_titleAttachment = TqSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 5.0;
    double m_titleBorderGap = 1.75;
};
