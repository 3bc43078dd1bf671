#pragma once
// TqRsProfileGenerator: one rule of a profile's label set: which kind of
// profile feature it labels (stations, PVIs, tangents, curves, geometry
// points, station data, work elevations, the profile's ends), with which
// label style, over which station range, and the settings its kind needs.
// A generator of major stations owns the generators of its minor stations;
// a minor generator links back to its major one. The labels themselves are
// made by the label drawing, which reads the generator's drawing context.
#include <cstdint>
#include <span>
#include <unordered_map>

#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelgenerator.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbProfile;
class TqDbProfileView;
class TqRsLabelEntity;
class TqRsProfileLabel;
class TqRsProfilePVI;
class TqRsProfileStationDataValue;
class TqStFeatureData;
class TqStValue;
class ZcGeVector2d;
class ZcGiWorldDraw;

class TqRsProfileGenerator : public TqRsLabelGenerator {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    // Files store the numbers.
    enum GeneratorType : std::uint8_t {
        kStationMajor = 0,
        kStationMinor = 1,
        kPVI = 2,
        kTangent = 3,
        kCurveCrest = 4,
        kCurveSag = 5,
        kHGP = 6,
        kVGPPositive = 7,
        kVGPNegative = 8,
        kStationData = 9,
        kWorkElevation = 10,
        kStartEnd = 11,
    };
    static constexpr int kGeneratorTypeCount = 12;

    // How the dimension locations of a label are placed.
    enum DimensionType : std::uint8_t {
        kDimensionOffsetUp = 0,
        kDimensionFixedElevation = 1,
        kDimensionOffsetDown = 2,
    };

    // What the label drawing's feature callbacks read about the label being
    // made; cleared outside a generation.
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        TqDbProfile* profile = nullptr;
        TqRsProfileGenerator* generator = nullptr;
        std::int32_t pviIndex = -1;
        double station = 0.0;
        const TqDbProfile* otherProfile = nullptr;
        TqRsProfileStationDataValue* stationDataValue = nullptr;
        CString alignmentName;
    };
    static LayoutData layout_data;
    // Every field of layout_data back to its cleared value.
    static void clearLayout();

    // The name of a kind; empty for a number outside 0..11.
    static CString generatorName(int type);

    // ---- What the labels of each kind offer their label layouts.
    enum LabelKind : int {
        kLabelStation = 0,
        kLabelPVI = 1,
        kLabelTangent = 2,
        kLabelCurve = 3,
        kLabelHGP = 4,
        kLabelVGP = 5,
        kLabelStationData = 6,
    };
    // A feature value's name and its value type (0 integer ... 11 station).
    struct FeatureValueName {
        CString name;
        int valueType;
    };
    // An anchor location's caption and the code the location callback answers.
    struct FeatureLocationName {
        CString name;
        int code;
    };
    // In the order they are offered.
    static std::span<const FeatureValueName> featureValueNames(LabelKind kind);
    static std::span<const FeatureLocationName> featureLocationNames(LabelKind kind);
    // Names the value callbacks of the kind answer without offering them.
    static std::span<const FeatureValueName> answeredValueNames(LabelKind kind);
    // The text of the curve type value (0 none ... 3 asymmetric); empty
    // for other types.
    static CString curveTypeName(int curveType);
    // The display text of an unset station-data value.
    static const CString& unsetDataText();

    explicit TqRsProfileGenerator(ZcDbObject* owner = nullptr);
    // The settings and copies of the minors; no owner and no major link.
    TqRsProfileGenerator(const TqRsProfileGenerator& other);
    // The settings and copies of the minors; the target keeps its owner, its
    // major link and its moved labels.
    TqRsProfileGenerator& operator=(const TqRsProfileGenerator& other);
    ~TqRsProfileGenerator() override;

    // The owner of this generator and of its minors.
    void setOwnerDbObject(ZcDbObject* owner) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    CString generatorName() const;
    DimensionType dimensionType() const;
    void setDimensionType(DimensionType type);
    double dimensionValue() const;
    void setDimensionValue(double value);
    double reservedValue() const;
    void setReservedValue(double value);
    // The id as stored.
    ZcDbObjectId profileId() const;
    // The stored id when it opens as a profile, else the null id.
    ZcDbObjectId profile() const;
    void setProfile(const ZcDbObjectId& id);
    CString stationDataName() const;
    void setStationDataName(const CString& name);

    bool workPointStart() const;
    void setWorkPointStart(bool on);
    bool workPointEnd() const;
    void setWorkPointEnd(bool on);
    bool workPointKilometre() const;
    void setWorkPointKilometre(bool on);
    bool workPointStationMajor() const;
    void setWorkPointStationMajor(bool on);
    bool workPointStationMinor() const;
    void setWorkPointStationMinor(bool on);
    bool workPointPVIProfile1() const;
    void setWorkPointPVIProfile1(bool on);
    bool workPointPVIProfile2() const;
    void setWorkPointPVIProfile2(bool on);
    bool workPointVGProfile1() const;
    void setWorkPointVGProfile1(bool on);
    bool workPointVGProfile2() const;
    void setWorkPointVGProfile2(bool on);
    bool workPointStationData() const;
    void setWorkPointStationData(bool on);
    bool workPointIntersect() const;
    void setWorkPointIntersect(bool on);
    bool workPointExtremumProfile1() const;
    void setWorkPointExtremumProfile1(bool on);
    bool workPointExtremumProfile2() const;
    void setWorkPointExtremumProfile2(bool on);
    bool useWorkElevationStyles() const;
    void setUseWorkElevationStyles(bool on);
    ZcDbObjectId stylePositive() const;
    void setStylePositive(const ZcDbObjectId& id);
    ZcDbObjectId styleNegative() const;
    void setStyleNegative(const ZcDbObjectId& id);
    ZcDbObjectId styleZero() const;
    void setStyleZero(const ZcDbObjectId& id);
    bool showPVILabelInCurve() const;
    void setShowPVILabelInCurve(bool on);

    // ---- Label styles: the values and anchor locations of the generator's
    // kind put into a style's feature data with the callbacks below (kinds
    // from 12 on nothing).
    void connectToLabelStyle(TqDbLabelStyle* style) const;
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    // Each empties the feature data first and installs the kind's value
    // callback with the shared location and direction callbacks; appending
    // tangent and curve values adds only the values and the storage.
    static void connectToLabelStyleDataStation(TqStFeatureData& data);
    static void connectToLabelStyleDataPVI(TqStFeatureData& data);
    static void connectToLabelStyleDataTangent(TqStFeatureData& data, bool append);
    static void connectToLabelStyleDataCurve(TqStFeatureData& data, bool append);
    static void connectToLabelStyleDataHGP(TqStFeatureData& data);
    static void connectToLabelStyleDataVGP(TqStFeatureData& data);
    // The station-data features with their callbacks; given a style while a
    // view is drawn, the style's layout also takes the view's scales.
    static void connectToLabelStyleDataStationData(TqStFeatureData& data, TqDbLabelStyle* style);

    // ---- Feature callbacks, reading layout_data. A value callback answers
    // 0 without a value, and 1 with the variant untouched for a name it does
    // not know. The location callback answers 1 when the drawing point it
    // sets lies in the view's drawing bound.
    static int layout_FeatureGetLocation(unsigned number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);
    static int layout_FeatureGetValueStation(const CString& name, COleVariant& value,
                                             const TqStValue* format);
    static int layout_FeatureGetValuePVI(const CString& name, COleVariant& value,
                                         const TqStValue* format);
    static int layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                             const TqStValue* format);
    static int layout_FeatureGetValueCurve(const CString& name, COleVariant& value,
                                           const TqStValue* format);
    static int layout_FeatureGetValueHGP(const CString& name, COleVariant& value,
                                         const TqStValue* format);
    static int layout_FeatureGetValueVGP(const CString& name, COleVariant& value,
                                         const TqStValue* format);
    static int layout_FeatureGetValueStationData(const CString& name, COleVariant& value,
                                                 const TqStValue* format);
    // The cell of the current station-data row in the column of the caption
    // when the column is of the type; 0 otherwise.
    static int layout_FeatureGetStationData(const CString& caption, TqSt::ValueType type,
                                            COleVariant& value);
    // For station-data labels only: 1, and true, when the view runs right to
    // left and negates offsets; else 0 (false for station data).
    static int layout_FeatureGetIsGraphReversed(bool& reversed);
    // The tangent ending at the PVI and the PVI's curve; no value without a
    // PVI.
    static int layout_FeatureGetValueTangent(TqRsProfilePVI* pvi, const CString& name,
                                             COleVariant& value, const TqStValue* format);
    static int layout_FeatureGetValueCurve(TqRsProfilePVI* pvi, const CString& name,
                                           COleVariant& value, const TqStValue* format);

    // Draws this generator's labels of the profile in the view: nothing when
    // the generator is hidden; a style that does not open, or is hidden,
    // draws nothing. layout_data holds the labelled place while each label
    // draws and is cleared afterwards.
    void generateLabels(ZcGiWorldDraw* draw, TqDbProfile* profile, TqDbProfileView* view) const;

    // ---- The major-station generator this minor one belongs to (not owned).
    TqRsProfileGenerator* majorGenerator() const { return m_majorGenerator; }
    void setMajorGenerator(TqRsProfileGenerator* major) { m_majorGenerator = major; }

    // ---- Minor generators, owned.
    int minorCount() const;
    // Takes `minor`: it gets this generator's owner and links to it.
    void minorAppend(TqRsProfileGenerator* minor);
    TqRsProfileGenerator* minorAt(int index) const;
    // Deletes the minor at `index`; an index outside the list does nothing.
    void minorRemoveAt(int index);

    // ---- Labels the user moved by their grips, by the number of the PVI
    // they label; kept in memory only (neither filed nor copied).
    void setOverrideLabel(unsigned number, const TqRsProfileLabel& label);
    // The label kept under the number, or null.
    const TqRsLabel* overrideLabel(unsigned number) const;
    int overrideLabelCount() const;
    // Forgets every moved label.
    void removeAll();
    void cleanUp();
    // Where the label of the PVI `number` sits in the view's drawing: the
    // PVI (PVI labels) or the middle of the tangent before it (tangent
    // labels), moved by a kept label; the origin for other kinds and
    // unknown numbers. The double is not used.
    ZcGePoint3d gripPoint(int number, double, const TqDbProfile* profile,
                          const TqDbProfileView* view) const;
    // Keeps the label of the PVI `number` moved by `offset`: a pinned label
    // stores its absolute place (the base point plus the offset).
    bool moveGripPoint(int number, double, const ZcGeVector2d& offset, const TqDbProfile* profile,
                       const TqDbProfileView* view);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A newer version answers eMakeMeProxy; a count of minors that is
    // negative or beyond the data fails, and the read stops at a minor that
    // fails.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    // The plain fields, copied and filed together.
    struct Fields {
        std::uint8_t generatorType = kPVI;
        std::uint8_t dimensionType = kDimensionOffsetUp;
        double dimensionValue = 0.0;
        double reservedValue = 100.0;
        ZcDbObjectId profile;
        CString stationDataName;
        bool workPointStart = true;
        bool workPointEnd = true;
        bool workPointKilometre = true;
        bool workPointStationMajor = true;
        bool workPointStationMinor = true;
        bool workPointPVIProfile1 = true;
        bool workPointPVIProfile2 = true;
        bool workPointVGProfile1 = true;
        bool workPointVGProfile2 = true;
        bool workPointStationData = true;
        bool workPointIntersect = true;
        bool workPointExtremumProfile1 = true;
        bool workPointExtremumProfile2 = true;
        bool useWorkElevationStyles = false;
        ZcDbObjectId stylePositive;
        ZcDbObjectId styleNegative;
        ZcDbObjectId styleZero;
        bool showPVILabelInCurve = false;
    };

    void removeMinors();
    // A position the start and end filter lets through.
    bool drawPasses(double station) const;
    // The labels of each kind; the start and end take no view.
    void generateLabelStation(ZcGiWorldDraw* draw, TqDbProfile* profile,
                              TqDbProfileView* view) const;
    void generateLabelPVI(ZcGiWorldDraw* draw, TqDbProfile* profile, TqDbProfileView* view) const;
    void generateLabelTangent(ZcGiWorldDraw* draw, TqDbProfile* profile,
                              TqDbProfileView* view) const;
    void generateLabelCurve(ZcGiWorldDraw* draw, TqDbProfile* profile, TqDbProfileView* view) const;
    void generateLabelHGP(ZcGiWorldDraw* draw, TqDbProfile* profile, TqDbProfileView* view) const;
    void generateLabelVGP(ZcGiWorldDraw* draw, TqDbProfile* profile, TqDbProfileView* view) const;
    void generateLabelWorkElevation(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                    TqDbProfileView* view) const;
    void generateLabelStartEnd(ZcGiWorldDraw* draw, TqDbProfile* profile) const;
    void generateLabelStationData(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                  TqDbProfileView* view) const;
    // The drawing point the label of the PVI `number` is placed from.
    ZcGePoint2d gripBasePoint(int number, const TqDbProfile* profile,
                              const TqDbProfileView* view) const;

    std::unordered_map<std::uint32_t, TqRsLabel> m_overrideLabels{1000};
    Fields m_fields;
    TqRsProfileGenerator* m_majorGenerator = nullptr;
    ZcArray<TqRsProfileGenerator*> m_minors;
};
