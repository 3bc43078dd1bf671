#pragma once
// What alignment labels show: the feature table of each of the seven label
// kinds (keys, value kinds and anchor locations) and the drawing context the
// feature callbacks read, with the values computed from it. The label set's
// records and the label entity fill a context each and answer through the
// same rules.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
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

// The drawing context of the label set's records and of the label entity
// (one record each, `TqDbAlignmentLabelSet::layout_data` and
// `TqDbAlignmentLabel::layout_data`), and of the generator's PI labels.
using LabelDrawContext = TqDbAlignmentLabelSet::LayoutData;

// Reset when the module loads, released when it unloads.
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
