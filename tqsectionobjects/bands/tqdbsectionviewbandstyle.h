#pragma once
// TqDbSectionViewBandStyle: what the band styles of section views share
// whatever their band shows: the band height, the text style of the band's
// items, the title column to the left of the band (a box with a text that
// may name the band's type, description and style) and three display
// components (band border, title border, title text). It keeps the register
// of the item layouts its kind owns, and draws the border and title of a
// band. The section data and segment band styles derive from it; their
// components follow the first three.
#include <cstdint>
#include <initializer_list>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstbandframe.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbSectionView;
class TqRsLabelLayout;
class TqRsSectionViewBand;
class TqStValue;
class ZcGiWorldDraw;

class TqDbSectionViewBandStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewBandStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kComponentCount = 3;

    // A value a kind's layout offers (its value type and name) and a place
    // it offers (caption and number).
    struct LayoutValue {
        int type;
        const wchar_t* name;
    };
    struct LayoutLocation {
        const wchar_t* caption;
        unsigned int number;
    };

    TqDbSectionViewBandStyle();
    TqDbSectionViewBandStyle(const TqDbSectionViewBandStyle& other);
    // The settings and components; the layout register is emptied (the
    // layouts are the kind's members, which it registers again).
    TqDbSectionViewBandStyle& operator=(const TqDbSectionViewBandStyle& other);
    ~TqDbSectionViewBandStyle() override;

    // The kinds fill their layouts here; the base only checks write access.
    virtual void createDefault();
    // Redraws the section views of the style's drawing while anything
    // refers to the style.
    void referenceUpdate() const override;

    // Version 2: height, text style, title width, offset, text height, text
    // style and content, attachment, text offset (version 1 lacks the last
    // two). A newer record answers eMakeMeProxy; a damaged one leaves the
    // style as it was. The layouts are filed by the kinds.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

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
    // Values outside 0 to 8 name no place of a text and are ignored.
    void setTitleTextAttachmentType(TqSt::TextAttachmentType type);
    double titleTextOffset() const;
    void setTitleTextOffset(double offset);

    TqRsDisplayStyle* displayBandBorder() const;
    TqRsDisplayStyle* displayTitleBorder() const;
    TqRsDisplayStyle* displayTitleText() const;

    // ---- The layout register (the kind's layouts, not owned).
    int layoutCount() const;
    // Null and empty outside the register.
    TqRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    // Draws the band's border (four edges, each taking the next selection
    // marker and entered in the view's marked-segment lists), the title box
    // and the title text; nothing outside a plan view.
    void drawBandBorder(ZcGiWorldDraw* draw, TqDbSectionView* view, TqRsSectionViewBand* band,
                        const ZcGePoint2d& lower, const ZcGePoint2d& upper, int& marker,
                        ZcArray<ZcGePoint2d>& starts, ZcArray<ZcGePoint2d>& ends);
    // Where the title text of a band between the corners stands.
    ZcGePoint2d titleTextLocation(const ZcGePoint2d& lower, const ZcGePoint2d& upper) const;

    // The title's values, answered for the band being drawn.
    static void connectToTitleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

protected:
    // Registers a layout of the kind under its caption: no scaling, owned by
    // this style, in its text style, its feature data emptied and given the
    // kind's callbacks, values (plain, offered in the editor) and places.
    void layoutRegister(TqRsLabelLayout* layout, const CString& name,
                        TqStFeatureData::LocationFunc location, TqStFeatureData::ValueFunc value,
                        std::initializer_list<LayoutValue> values,
                        std::initializer_list<LayoutLocation> locations);
    // The component at the index; null past a list a damaged record left
    // short.
    TqRsDisplayStyle* component(int index) const;

private:
    TqStBandTitle bandTitle() const;

    double m_height = 8.0;
    ZcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    ZcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    ZcArray<CString> m_layoutNames{0, 8};
    ZcArray<TqRsLabelLayout*> m_layouts{0, 8};
    std::uint8_t m_titleTextAttachmentType = TqSt::kTextAttachmentMiddleCenter;
    double m_titleTextOffset = 1.0;
};
