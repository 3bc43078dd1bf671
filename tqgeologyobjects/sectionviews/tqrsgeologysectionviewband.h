#pragma once
// One band of a geological section view: which band style draws it, on
// which side of the graph it lies, its gap to the band before it (or to the
// graph), its visibility and a free description. Its band set links it to
// its neighbours in its list; its place in the drawing follows from them.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbGeologySectionView;
class TqDbGeologySectionViewBandSet;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsGeologySectionViewBand : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum BandLocation : std::uint8_t {
        kLocationTop = 0,
        kLocationBottom = 1,
    };
    enum BandType : std::uint8_t {
        kTypeSectionData = 0,
    };

    explicit TqRsGeologySectionViewBand(BandType type = kTypeSectionData);
    // The data; the copy has no owner and no neighbours until a set takes
    // it.
    TqRsGeologySectionViewBand(const TqRsGeologySectionViewBand& other);
    // The data only: owner and neighbours stay.
    TqRsGeologySectionViewBand& operator=(const TqRsGeologySectionViewBand& other);
    ~TqRsGeologySectionViewBand() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    BandType type() const;
    BandLocation location() const;
    ZcDbObjectId style() const;
    void setStyle(const ZcDbObjectId& id);
    double gap() const;
    void setGap(double gap);
    CString description() const;
    void setDescription(const CString& description);
    double weeding() const;
    void setWeeding(double weeding);
    bool visibility() const;
    void setVisibility(bool visible);
    // "Данные разреза" for section data, else empty.
    CString typeString() const;

    TqRsGeologySectionViewBand* prevBand() const { return m_prev; }
    TqRsGeologySectionViewBand* nextBand() const { return m_next; }
    // The owner when it is a geological section view; else none.
    TqDbGeologySectionView* ownerSectionView() const;
    // The owner when it is a band set, the owner's band set when it is a
    // view; else none.
    TqDbGeologySectionViewBandSet* ownerBandSet() const;

    // The height of the band's style; 0 while the style does not open.
    double height() const;
    // The band's rectangle in the drawing, as wide as the graph: stacked
    // outwards from the graph, each band its gap off the one before it.
    // Empty for a band outside a view.
    ZcGeBoundBlock2d acadBound() const;
    double bottom() const;

    // The frame and title through the band's style; the content too when
    // the band is visible and shows section data. A band of a view only; a
    // style that does not open draws nothing.
    virtual void worldDraw(ZcGiWorldDraw* draw, int& marker, ZcGePoint2dArray& starts,
                           ZcGePoint2dArray& ends);

    // Version 1; a newer version answers 301 and changes nothing.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbGeologySectionViewBandSet;

    BandLocation m_location = kLocationTop;
    BandType m_type;
    bool m_visibility = true;
    ZcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    double m_weeding = 100.0;
    TqRsGeologySectionViewBand* m_prev = nullptr;
    TqRsGeologySectionViewBand* m_next = nullptr;
};
