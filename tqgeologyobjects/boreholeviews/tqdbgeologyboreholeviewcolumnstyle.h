#pragma once
// The base of the column styles of borehole column views ("Базовый стиль
// колонки"): what every column has in common, the strip's width, the title
// box above it with its text, the borders of both, the text style of the
// column's labels and the registry of the label layouts a concrete column
// style embeds. It draws the common part of every column, the frame and the
// title; the concrete styles draw the strip's content.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgevector3d.h"

class COleVariant;
class TqDbGeologyBoreholeView;
class TqRsGeologyBoreholeViewColumn;
class TqRsLabelLayout;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqDbGeologyBoreholeViewColumnStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The components' places in the plan list.
    static constexpr int kColumnBorder = 0;
    static constexpr int kTitleBorder = 1;
    static constexpr int kTitleText = 2;

    // What the title's value callback answers from while a title draws.
    struct LayoutData {
        TqRsGeologyBoreholeViewColumn* column = nullptr;
        TqDbGeologyBoreholeViewColumnStyle* style = nullptr;
    };
    static LayoutData layout_data;

    TqDbGeologyBoreholeViewColumnStyle();
    // The other's components and fields; the registry stays empty.
    TqDbGeologyBoreholeViewColumnStyle(const TqDbGeologyBoreholeViewColumnStyle& other);
    TqDbGeologyBoreholeViewColumnStyle& operator=(const TqDbGeologyBoreholeViewColumnStyle& other);
    ~TqDbGeologyBoreholeViewColumnStyle() override;

    double width() const;
    void setWidth(double width);
    ZcDbObjectId textStyle() const;
    // Also the text style of every registered label layout.
    void setTextStyle(const ZcDbObjectId& id);
    double titleHeight() const;
    void setTitleHeight(double height);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& content);
    ZcGeVector3d titleTextDirection() const;
    void setTitleTextDirection(const ZcGeVector3d& direction);

    // The label layouts of the concrete style; an index lies in 0..count-1.
    int layoutCount() const;
    TqRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    TqRsDisplayStyle* displayColumnBorder() const;
    TqRsDisplayStyle* displayTitleBorder() const;
    TqRsDisplayStyle* displayTitleText() const;

    // "Тип колонки", "Описание колонки" and "Стиль колонки".
    void connectToTitleData(TqStFeatureData& data);

    // In plan views only: the strip's border, the title box's border and the
    // title, each when its component shows, every border side a selectable
    // segment of the view.
    void drawColumnBorder(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                          TqRsGeologyBoreholeViewColumn* column, const ZcGePoint2d& minCorner,
                          const ZcGePoint2d& maxCorner, int& marker, ZcGePoint2dArray& starts,
                          ZcGePoint2dArray& ends);

    // Redraws the drawing's column views while any entity uses the style.
    void referenceUpdate() const override;
    virtual void createDefault();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    // Enters an embedded layout into the registry and gives it the style's
    // text style, no scaling and the style as owner.
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    // The 2D component at `index`, or null: a style read from a damaged
    // drawing may lack one.
    TqRsDisplayStyle* component(int index) const;
    // The `copyFrom` of a concrete column style: it takes its own class only
    // (status 46 otherwise), since another column style's components sit at
    // other places.
    template <class Style>
    static Zcad::ErrorStatus copyFromOwnClass(Style& self, const ZcRxObject* other) {
        self.assertWriteEnabled();
        if (!other) return Zcad::eNullObjectPointer;
        if (other == &self) return Zcad::eOk;
        if (other->isA() != Style::desc()) return static_cast<Zcad::ErrorStatus>(46);
        self = *static_cast<const Style*>(other);
        return Zcad::eOk;
    }

private:
    double m_width = 20.0;
    ZcDbObjectId m_textStyle;
    double m_titleHeight = 30.0;
    double m_titleTextHeight = 2.0;
    ZcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    ZcGeVector3d m_titleTextDirection = ZcGeVector3d::kYAxis;
    ZcArray<CString> m_layoutNames;
    ZcArray<TqRsLabelLayout*> m_layouts;
};
