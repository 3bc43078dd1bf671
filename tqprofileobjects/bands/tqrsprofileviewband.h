#pragma once
// TqRsProfileViewBand: one band of a profile view, a strip of data as wide
// as the grid, stacked above or below it in one of the two lists of the
// view's band set. It names its band style (which gives its height and
// look), the profiles and alignment it shows, its station range and its gap
// to the grid or to the band before it. It computes its own rectangle from
// the view and that band, and draws its frame and title through its style.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsstyleselector.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbProfile;
class TqDbProfileView;
class TqDbProfileViewBandSet;
class TqDbProfileViewBandStyleSD;
class TqRsProfileStationData;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsProfileViewBand : public TqRsObject {
    friend class TqDbProfileViewBandSet;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 5;

    // Each kind is drawn by a band style kind of its own; any other value
    // draws only its frame and title.
    enum BandType : std::uint8_t {
        kBandTypeProfile = 0,
        kBandTypeVerticalGeometry = 1,
        kBandTypeHorizontalGeometry = 2,
        kBandTypeStationData = 3,
        kBandTypeError = 4,
    };
    // Top bands stack upwards from the grid's top edge, bottom bands
    // downwards from its bottom edge; the band set assigns it.
    enum BandLocation : std::uint8_t {
        kBandLocationTop = 0,
        kBandLocationBottom = 1,
    };

    explicit TqRsProfileViewBand(BandType type);
    // No owner and no neighbours: the band set that takes the copy sets them.
    TqRsProfileViewBand(const TqRsProfileViewBand& other);
    // Everything but the owner and the neighbours.
    TqRsProfileViewBand& operator=(const TqRsProfileViewBand& other);
    ~TqRsProfileViewBand() override;

    // Also the style selector's owner.
    void setOwnerDbObject(ZcDbObject* owner) override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Versions 1 to 4 are read as older drawings stored them; a newer one
    // is refused (eMakeMeProxy) and a count of names the record cannot hold
    // fails the read (eInvalidInput) with the names read so far kept.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // The frame and title through the band style, then the contents by the
    // style kind of the band's type (the kinds add themselves there). A
    // band whose style does not open draws nothing.
    virtual void worldDraw(ZcGiWorldDraw* draw, int& marker,
                           ZcArray<ZcGePoint2d>& markedSegmentStarts,
                           ZcArray<ZcGePoint2d>& markedSegmentEnds);

    BandType type() const;
    BandLocation location() const;
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId style() const;
    void setStyle(const ZcDbObjectId& id);
    CString description() const;
    void setDescription(const CString& description);
    double gap() const;
    void setGap(double gap);

    // The stored ids when null or when they open as what they name; the
    // null id otherwise.
    ZcDbObjectId alignment() const;
    void setAlignment(const ZcDbObjectId& id);
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);
    // Through the band set's alias when the band uses one; the null id
    // without a band set or for a name the set does not know.
    ZcDbObjectId profile1Work() const;
    ZcDbObjectId profile2Work() const;
    bool useAliasProfile1() const;
    void setUseAliasProfile1(bool use);
    CString aliasProfile1() const;
    void setAliasProfile1(const CString& name);
    bool useAliasProfile2() const;
    void setUseAliasProfile2(bool use);
    CString aliasProfile2() const;
    void setAliasProfile2(const CString& name);

    bool useStartStation() const;
    void setUseStartStation(bool use);
    double startStation() const;
    void setStartStation(double station);
    bool useEndStation() const;
    void setUseEndStation(bool use);
    double endStation() const;
    void setEndStation(double station);
    double weeding() const;
    void setWeeding(double weeding);

    TqRsStyleSelector& styleSelector();
    ZcArray<CString>& stationDataNameArray();
    // The only name, else empty.
    CString stationDataName() const;
    // The list becomes the name alone, or empty for an empty name.
    void setStationDataName(const CString& name);
    // "<НЕТ ЗНАЧЕНИЯ>" without names; a station-data band's only name; the
    // names of any other band joined by "; ".
    CString stationDataNameString() const;

    // The height of the band style; 0 when it does not open.
    double height() const;
    // The kind's text; empty for a type no kind draws.
    CString typeString() const;
    static const wchar_t* typeText(int type);

    // The owner when it is a profile view.
    TqDbProfileView* ownerProfileView() const;
    // The owner when it is a band set, else the owning view's band set.
    TqDbProfileViewBandSet* ownerBandSet() const;

    // The band's rectangle in drawing coordinates: as wide as the grid, its
    // gap off the grid or off the band before it, its style's height high.
    // Empty without an owning view.
    ZcGeBoundBlock2d acadBound() const;
    double bottom() const;

    TqRsProfileViewBand* prevBand() const { return m_prevBand; }
    TqRsProfileViewBand* nextBand() const { return m_nextBand; }
    // The design-check kind's violations of the last drawing; not filed.
    ZcArray<std::int32_t>& errorGsMarkerArray() { return m_errorMarkers; }
    ZcArray<CString>& errorStringArray() { return m_errorTexts; }

private:
    bool frame(TqDbProfileView* view, ZcGePoint2d& lower, ZcGePoint2d& upper) const;
    ZcDbObjectId aliasProfile(const CString& name) const;
    // The station-data contents: the record by the band's style, or, for a
    // style named "#" and a text column's caption, each row by the style of
    // the station-data band styles named by its cell.
    void drawStationData(ZcGiWorldDraw* draw, TqDbProfileViewBandStyleSD& style,
                         TqDbProfileView* view, TqDbProfile* profile,
                         TqRsProfileStationData& record, double bottom, double start, double end);

    std::uint8_t m_location = kBandLocationTop;
    std::uint8_t m_type;
    bool m_visibility = true;
    ZcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    ZcDbObjectId m_alignment;
    ZcDbObjectId m_profile1;
    bool m_useAliasProfile1 = false;
    CString m_aliasProfile1;
    ZcDbObjectId m_profile2;
    bool m_useAliasProfile2 = false;
    CString m_aliasProfile2;
    bool m_useStartStation = false;
    double m_startStation = 0.0;
    bool m_useEndStation = false;
    double m_endStation = 0.0;
    double m_weeding = 0.0;
    ZcArray<CString> m_stationDataNames{0, 8};
    TqRsStyleSelector m_styleSelector;
    ZcArray<std::int32_t> m_errorMarkers = ZcArray<std::int32_t>(0, 8);
    ZcArray<CString> m_errorTexts{0, 8};
    TqRsProfileViewBand* m_prevBand = nullptr;
    TqRsProfileViewBand* m_nextBand = nullptr;
};
