#pragma once
// What alignment labels show: the feature table of each of the seven label
// kinds (keys, value kinds and anchor locations) and the drawing context the
// feature callbacks read, with the values computed from it. The label set's
// records and the label entity fill a context each and answer through the
// same rules.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbAlignment;
class TqDbStyleEntity;
class TqRsPlanEntity;
class TqRsPlanEntityCurve;
class TqRsPlanEntitySpiral;
class TqStFeatureData;
class TqStValue;

namespace tqag {

// What the callbacks of one label read while it is drawn. `alignment` null
// means no label is being drawn: every callback then answers 0.
struct LabelDrawContext {
    TqDbAlignment* alignment = nullptr;
    const void* label = nullptr;
    TqDbAlignment* otherAlignment = nullptr;
    TqDbStyleEntity* profile1 = nullptr;
    TqDbStyleEntity* profile2 = nullptr;
    TqRsPlanEntity* element = nullptr;
    // The table the style was connected with last: the keys answered.
    TqAg::StyleType kind = TqAg::kStyleUnknown;
    CString labelName;
    CString labelDescription;
    // Element labels: the parameter on the element; label set records: the
    // record's turn of its direction.
    double elementParam = 0.0;
    double labelRotation = 0.0;
    double station = -1e20;
    double offset = -1e20;
    ZcGePoint2d point{-1e20, -1e20};
    double otherStation = -1e20;
    double otherOffset = -1e20;
    ZcGePoint2d otherPoint{-1e20, -1e20};
    int piNumber = 0;
    ZcGePoint2d piPoint{0.0, 0.0};
    double piStation = -1e20;
    double piAzimuthIn = -1e20;
    double piAzimuthOut = -1e20;
    double piTurnAngle = -1e20;
    int piTurnsLeft = 0;
    double piRadius = -1e20;
    double piLength = -1e20;
    double piCurvature = -1e20;
    double piTangent = -1e20;
    double piTangentIn = -1e20;
    double piTangentOut = -1e20;
    double piChord = -1e20;
    double piDomer = -1e20;
    double piBisector = -1e20;
    double piShift = -1e20;
    ZcArray<double> piRadii;
    TqRsPlanEntitySpiral* piSpiral1 = nullptr;
    TqRsPlanEntityCurve* piCurve = nullptr;
    TqRsPlanEntitySpiral* piSpiral2 = nullptr;
    // The alignment "ВУ - Пикет" of a PI is formatted on.
    TqDbAlignment* piAlignment = nullptr;
    CString piDescription;
    // Label entity only: whether `otherAlignment` was opened for the label
    // and is closed after it.
    int closeOtherAlignment = 1;

    // Every field to its initial value (the texts and radii emptied).
    void reset();
    // The per-label values (points, stations, PI data) to no value; the
    // alignment, the label and the opened objects stay.
    void clearValues();
    // The PI measures, the group's elements and the radii to no value.
    void clearPIMeasures();
};

// The two module-level contexts: the label set's records and the label
// entity's. Reset when the module loads, released when it unloads.
LabelDrawContext& labelSetDrawContext();
LabelDrawContext& labelEntityDrawContext();
void resetLabelDrawContexts();
void releaseLabelDrawContexts();

// One feature of a table: its key (the caption) and the value-kind code.
struct LabelFeature {
    CString key;
    int valueKind = 0;
};
// One anchor location of a table.
struct LabelLocation {
    unsigned int number;
    const wchar_t* caption;
};

// The table of a label kind (34, 38 to 43); empty for any other kind.
ZcArray<LabelFeature> labelFeatureTable(TqAg::StyleType kind);
ZcArray<LabelLocation> labelLocationTable(TqAg::StyleType kind);
// Appends the kind's values (each with 1, 0, 0) and, with `withLocations`,
// its locations with the insertion switch.
void appendLabelFeatures(TqStFeatureData& data, TqAg::StyleType kind, bool withLocations,
                         bool insertion);

// The PI data of PI `index` of `records`, the PIs of `piAlignment`. A curve
// label leaves out the shift and computes length, tangent, chord, domer and
// bisector only with a radius; tangents in and out and the radii are not
// computed for it.
void computePIData(LabelDrawContext& context, TqDbAlignment* piAlignment,
                   const ZcArray<TqRsAlignmentPlan::PIInfo>& records, int index, bool curveLabel);
// The PI data of the first PI whose element range holds the plan index of
// the context's element (a curve); no PI values when none holds it.
void computeCurveLabelPIData(LabelDrawContext& context);

// The value of a key for the context's table: 0 without an alignment or
// when the value is absent; 1 with the value; 1 with the variant unchanged
// for a key the table does not answer.
int labelFeatureValue(const LabelDrawContext& context, const CString& key, COleVariant& value,
                      const TqStValue* format);
// The per-element answers (the element of a label of that kind on the
// alignment): 1 with an empty value for an element of another kind.
int tangentFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                        COleVariant& value, const TqStValue* format);
int curveFeatureValue(const LabelDrawContext& context, TqRsPlanEntity* element,
                      TqDbAlignment* alignment, const CString& key, COleVariant& value,
                      const TqStValue* format);
int spiralFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                       COleVariant& value, const TqStValue* format);
int breakFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                      COleVariant& value, const TqStValue* format);

// Whether a point is the no point (-1e20, -1e20).
bool isNoLabelPoint(const ZcGePoint2d& point);

}  // namespace tqag
