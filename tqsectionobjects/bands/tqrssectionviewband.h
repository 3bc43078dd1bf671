#pragma once
// TqRsSectionViewBand: one data band of a section view: which band style
// draws it (section data or segments), which cross sections of the view's
// sample line it shows, its gap to the band before it, the spacing of its
// labelled points, its visibility and a style selector. Its band set links
// it to its neighbours in its list.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsstyleselector.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbSectionView;
class TqDbSectionViewBandSet;
class ZcGiWorldDraw;

class TqRsSectionViewBand : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    enum BandLocation : std::uint8_t {
        kLocationTop = 0,
        kLocationBottom = 1,
    };
    enum BandType : std::uint8_t {
        kTypeSectionData = 0,
        kTypeSegments = 1,
    };

    explicit TqRsSectionViewBand(BandType type = kTypeSectionData, ZcDbObject* owner = nullptr);
    // Every field, the style selector included; the copy is linked to no
    // band until a set takes it.
    TqRsSectionViewBand(const TqRsSectionViewBand& other);
    TqRsSectionViewBand& operator=(const TqRsSectionViewBand& other);
    ~TqRsSectionViewBand() override;

    // Also makes the owner the style selector's.
    void setOwnerDbObject(ZcDbObject* owner) override;

    BandType type() const;
    BandLocation location() const;
    ZcDbObjectId style() const;
    void setStyle(const ZcDbObjectId& id);
    double gap() const;
    void setGap(double gap);
    double weeding() const;
    void setWeeding(double weeding);
    bool visibility() const;
    void setVisibility(bool visible);
    CString description() const;
    void setDescription(const CString& description);
    CString sectionCode1() const;
    void setSectionCode1(const CString& code);
    CString sectionCode2() const;
    void setSectionCode2(const CString& code);
    TqRsStyleSelector& styleSelector();
    const TqRsStyleSelector& styleSelector() const;
    // "Данные сечения", "Сегменты сечения", or empty for another type.
    CString typeString() const;

    TqRsSectionViewBand* prevBand() const { return m_prev; }
    TqRsSectionViewBand* nextBand() const { return m_next; }
    // The owner when it is a band set, the owner's band set when it is a
    // section view; else none.
    TqDbSectionViewBandSet* ownerBandSet() const;
    // The owner when it is a section view; else none.
    TqDbSectionView* ownerSectionView() const;

    // The height of the band's style; 0 while the style does not open.
    double height() const;
    // The band's rectangle in the drawing: a bottom band hangs its gap below
    // the band before it (the first below the view's datum line), a top band
    // stands its gap above the band before it (the first above the view's
    // maximum elevation). Computed afresh on every call; empty for a band
    // outside a view.
    ZcGeBoundBlock2d acadBound() const;
    double top() const;
    double bottom() const;

    // Draws the border and title through the band's style, then, when the
    // band is visible, the data of its cross sections. A band of a view
    // only; a style that does not open draws nothing and takes no marker.
    virtual void worldDraw(ZcGiWorldDraw* draw, int& marker, ZcArray<ZcGePoint2d>& starts,
                           ZcArray<ZcGePoint2d>& ends);

    // Version 2: location, type, visibility, style, description, gap, the
    // two section codes, weeding and the style selector (version 1 lacks the
    // selector). A newer version answers eMakeMeProxy.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbSectionViewBandSet;

    BandLocation m_location = kLocationTop;
    BandType m_type;
    bool m_visibility = true;
    ZcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    CString m_sectionCode1;
    CString m_sectionCode2;
    double m_weeding = 0.0;
    TqRsStyleSelector m_styleSelector;
    TqRsSectionViewBand* m_prev = nullptr;
    TqRsSectionViewBand* m_next = nullptr;
};
