#pragma once
// The base of the band styles of geological section views ("Базовый стиль
// полоски"): the band's height, its frame, whose four edges are selectable
// segments of the view, and the title box left of the band with its text;
// and the registry of the label layouts a concrete band style embeds.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbGeologySectionView;
class TqRsGeologySectionViewBand;
class TqRsLabelLayout;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqDbGeologySectionViewBandStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list.
    static constexpr int kBandBorder = 0;
    static constexpr int kTitleBorder = 1;
    static constexpr int kTitleText = 2;

    // What the title's value callback answers from while a title draws.
    struct LayoutData {
        TqRsGeologySectionViewBand* band = nullptr;
        TqDbGeologySectionViewBandStyle* style = nullptr;
    };
    static LayoutData layout_data;

    TqDbGeologySectionViewBandStyle();
    // The other's components and fields; the registry stays empty.
    TqDbGeologySectionViewBandStyle(const TqDbGeologySectionViewBandStyle& other);
    TqDbGeologySectionViewBandStyle& operator=(const TqDbGeologySectionViewBandStyle& other);
    ~TqDbGeologySectionViewBandStyle() override;

    double height() const;
    void setHeight(double height);
    ZcDbObjectId textStyle() const;
    // Also the text style of every registered layout.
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

    // The label layouts of the concrete style; an index lies in 0..count-1.
    int layoutCount() const;
    TqRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    TqRsDisplayStyle* displayBandBorder() const;
    TqRsDisplayStyle* displayTitleBorder() const;
    TqRsDisplayStyle* displayTitleText() const;

    // In plan views only: the band's frame (four marked segments), the
    // title box (unmarked) and its text, each when its component shows.
    void drawBandBorder(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                        TqRsGeologySectionViewBand* band, const ZcGePoint2d& lower,
                        const ZcGePoint2d& upper, int& marker, ZcGePoint2dArray& starts,
                        ZcGePoint2dArray& ends);

    // "Тип полоски", "Описание полоски" and "Стиль полоски".
    void connectToTitleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    // Geological section views are drawn again when the style is in use.
    void referenceUpdate() const override;
    virtual void createDefault();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Enters a layout of the concrete style: no scaling, this style as its
    // owner, this style's text style.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);

private:
    double m_height = 8.0;
    ZcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    ZcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    ZcArray<CString> m_layoutNames;
    ZcArray<TqRsLabelLayout*> m_layouts;
};
