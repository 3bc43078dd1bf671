#pragma once
// The captions of the features that alignment labels and statements show.
// A caption is at once the name a person picks in a style editor and the
// key by which a field of a stored label or table style names its value, so
// captions are compared letter for letter and kept exactly as drawings have
// always stored them, odd spellings included ("Растояние до точки начала",
// "Клотоида 1 - Начала - Радиус").
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

namespace TqAg {

// The sixteen groups the captions are declared in, numbered from 1: alignment
// and station, profiles at the station, profile segments, label point, other
// alignment, profile grade point, point of intersection, its first spiral,
// its circular curve, its second spiral, PI description, station equation,
// tangent, curve, spiral, break.
inline constexpr int kFeatureGroupCount = 16;
struct FeatureGroup {
    const CString* captions;
    int count;
};
// An empty group (no captions) for a number outside 1 to 16.
FeatureGroup featureGroup(int group);

// The label kinds whose feature lists the module builds from the groups.
enum FeatureListKind : int {
    kFeaturesStation = 0,
    kFeaturesPI,
    kFeaturesGeneratorPI,  // PI labels made by the label generator
    kFeaturesStationEquation,
    kFeaturesProfileVGP,
    kFeaturesProfilePVI,
    kFeaturesStationOffset,
    kFeaturesPointOn,
    kFeaturesTangent,
    kFeaturesCurve,
    kFeaturesSpiral,
    kFeaturesBreak,
};
inline constexpr int kFeatureListKindCount = 12;

// The captions of a label kind's feature list, in the order the list offers
// them; empty for a number outside the kinds.
ZcArray<CString> featureCaptions(int kind);
// Whether the value lookup of the kind answers the name: a caption of its
// list or one of the further names it accepts without offering them
// ("Полная длина" of tangents and curves …). Exact comparison.
bool isFeatureName(int kind, const CString& name);

// The module's four statements, in the order of their style-tree nodes.
enum StatementKind : int {
    kStatementAlongPoint = 0,  // objects along the alignment
    kStatementEntity,          // setting-out
    kStatementPI,              // points of intersection
    kStatementSegment,         // plan elements
};
inline constexpr int kStatementKindCount = 4;

// A statement's feature captions in the order of its feature list, and the
// columns its default style shows; empty outside the kinds.
ZcArray<CString> statementCaptions(int kind);
ZcArray<CString> statementDefaultColumns(int kind);

}  // namespace TqAg
