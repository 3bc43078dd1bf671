#pragma once
// The plan band of a profile sheet, its labels kept inside the sheet. The
// band writes every element's label where its layout puts it, centred over
// the element's part in the view; on a sheet of a longer road, or at a
// road's end, a label near the sheet's side would cross it. The sheet
// moves such a label inside, along the band, or leaves it to the next
// sheet where that shows more of its element, or leaves it out where,
// moved, it would stand over another label's texts.
#include <string>
#include <utility>
#include <vector>

#include "headless/recordedprimitive.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;
class TqDbProfileView;
class TqRsProfileViewBand;

namespace dozuv::road {

// Where a sheet's plan band (of the style `plan`) stops, and the bands laid
// over it that draw the elements at the sheet's sides: one with the
// diagram alone, and one per element with its label moved. None (a null
// style) where its labels all stand inside. The bands are the caller's
// until the view takes them.
struct SheetPlanLabels {
    ZcDbObjectId plan;
    double from = 0.0, to = 0.0;
    std::vector<TqRsProfileViewBand*> over;

    SheetPlanLabels() = default;
    SheetPlanLabels(SheetPlanLabels&& other) noexcept
        : plan(other.plan), from(other.from), to(other.to), over(std::move(other.over)) {
        other.over.clear();
    }
    SheetPlanLabels(const SheetPlanLabels&) = delete;
    SheetPlanLabels& operator=(const SheetPlanLabels&) = delete;
    SheetPlanLabels& operator=(SheetPlanLabels&&) = delete;
    ~SheetPlanLabels();
};

// The plan band's labels of the sheet's view as `drawn` (what the view
// draws, recorded once for the sheet's layout) shows them: where one
// crosses the view's side, the plan band stops before the elements at that
// side and bands over it draw them, their styles (copies of the plan
// band's) made in the drawing. The view (open) is read, not changed.
SheetPlanLabels sheetPlanLabelsInside(ZcDbDatabase* db, TqDbProfileView& view,
                                      const std::vector<tqheadless::RecordedPrimitive>& drawn,
                                      const ZcDbObjectId& planStyle);

// Whether a plan band style of that name is a copy of the sheet's plan band
// that bands laid over it take: made for each label and shift a sheet
// needs, so that a changed road's sheets need others.
bool sheetPlanCopy(const std::wstring& name);

// Gives the view (open for write) the plan band's stretch and the bands
// over it; a view whose labels all stand inside is left as it is.
void sheetPlanLabelsApply(TqDbProfileView& view, SheetPlanLabels& labels);

}  // namespace dozuv::road
