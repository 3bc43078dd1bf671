/*
 * Groups the vocabulary declared in tqnttexts.h into constant arrays and answers two questions
 * about them: which names a kind of label or a table offers, and whether a given name is one a
 * label can resolve. labelFeatures picks the array of one group, and isLabelFeature walks the
 * groups through that same function before it tries the names reached only by typing. The two
 * table lists stand apart and take no part in that test. All of it is constant data with static
 * lifetime, so the spans handed out stay valid for the whole run and the calls need no order.
 */
#include "tqnetworkobjects/tqnttexts.h"

#include <cwchar>
#include <iterator>

namespace TqNt {

namespace {

// The arrays of the separate kinds do not repeat these seven names, so a caller that wants
// everything a kind offers has to ask for this group as well.
constexpr const wchar_t* kTextsGeneral[] = {
    kFeatureNetType,     kFeatureNetName,   kFeatureNetDescription, kFeatureNetLength2d,
    kFeatureNetLength3d, kFeatureNetStatus, kFeatureNetKind};
// The entries follow the order of the definitions in the header, which is the order promised to
// callers. A new name therefore goes to the same position in both places.
constexpr const wchar_t* kTextsVertex[] = {
    kFeatureVertexNumber,      kFeatureVertexUserNumber, kFeatureVertexPrefix,
    kFeatureVertexType,        kFeatureVertexTurnAngle,  kFeatureVertexTurnSide,
    kFeatureVertexConnections, kFeatureVertexStation,    kFeatureVertexInlet,
    kFeatureVertexOutlet,      kFeatureVertexInletJoint, kFeatureVertexOutletJoint,
    kFeatureVertexWellBottom,  kFeatureVertexFromStart,  kFeatureVertexFromPrevious,
    kFeatureVertexBlack,       kFeatureVertexRed};
// A segment label also offers the pipe and channel names, so they stand in this array.
// kFeaturePipeInsulation is defined beside them but is held in kTextsResolvedOnly, and the
// kLocationSegment names are anchor points, not values.
constexpr const wchar_t* kTextsSegment[] = {kFeatureSegmentLength2d,
                                            kFeatureSegmentLength3d,
                                            kFeatureSegmentStartElevation,
                                            kFeatureSegmentEndElevation,
                                            kFeatureSegmentGrade,
                                            kFeaturePipeType,
                                            kFeaturePipeInnerDiameter,
                                            kFeaturePipeOuterDiameter,
                                            kFeaturePipeNominalDiameter,
                                            kFeaturePipeWall,
                                            kFeaturePipeStandard,
                                            kFeaturePipeDesignation,
                                            kFeaturePipeTag1,
                                            kFeaturePipeTag2,
                                            kFeaturePipeTag3,
                                            kFeatureChannelWidth,
                                            kFeatureChannelHeight,
                                            kFeatureChannelWall};
constexpr const wchar_t* kTextsPointOn[] = {
    kFeaturePointStation, kFeaturePointElevation, kFeaturePointTop,
    kFeaturePointCrown,   kFeaturePointAxis,      kFeaturePointTray,
    kFeaturePointBottom,  kFeaturePointBlack,     kFeaturePointRed};
constexpr const wchar_t* kTextsCase[] = {
    kFeatureCaseLength2d,      kFeatureCaseLength3d,      kFeatureCasePipeType,
    kFeatureCaseInnerDiameter, kFeatureCaseOuterDiameter, kFeatureCaseNominalDiameter,
    kFeatureCaseWall,          kFeatureCaseStandard,      kFeatureCaseDesignation,
    kFeatureCaseTag1,          kFeatureCaseTag2,          kFeatureCaseTag3};
// The two message entries are feature names. The verdict words kVerdictOk and kVerdictViolation
// are not, so they are absent here and isLabelFeature answers false for them.
constexpr const wchar_t* kTextsIntersection[] = {
    kFeatureCrossingClearance, kFeatureCrossingDifference,
    kFeatureCrossingMessageOk, kFeatureCrossingMessageViolation,
    kFeatureUpperType,         kFeatureUpperName,
    kFeatureUpperTop,          kFeatureUpperBottom,
    kFeatureLowerType,         kFeatureLowerName,
    kFeatureLowerTop,          kFeatureLowerBottom};
// Reached by typing the name only.
constexpr const wchar_t* kTextsResolvedOnly[] = {kFeatureNetParam, kFeaturePipeInsulation,
                                                 kFeatureUpperParam, kFeatureLowerParam};

// Column features only: kTableAllNetTypes and the two kTableStyle names are defined in the same
// part of the header but name a filter and styles, so they stay out.
constexpr const wchar_t* kTextsElementTable[] = {kTableRowNumber,
                                                 kTableNetType,
                                                 kTableNetName,
                                                 kTableNetClass,
                                                 kTableNetDrawing,
                                                 kTableNetId,
                                                 kTableNetLength,
                                                 kTableVertexType,
                                                 kTableVertexFromStart,
                                                 kTableVertexNumber,
                                                 kTableVertexId,
                                                 kTableVertexX,
                                                 kTableVertexY,
                                                 kTableVertexZ,
                                                 kTableVertexPipeBottom,
                                                 kTableVertexBottom,
                                                 kTableVertexRed,
                                                 kTableVertexBlack,
                                                 kTableWellDiameter,
                                                 kTableChamberLength,
                                                 kTableChamberWidth,
                                                 kTableSegmentId,
                                                 kTableSegmentStartId,
                                                 kTableSegmentEndId,
                                                 kTableSegmentLength,
                                                 kTableSegmentGrade,
                                                 kTableSegmentStartElevation,
                                                 kTableSegmentEndElevation,
                                                 kTableSegmentCount,
                                                 kTablePipeGrade,
                                                 kTablePipeName,
                                                 kTablePipeStandard,
                                                 kTablePipeDiameter,
                                                 kTablePipeWall,
                                                 kTablePipeNominalDiameter,
                                                 kTablePipeLaying,
                                                 kTableInsulation,
                                                 kTableInsulationName,
                                                 kTableInsulationType,
                                                 kTableInsulationStandard,
                                                 kTableBaseName,
                                                 kTableBaseType,
                                                 kTableBaseSize};
constexpr const wchar_t* kTextsWellTable[] = {
    kWellNumber,       kWellConcreteTray, kWellBottomSlab, kWellSlabCount,   kWellChamberElement,
    kWellChamberCount, kWellCoverElement, kWellCoverCount, kWellNeckElement, kWellNeckCount,
    kWellBrickCourses, kWellPieces,       kWellConcrete,   kWellVolume,      kWellHatchType,
    kWellHatchCount,   kWellVertexType};

// Compares contents, not addresses, because a name that comes from a drawing is a different
// pointer from the literal here. wcscmp needs two non-null, terminated strings: the entries are
// literals, and isLabelFeature turns a null name away before it calls this.
bool textsContain(std::span<const wchar_t* const> texts, const wchar_t* name) {
    for (const wchar_t* text : texts)
        if (std::wcscmp(text, name) == 0) return true;
    return false;
}

}  // namespace

// Returns the names of that one group; the general names are not merged into the answer for the
// other groups.
std::span<const wchar_t* const> labelFeatures(LabelFeatureGroup group) {
    switch (group) {
        case kLabelFeaturesGeneral:
            return kTextsGeneral;
        case kLabelFeaturesVertex:
            return kTextsVertex;
        case kLabelFeaturesSegment:
            return kTextsSegment;
        case kLabelFeaturesPointOn:
            return kTextsPointOn;
        case kLabelFeaturesCase:
            return kTextsCase;
        case kLabelFeaturesIntersection:
            return kTextsIntersection;
    }
    // An int cast to the enum can hold a value that matches no case, for example 6; the caller
    // then gets an empty span to loop over, not an error.
    return {};
}

bool isLabelFeature(const wchar_t* name) {
    if (!name) return false;
    // Relies on the enumerators being consecutive from 0 to 5. A group added after
    // kLabelFeaturesIntersection is searched only once this upper bound is moved and labelFeatures
    // has a case for it.
    for (int group = kLabelFeaturesGeneral; group <= kLabelFeaturesIntersection; ++group)
        if (textsContain(labelFeatures(static_cast<LabelFeatureGroup>(group)), name)) return true;
    // The last resort for names no group lists: "Сеть.Парам" fails in all six groups and is found
    // here, while "Участок - Начало" is in no array at all and gives false.
    return textsContain(kTextsResolvedOnly, name);
}

std::span<const wchar_t* const> elementTableFeatures() {
    return kTextsElementTable;
}

std::span<const wchar_t* const> wellTableFeatures() {
    return kTextsWellTable;
}

}  // namespace TqNt
