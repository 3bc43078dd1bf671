#pragma once
// One entry of a cross section's label set: the labels of one kind on a
// cross section in a section view (offsets at a step, the section's break
// points, the straights between them). A major-offsets generator owns the
// generators of its minor offsets. The labels are drawn by the label
// machinery with the generator's label style; the style's feature data reach
// the section, view and point being labelled through the module-wide
// generation context `layout_data`, so generation is not re-entrant.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelgenerator.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqDbCrossSection;
class TqDbLabelStyle;
class TqDbSampleLine;
class TqDbSectionView;
class TqRsCrossSectionPoint;
class TqRsLabelEntity;
class TqRsProfileLabel;
class TqStFeatureData;
class TqStValue;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsCrossSectionGenerator : public TqRsLabelGenerator {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum GeneratorType : std::uint8_t {
        kOffsetMajor = 0,
        kOffsetMinor = 1,
        kBreakPoints = 2,
        kStraights = 3,
    };
    // Where dimension locations lie: the value above the point, at the value
    // as elevation, or the value below the point.
    enum DimensionType : std::uint8_t {
        kDimensionAbove = 0,
        kDimensionElevation = 1,
        kDimensionBelow = 2,
    };

    // Location codes of the feature data: the label's point (20, dimension
    // 100) and its offset at the top (21) and bottom (22) of the window; the
    // start, middle and end of a segment (30-32, dimensions 101-103), and
    // their offsets at the section's highest (33-35) and lowest (36-38)
    // elevation.
    enum Location : unsigned int {
        kLocationInsertion = 20,
        kLocationViewTop = 21,
        kLocationViewBottom = 22,
        kLocationSegmentStart = 30,
        kLocationSegmentMiddle = 31,
        kLocationSegmentEnd = 32,
        kLocationTopStart = 33,
        kLocationTopMiddle = 34,
        kLocationTopEnd = 35,
        kLocationBottomStart = 36,
        kLocationBottomMiddle = 37,
        kLocationBottomEnd = 38,
        kLocationInsertionDimension = 100,
        kLocationStartDimension = 101,
        kLocationMiddleDimension = 102,
        kLocationEndDimension = 103,
    };

    // The selection marker of every generated label: not selectable.
    static constexpr int kLabelMarker = -2147483647 - 1;
    // A pass gives up after this many labels, so that a tiny step cannot
    // hold the drawing.
    static constexpr int kMaxLabelsPerPass = 100000;

    // What the feature callbacks read while a label is drawn: set by
    // generateLabels for each label and cleared at its end.
    struct LayoutData {
        TqDbCrossSection* section = nullptr;
        TqDbSectionView* view = nullptr;
        TqDbSampleLine* sampleLine = nullptr;
        const TqRsCrossSectionPoint* point = nullptr;
        double offset = 0.0;
        double elevation = 0.0;
        ZcGeLineSeg2d segment;
        double minElevation = 0.0;
        double maxElevation = 0.0;
        const TqRsCrossSectionGenerator* generator = nullptr;
    };
    static LayoutData layout_data;

    explicit TqRsCrossSectionGenerator(ZcDbObject* owner = nullptr);
    // The fields and copies of the minor items; the major link stays unset.
    TqRsCrossSectionGenerator(const TqRsCrossSectionGenerator& other);
    TqRsCrossSectionGenerator& operator=(const TqRsCrossSectionGenerator& other);
    ~TqRsCrossSectionGenerator() override;

    // This generator's owner and every minor item's.
    void setOwnerDbObject(ZcDbObject* owner) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    // The kind's display name; empty for an unknown kind.
    CString generatorName() const;
    DimensionType dimensionType() const;
    void setDimensionType(DimensionType type);
    double dimensionValue() const;
    void setDimensionValue(double value);
    CString stationDataName() const;
    void setStationDataName(const CString& name);
    // The stored id while it is null or opens as a cross section; the null
    // id for one that no longer opens.
    ZcDbObjectId section() const;
    void setSection(const ZcDbObjectId& id);

    // The major-offsets generator a minor item belongs to (not owned).
    TqRsCrossSectionGenerator* majorGenerator() const { return m_major; }
    void setMajorGenerator(TqRsCrossSectionGenerator* major) { m_major = major; }

    int minorCount() const;
    TqRsCrossSectionGenerator* minorAt(int index) const;
    // Takes the item: it gets this generator's owner and this generator as
    // its major.
    void minorAppend(TqRsCrossSectionGenerator* generator);
    // Deletes the item; an index outside the list changes nothing.
    void minorRemoveAt(int index);

    // Labels the user moved, by number: copies of the label part of profile
    // label records. Neither filed nor copied.
    void setOverrideLabel(unsigned int index, const TqRsProfileLabel& label);
    const TqRsLabel* overrideLabel(unsigned int index) const;
    int overrideLabelCount() const;
    void removeAll();
    // Only checks that the generator may be changed.
    void cleanUp();

    // Fills the style's feature data for the generator's kind (offset data
    // for major and minor offsets, point data, tangent data); nothing for
    // an unknown kind.
    void connectToLabelStyle(TqDbLabelStyle* style) const;
    void disconnectFromLabelStyle(TqDbLabelStyle* style) const;
    static void connectToLabelStyleDataOffset(TqStFeatureData& data);
    static void connectToLabelStyleDataPoint(TqStFeatureData& data);
    static void connectToLabelStyleDataTangent(TqStFeatureData& data);

    // The feature callbacks: 1 when they answered, 0 when the context has no
    // section (or, for a location, when the point has no value or falls
    // outside the view's window, and for a value that has none).
    static int layout_FeatureGetLocation(unsigned int id, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* valueObject);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // Draws the generator's labels of the section in the view, while the
    // generator is visible: offset labels for major offsets (with those of
    // its minor items), point labels or segment labels. A minor item on
    // its own draws nothing. A step of 0 or less gives no offset labels, and
    // a label style that does not open leaves its pass undrawn.
    void generateLabels(ZcGiWorldDraw* draw, TqDbCrossSection* section, TqDbSampleLine* sampleLine,
                        TqDbSectionView* view) const;

    // The base's fields, the version (1), type, section, station data name,
    // dimension type and value, and the minor items each filed whole. A
    // newer version answers 301; the read stops at the first minor item that
    // fails (deleted) with its status.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    void deleteMinors();
    void generatePointLabels(ZcGiWorldDraw* draw) const;
    void generateSegmentLabels(ZcGiWorldDraw* draw) const;
    void generateOffsetLabels(ZcGiWorldDraw* draw) const;
    // Labels each offset inside the view where the section has an elevation.
    void drawOffsetLabels(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                          const std::vector<double>& offsets) const;

    GeneratorType m_type = kBreakPoints;
    DimensionType m_dimensionType = kDimensionAbove;
    double m_dimensionValue = 0.0;
    TqRsCrossSectionGenerator* m_major = nullptr;
    ZcArray<TqRsCrossSectionGenerator*> m_minors;
    ZcDbObjectId m_sectionId;
    CString m_stationDataName;
    std::unordered_map<unsigned int, TqRsLabel> m_overrideLabels{1000};
};
