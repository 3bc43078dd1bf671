#pragma once
// One entry of an alignment's label set: the labels of one kind along the
// alignment (start and end, major stations with their minor stations,
// geometry points, points of intersection, station equations, and points of
// the alignment's profiles). A major-station generator owns the generators
// of its minor stations. This is its data, its filing and its drawing.
#include <cstdint>
#include <initializer_list>
#include <map>

#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelgenerator.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbAlignment;
class TqDbAlignmentLabelSet;
class TqDbLabelStyle;
class TqDbStyleEntity;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqRsAlignmentGenerator : public TqRsLabelGenerator {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    // Geometry-point and PVI style cases, one per pair of kinds.
    static constexpr int kStyleCaseCount = 9;

    enum GeneratorType : std::uint8_t {
        kStartEnd = 0,
        kStationMajor = 1,
        kStationMinor = 2,
        kHGP = 3,
        kPI = 4,
        kEquation = 5,
        kProfileVGP = 6,
        kProfilePVI = 7,
        kProfileExtremum = 8,
    };

    explicit TqRsAlignmentGenerator(ZcDbObject* owner = nullptr);
    TqRsAlignmentGenerator(const TqRsAlignmentGenerator& other);
    // The fields and copies of the minor generators; not the override table
    // nor the owning label set.
    TqRsAlignmentGenerator& operator=(const TqRsAlignmentGenerator& other);
    ~TqRsAlignmentGenerator() override;

    // This generator and its minor generators.
    void setOwnerDbObject(ZcDbObject* owner) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    // The display name of the kind; empty for an unknown kind.
    CString generatorName() const;

    // What the feature callbacks read about the label being drawn; cleared
    // after every generation (and when the module loads and unloads).
    struct LayoutData {
        TqDbAlignment* alignment = nullptr;
        TqDbStyleEntity* profile1 = nullptr;
        TqDbStyleEntity* profile2 = nullptr;
        const TqRsAlignmentGenerator* generator = nullptr;
        double station = 0.0;
        double direction = 0.0;
        std::int32_t kilometreNumber = 0;
        std::int32_t equationStartNumber = -1;
        double equationStartStation = 0.0;
        std::int32_t equationEndNumber = -1;
        double equationEndStation = 0.0;
        std::int32_t piNumber = 0;
        ZcGePoint2d piPoint{0.0, 0.0};
        double piStation = 0.0;
        // The PVI being labelled; -1e20 where it has no value (no curve,
        // or no major station on one side).
        double pviElevation = -1e20;
        double pviGradeIn = -1e20;
        double pviGradeOut = -1e20;
        double pviGradeDifference = -1e20;
        double pviLengthIn = -1e20;
        double pviLengthOut = -1e20;
        double pviDistancePrevious = -1e20;
        double pviDistanceNext = -1e20;
        double pviCurveElevation = -1e20;
        double pviCurveRadius = -1e20;
        double pviCurveLength = -1e20;
        double pviCurveAngle = -1e20;
        double pviCurvature = -1e20;
        double pviTangent = -1e20;
        double pviChord = -1e20;
        double pviMiddleOrdinate = -1e20;
        double pviExternal = -1e20;
        void clear() { *this = LayoutData(); }
    };
    static LayoutData layout_data;
    // The marker every generated label is drawn with.
    static constexpr std::int64_t kLabelMarker = -2147483648LL;

    // Draws this generator's labels of the alignment when the generator is
    // on: start and end, major stations with the minor stations of its
    // minor generators, geometry points, PIs and station equations. A label
    // style that does not open leaves its labels out and is reported once.
    void generateLabels(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    // Prepares the style's features for this generator's kind.
    void connectToLabelStyle(TqDbLabelStyle* style) const;
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    static void connectToLabelStyleDataStation(TqStFeatureData& data);
    static void connectToLabelStyleDataHGP(TqStFeatureData& data);
    static void connectToLabelStyleDataEquation(TqStFeatureData& data);
    static void connectToLabelStyleDataProfileVGP(TqStFeatureData& data);
    static void connectToLabelStyleDataProfilePVI(TqStFeatureData& data);
    static void connectToLabelStyleDataPI(TqStFeatureData& data);
    // Generated labels have no grips of their own.
    ZcGePoint3d gripPoint(int index, double station, const TqDbAlignment* alignment) const;
    bool moveGripPoint(int index, double station, const ZcGeVector2d& offset,
                       const TqDbAlignment* alignment);
    void cleanUp();

    // The feature callbacks: 1 with a result, 0 without.
    static int layout_FeatureGetLocation(unsigned int locationNumber, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);
    // The PI set's values: the PI, its curve group and the profiles there.
    static int layout_FeatureGetValuePI(const CString& name, COleVariant& value,
                                        const TqStValue* format);

    // The stored profile while it still opens as a styled entity.
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);
    bool useAliasProfile1() const;
    void setUseAliasProfile1(bool use);
    bool useAliasProfile2() const;
    void setUseAliasProfile2(bool use);
    CString aliasProfile1() const;
    void setAliasProfile1(const CString& alias);
    CString aliasProfile2() const;
    void setAliasProfile2(const CString& alias);
    // The profile generation uses: through the owning set's aliases when
    // the alias switch is on (null without a set or such an alias).
    ZcDbObjectId profile1Work() const;
    ZcDbObjectId profile2Work() const;

    bool flipDirectionForHGP() const;
    void setFlipDirectionForHGP(bool flip);
    bool useStyleCaseHGP() const;
    void setUseStyleCaseHGP(bool use);
    bool useStyleCasePVI() const;
    void setUseStyleCasePVI(bool use);
    bool useKilometreStyle() const;
    void setUseKilometreStyle(bool use);
    ZcDbObjectId kilometreStyle() const;
    void setKilometreStyle(const ZcDbObjectId& id);
    int kilometreRatio() const;
    void setKilometreRatio(int ratio);
    ZcDbObjectId markerStyleId() const;
    void setMarkerStyleId(const ZcDbObjectId& id);

    // The case lists themselves, for change (write check).
    ZcDbObjectIdArray& styleIdArrayHGP();
    ZcDbObjectIdArray& styleIdArrayPVI();
    ZcDbObjectId styleIdHGPAt(int index) const;
    void setStyleIdHGPAt(int index, const ZcDbObjectId& id);
    ZcDbObjectId styleIdPVIAt(int index) const;
    void setStyleIdPVIAt(int index, const ZcDbObjectId& id);
    // The cases one by one: index 3 × kind before + kind after (tangent,
    // curve, spiral), and 3 × grade in + grade out (horizontal, uphill,
    // downhill).
    ZcDbObjectId styleIdHGPTangentTangent() const { return styleIdHGPAt(0); }
    void setStyleIdHGPTangentTangent(const ZcDbObjectId& id) { setStyleIdHGPAt(0, id); }
    ZcDbObjectId styleIdHGPTangentCurve() const { return styleIdHGPAt(1); }
    void setStyleIdHGPTangentCurve(const ZcDbObjectId& id) { setStyleIdHGPAt(1, id); }
    ZcDbObjectId styleIdHGPTangentSpiral() const { return styleIdHGPAt(2); }
    void setStyleIdHGPTangentSpiral(const ZcDbObjectId& id) { setStyleIdHGPAt(2, id); }
    ZcDbObjectId styleIdHGPCurveTangent() const { return styleIdHGPAt(3); }
    void setStyleIdHGPCurveTangent(const ZcDbObjectId& id) { setStyleIdHGPAt(3, id); }
    ZcDbObjectId styleIdHGPCurveCurve() const { return styleIdHGPAt(4); }
    void setStyleIdHGPCurveCurve(const ZcDbObjectId& id) { setStyleIdHGPAt(4, id); }
    ZcDbObjectId styleIdHGPCurveSpiral() const { return styleIdHGPAt(5); }
    void setStyleIdHGPCurveSpiral(const ZcDbObjectId& id) { setStyleIdHGPAt(5, id); }
    ZcDbObjectId styleIdHGPSpiralTangent() const { return styleIdHGPAt(6); }
    void setStyleIdHGPSpiralTangent(const ZcDbObjectId& id) { setStyleIdHGPAt(6, id); }
    ZcDbObjectId styleIdHGPSpiralCurve() const { return styleIdHGPAt(7); }
    void setStyleIdHGPSpiralCurve(const ZcDbObjectId& id) { setStyleIdHGPAt(7, id); }
    ZcDbObjectId styleIdHGPSpiralSpiral() const { return styleIdHGPAt(8); }
    void setStyleIdHGPSpiralSpiral(const ZcDbObjectId& id) { setStyleIdHGPAt(8, id); }
    ZcDbObjectId styleIdPVIHorizontalHorizontal() const { return styleIdPVIAt(0); }
    void setStyleIdPVIHorizontalHorizontal(const ZcDbObjectId& id) { setStyleIdPVIAt(0, id); }
    ZcDbObjectId styleIdPVIHorizontalUphill() const { return styleIdPVIAt(1); }
    void setStyleIdPVIHorizontalUphill(const ZcDbObjectId& id) { setStyleIdPVIAt(1, id); }
    ZcDbObjectId styleIdPVIHorizontalDownhill() const { return styleIdPVIAt(2); }
    void setStyleIdPVIHorizontalDownhill(const ZcDbObjectId& id) { setStyleIdPVIAt(2, id); }
    ZcDbObjectId styleIdPVIUphillHorizontal() const { return styleIdPVIAt(3); }
    void setStyleIdPVIUphillHorizontal(const ZcDbObjectId& id) { setStyleIdPVIAt(3, id); }
    ZcDbObjectId styleIdPVIUphillUphill() const { return styleIdPVIAt(4); }
    void setStyleIdPVIUphillUphill(const ZcDbObjectId& id) { setStyleIdPVIAt(4, id); }
    ZcDbObjectId styleIdPVIUphillDownhill() const { return styleIdPVIAt(5); }
    void setStyleIdPVIUphillDownhill(const ZcDbObjectId& id) { setStyleIdPVIAt(5, id); }
    ZcDbObjectId styleIdPVIDownhillHorizontal() const { return styleIdPVIAt(6); }
    void setStyleIdPVIDownhillHorizontal(const ZcDbObjectId& id) { setStyleIdPVIAt(6, id); }
    ZcDbObjectId styleIdPVIDownhillUphill() const { return styleIdPVIAt(7); }
    void setStyleIdPVIDownhillUphill(const ZcDbObjectId& id) { setStyleIdPVIAt(7, id); }
    ZcDbObjectId styleIdPVIDownhillDownhill() const { return styleIdPVIAt(8); }
    void setStyleIdPVIDownhillDownhill(const ZcDbObjectId& id) { setStyleIdPVIAt(8, id); }

    int minorCount() const;
    TqRsAlignmentGenerator* minorAt(int index) const;
    // Takes the generator; it shares this generator's owner.
    void minorAppend(TqRsAlignmentGenerator* generator);
    // An index outside the list changes nothing.
    void minorRemoveAt(int index);

    TqDbAlignmentLabelSet* ownerLabelSet() const { return m_ownerLabelSet; }
    void setOwnerLabelSet(TqDbAlignmentLabelSet* set) { m_ownerLabelSet = set; }
    // A major-station generator a minor one is linked to by its set.
    TqRsAlignmentGenerator* majorGenerator() const { return m_major; }
    void setMajorGenerator(TqRsAlignmentGenerator* major) { m_major = major; }

    // Label records kept by number; neither filed nor copied.
    void setOverrideLabel(unsigned int number, const TqRsLabel& label);
    int overrideLabelCount() const { return static_cast<int>(m_overrides.size()); }
    void removeAll();

private:
    void deleteMinors();
    void generateLabelStation(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelHGP(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelEquation(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelPI(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelProfilePVI(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelProfileVGP(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    void generateLabelProfileExtremum(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const;
    // One label and marker through the generator's style at each station of
    // the lists within the generator's range.
    void generateLabelsAtStations(ZcGiWorldDraw* draw, TqDbAlignment* alignment,
                                  std::initializer_list<const ZcArray<double>*> lists) const;

    std::map<unsigned int, TqRsLabel> m_overrides;
    GeneratorType m_type = kStationMajor;
    ZcArray<TqRsAlignmentGenerator*> m_minors;
    ZcDbObjectId m_profile1;
    bool m_useAliasProfile1 = false;
    CString m_aliasProfile1;
    ZcDbObjectId m_profile2;
    bool m_useAliasProfile2 = false;
    CString m_aliasProfile2;
    bool m_useStyleCaseHGP = false;
    ZcDbObjectIdArray m_stylesHGP;
    bool m_useStyleCasePVI = false;
    ZcDbObjectIdArray m_stylesPVI;
    bool m_flipDirectionForHGP = true;
    bool m_useKilometreStyle = false;
    ZcDbObjectId m_kilometreStyle;
    std::int32_t m_kilometreRatio = 10;
    ZcDbObjectId m_markerStyle;
    TqDbAlignmentLabelSet* m_ownerLabelSet = nullptr;
    TqRsAlignmentGenerator* m_major = nullptr;
};
