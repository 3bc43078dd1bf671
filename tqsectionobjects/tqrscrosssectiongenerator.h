#pragma once
// One entry of a cross section's label set: the labels of one kind on a
// cross section in a section view (offsets at a step, the section's break
// points, the straights between them). A major-offsets generator owns the
// generators of its minor offsets. This is its data, its copies and its
// filing; what it draws belongs with the label machinery of section views.
#include <cstdint>

#include "tqstyles/tqrslabelgenerator.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDwgFiler;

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
    ZcDbObjectId sectionId() const;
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

    // The base's fields, the version (1), type, section, station data name,
    // dimension type and value, and the minor items each filed whole. A
    // newer version answers 301; the read stops at the first minor item that
    // fails (deleted) with its status.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    void deleteMinors();

    GeneratorType m_type = kBreakPoints;
    DimensionType m_dimensionType = kDimensionAbove;
    double m_dimensionValue = 0.0;
    TqRsCrossSectionGenerator* m_major = nullptr;
    ZcArray<TqRsCrossSectionGenerator*> m_minors;
    ZcDbObjectId m_sectionId;
    CString m_stationDataName;
};
