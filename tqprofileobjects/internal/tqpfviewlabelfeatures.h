#pragma once
// What a profile view label shows, shared by the label entity and the label
// records of older drawings: the names and kinds of its values, and each
// value computed from its points (x station, y elevation) and profiles in
// the view it is drawn in.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbProfileView;
class TqStFeatureData;
class TqStValue;

namespace tqpf {

struct ViewLabelPoints {
    // 81 station-elevation, 82 grade; any other answers nothing.
    int type = 0;
    ZcGePoint2d point;
    ZcGePoint2d start;
    ZcGePoint2d end;
    ZcDbObjectId profile1;
    ZcDbObjectId profile2;
    // Stations through the alignment the module holds for the view being
    // drawn (the records'), else through the view's alignment opened anew,
    // the number 0 when it does not open (the entity's).
    bool heldAlignment = false;
};

bool isViewLabelStationElevation(int type);
bool isViewLabelGrade(int type);
// The values of the kind (81 or 82), each a default value of its kind,
// appended in their order for the editor.
void appendViewLabelValues(TqStFeatureData& data, int kind);
// 1 with a value in `value`, 0 without.
int viewLabelValue(const ViewLabelPoints& label, TqDbProfileView* view, const CString& name,
                   COleVariant& value, const TqStValue* format);

}  // namespace tqpf
