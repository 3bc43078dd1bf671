#pragma once
// TqDbSectionViewBandStyleSection ("Стиль полоски данных сечения"): the band
// style of section data bands. Along the offset axis of a section view it
// labels major and minor offset steps, the points of one or two cross
// sections, the view's projections and alignment marks, and the distances
// between chosen bounding offsets, each kind by its own item layout and
// only while its display component is shown.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"

class TqDbCrossSection;
class TqRsSectionViewAlignment;
class TqRsSectionViewProjection;
class TqRsStyleSelector;

class TqDbSectionViewBandStyleSection : public TqDbSectionViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewBandStyleSection, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    static constexpr int kComponentCount = 10;

    // What the location and value callbacks read while an item is drawn.
    // Shared by every data band style: drawing is not re-entrant.
    struct LayoutData {
        TqDbCrossSection* section1 = nullptr;
        TqDbCrossSection* section2 = nullptr;
        TqRsSectionViewProjection* projection = nullptr;
        TqRsSectionViewAlignment* alignment = nullptr;
        double offset = 0.0;
        double elevation1 = 0.0;
        double elevation2 = 0.0;
        double startOffset = 0.0;
        double endOffset = 0.0;
        double muteDistance = 100.0;
        double tolerance = 0.0001;
        double leftX = 0.0, rightX = 0.0;
        double topY = 0.0, bottomY = 0.0;
    };
    static LayoutData layout_data;

    // Height 10, title "Данные сечения", the seven item components (major
    // and minor offsets shown) and the seven layouts registered (empty
    // until createDefault).
    TqDbSectionViewBandStyleSection();
    TqDbSectionViewBandStyleSection(const TqDbSectionViewBandStyleSection& other);
    TqDbSectionViewBandStyleSection& operator=(const TqDbSectionViewBandStyleSection& other);
    ~TqDbSectionViewBandStyleSection() override;
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // Empties the seven layouts and fills them with their default items.
    void createDefault() override;
    // The defaults, 15 high, labelling the points of both sections.
    virtual void createDefaultElevation();
    // The defaults, 10 high, labelling distances.
    virtual void createDefaultDistance();

    // Version 3: the seven layouts, precision, intervals, the eight flags
    // and the mute distance. Older versions lack the projection and
    // alignment items (their components are added hidden) and some flags;
    // a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    TqRsLabelLayout& layoutMajorOffset() { return m_layouts[0]; }
    TqRsLabelLayout& layoutMinorOffset() { return m_layouts[1]; }
    TqRsLabelLayout& layoutSurface1Point() { return m_layouts[2]; }
    TqRsLabelLayout& layoutSurface2Point() { return m_layouts[3]; }
    TqRsLabelLayout& layoutDistance() { return m_layouts[4]; }
    TqRsLabelLayout& layoutProjection() { return m_layouts[5]; }
    TqRsLabelLayout& layoutAlignment() { return m_layouts[6]; }

    int precision() const;
    void setPrecision(int precision);
    double majorOffsetInterval() const;
    void setMajorOffsetInterval(double interval);
    double minorOffsetInterval() const;
    void setMinorOffsetInterval(double interval);
    bool centerlineUse() const;
    void setCenterlineUse(bool use);
    bool alignmentExistingUse() const;
    void setAlignmentExistingUse(bool use);
    bool alignmentDesignedUse() const;
    void setAlignmentDesignedUse(bool use);
    bool majorOffsetUse() const;
    void setMajorOffsetUse(bool use);
    bool minorOffsetUse() const;
    void setMinorOffsetUse(bool use);
    bool surface1UsePoint() const;
    void setSurface1UsePoint(bool use);
    bool surface2UsePoint() const;
    void setSurface2UsePoint(bool use);
    bool projectionUse() const;
    void setProjectionUse(bool use);
    double muteDistance() const;
    void setMuteDistance(double distance);

    TqRsDisplayStyle* displayMajorOffset() const { return component(3); }
    TqRsDisplayStyle* displayMinorOffset() const { return component(4); }
    TqRsDisplayStyle* displaySurface1Point() const { return component(5); }
    TqRsDisplayStyle* displaySurface2Point() const { return component(6); }
    TqRsDisplayStyle* displayDistance() const { return component(7); }
    TqRsDisplayStyle* displayProjection() const { return component(8); }
    TqRsDisplayStyle* displayAlignment() const { return component(9); }

    // Draws the band's items (see the class comment) over a band whose
    // lower y is `bandBottom`; either section may be missing. 0 outside a
    // plan view, else 1.
    int drawBand(ZcGiWorldDraw* draw, double bandBottom, TqDbSectionView* view,
                 TqDbCrossSection* section1, TqDbCrossSection* section2, double weeding,
                 const TqRsStyleSelector* selector);

    // The multiples of the interval strictly inside left..right, 0 first,
    // the left side outwards, then the right side outwards; none for an
    // interval of 0 or less.
    static std::vector<double> offsetSteps(double interval, double left, double right);
    // Drops, from the second value on, every value nearer than the weeding
    // distance to the last one kept (none dropped for a distance of 0).
    static void weed(std::vector<double>& values, double weeding);
    // Sorts and merges values equal within the tolerance, the first kept.
    static void sortAndMerge(std::vector<double>& values, double tolerance);

    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    void connectLayouts();
    void connectToLayout(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutDistance(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutProjection(TqRsLabelLayout* layout, const CString& name);
    void connectToLayoutAlignment(TqRsLabelLayout* layout, const CString& name);
    bool shows(int index, TqDbSectionView* view) const;
    std::vector<double> boundingOffsets(TqDbSectionView* view, TqDbCrossSection* section1,
                                        TqDbCrossSection* section2, double weeding,
                                        const std::vector<double>& majors,
                                        const std::vector<double>& minors) const;

    TqRsLabelLayout m_layouts[7];
    std::int32_t m_precision = 4;
    double m_majorOffsetInterval = 10.0;
    double m_minorOffsetInterval = 5.0;
    bool m_centerlineUse = false;
    bool m_alignmentExistingUse = false;
    bool m_alignmentDesignedUse = false;
    bool m_majorOffsetUse = false;
    bool m_minorOffsetUse = false;
    bool m_surface1UsePoint = true;
    bool m_surface2UsePoint = false;
    bool m_projectionUse = false;
    double m_muteDistance = 0.0;
};
