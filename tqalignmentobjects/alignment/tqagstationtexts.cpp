/*
 * Turns lengths along an alignment into station texts and typed texts back into lengths, and
 * carries lengths between two plans. Both text functions work on a private station value from
 * stationTextValue and ask stationTextIndex whether to use the index form or the equations. When
 * the alignment borrows another's stationing, writing a text first moves the length onto the
 * borrowed plan, and reading one ends with convertLength. A missing result travels as the exact
 * value -1e20 and must be tested before any arithmetic.
 */
#include "tqalignmentobjects/tqagstationtexts.h"

#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/ge/zcgeline2d.h"

namespace {
constexpr double kStationTextNoValue = -1e20;
constexpr int kStationValueType = 11;

bool isStationTextNoPoint(const ZcGePoint2d& point) {
    // Exact comparison works because the marker is assigned, never computed; both coordinates must
    // hold it.
    return point.x == kStationTextNoValue && point.y == kStationTextNoValue;
}

// A copy of the format, or of the drawing's station template (the kind's
// defaults without drawing settings), as a station value of its own.
std::unique_ptr<TqStValueStation> stationTextValue(const TqStValue* format) {
    // The value is cloned because the callers change its format, which must not reach the caller's
    // object or the shared template. A format given that is not a station value ends in the
    // defaults below, not in the template.
    const TqStValue* source = format ? format : tqstSettingsValue(kStationValueType);
    if (source && source->asStation())
        return std::unique_ptr<TqStValueStation>(
            static_cast<TqStValueStation*>(source->asStation()->clone()));
    return std::make_unique<TqStValueStation>();
}

// The station index the alignment's texts use, if they use one.
bool stationTextIndex(const TqDbAlignment& alignment, double& index) {
    // Borrowed stationing has its own pair of index fields. The index is written even when the
    // result is false.
    if (alignment.useStationAlignment()) {
        index = alignment.stationAlignmentStationIndex();
        return alignment.stationAlignmentUseStationIndex();
    }
    index = alignment.stationIndex();
    return alignment.useStationIndex();
}
}  // namespace

CString tqdbStationToString(double length, TqDbAlignment* alignment, int prompt,
                            TqStValue* format) {
    if (length == kStationTextNoValue || !alignment) return TqSt::g_strNoStation;
    if (alignment->useStationAlignment()) {
        // From here on the length is measured on the borrowed plan: the point at this length on
        // the own plan is projected there, and its station along that plan replaces the length.
        const ZcGePoint2d point = alignment->plan().pointLocation(length, 0.0);
        if (isStationTextNoPoint(point)) return TqSt::g_strNoStation;
        length = alignment->stationAlignmentPlan().stationOffset(point).x;
        if (length == kStationTextNoValue) return TqSt::g_strNoStation;
    }
    const double station = alignment->lengthToStation(length);
    const std::unique_ptr<TqStValueStation> value = stationTextValue(format);
    double index = 0.0;
    const bool useIndex = stationTextIndex(*alignment, index);
    const CString sign = alignment->negativeSymbol();
    TqStStationEquations& equations = *alignment->workEquations();
    // A prompt text has just two forms, chosen by the alignment alone; the format's own form is
    // overridden. The index form takes the station, the equation form the length.
    if (prompt) {
        value->setFormat(useIndex ? TqSt::kStationInterval : TqSt::kStationText);
        return useIndex ? value->valueToPrompt(station, index, sign)
                        : value->valueToPrompt(length, equations, sign);
    }
    // An index format asked for is kept whatever the alignment says; a
    // format other than text and index keeps its own form.
    if (value->format() == TqSt::kStationText && useIndex) value->setFormat(TqSt::kStationInterval);
    // Reached also when the format asks for the index form and the alignment does not use one; the
    // stored index then serves.
    if (value->format() == TqSt::kStationInterval) return value->valueString(station, index, sign);
    return value->valueString(length, equations, sign);
}

int tqdbStringToStation(const CString& text, double& length, TqDbAlignment* alignment) {
    if (!alignment) {
        const TqStValue* source = tqstSettingsValue(kStationValueType);
        if (source && source->asStation()) return source->asStation()->promptToValue(text, length);
        return TqStValueStation().promptToValue(text, length);
    }
    const std::unique_ptr<TqStValueStation> value = stationTextValue(nullptr);
    double index = 0.0;
    const bool useIndex = stationTextIndex(*alignment, index);
    const CString sign = alignment->negativeSymbol();
    int ok = 0;
    if (useIndex) {
        value->setFormat(TqSt::kStationInterval);
        ok = value->promptToValue(text, length, index, sign);
        // The index form reads a station, which still has to become a length; the equation form
        // below yields the length directly.
        if (ok) length = alignment->stationToLength(length);
    } else {
        value->setFormat(TqSt::kStationText);
        ok = value->promptToValue(text, length, *alignment->workEquations(), sign);
    }
    if (!ok) return 0;
    length = alignment->convertLength(length, false);
    // The range is checked after the conversion, so it applies to the final length. Zero, the
    // start, is accepted.
    return length != kStationTextNoValue && length >= 0.0 ? 1 : 0;
}

double tqdbConvertLength(double length, TqRsAlignmentPlan* planA, TqRsAlignmentPlan* planB,
                         int byPoint) {
    if (!planA || !planB) return kStationTextNoValue;
    // Take planA along the x axis from (0, 0) and planB parallel to it from (50, 10). By point,
    // length 80 on planA is (80, 0), which projects to 30 on planB. Otherwise length 30 on planB
    // is (80, 10), whose normal meets planA at (80, 0), giving 80.
    if (byPoint) {
        const ZcGePoint2d point = planA->pointLocation(length, 0.0);
        if (isStationTextNoPoint(point)) return kStationTextNoValue;
        return planB->stationOffset(point).x;
    }
    const ZcGePoint2d point = planB->pointLocation(length, 0.0);
    if (isStationTextNoPoint(point)) return kStationTextNoValue;
    const ZcGeVector2d along = planB->direction(length);
    // The direction turned a quarter to the left: (1, 0) becomes (0, 1). The line is unbounded, so
    // planA may lie on either side.
    const ZcGeLine2d normal(point, ZcGeVector2d(-along.y, along.x));
    ZcGePoint2d found;
    if (!planA->intersectWith(normal, point, found)) return kStationTextNoValue;
    return planA->stationOffset(found).x;
}
