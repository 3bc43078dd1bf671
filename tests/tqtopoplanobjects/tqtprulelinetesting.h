#pragma once
// Shared pieces of the tests of rule-drawn lines: the module loaded with a
// drawing, rules of one view built line by line and filed in the drawing
// (with a line type of their own when asked), a round point sign of
// diameter 1, and the primitives a line draws into a recording context.
#include <initializer_list>
#include <string>
#include <vector>

#include "headless/recordedprimitive.h"
#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtptesting.h"
#include "zrx/db/zdbpolyline.h"

class ZcDbEntity;

namespace tqtptest {

// One rule line: its offset and the elements of its pattern.
struct RuleLineSpec {
    double offset = 0.0;
    std::vector<CTpDataRuleSign> elements;
    double width = 0.0;
    double indent = 0.0;
    int colour = 0;
};

struct RuleLines : LoadedTopoPlan {
    // A point sign: a circle of radius 0.5 about its origin, drawn and
    // bordered; filed once in "Sign".
    ZcDbObjectId roundSign();
    // A point-sign element of the round sign at scale 1.
    CTpDataRuleSign signElement();
    // View 1 of these lines, filed in "Rule" under the name; with a line
    // type of that name linked when `linetype` is not empty. The plinegen
    // flag, vertex gap and offset request are the view's.
    ZcDbObjectId addRule(const wchar_t* name, std::initializer_list<RuleLineSpec> lines,
                         const wchar_t* linetype = L"", int plinegen = 0, double vertexGap = 0.0,
                         int offsetRequest = 0);
    // The line type of that name, made when missing.
    ZcDbObjectId linetype(const wchar_t* name);
    // The cached rule of the id.
    CTpDataRule* cachedRule(const ZcDbObjectId& ruleId);

    ZcDbObjectId m_sign;
};

// A lightweight polyline through the points (bulges 0).
ZcDbPolyline* planPolyline(std::initializer_list<ZcGePoint2d> points);
// The primitives the entity draws into a recording context.
std::vector<tqheadless::RecordedPrimitive> drawnBy(const ZcDbEntity* entity, bool dragging = false);
// The wide polylines among them.
std::vector<tqheadless::RecordedPrimitive> plinesOf(
    const std::vector<tqheadless::RecordedPrimitive>& all);
// What the command line showed while `run` ran.
template <class Run>
std::wstring printedBy(Run run);
std::wstring commandLineText();
void clearCommandLine();

template <class Run>
std::wstring printedBy(Run run) {
    clearCommandLine();
    run();
    return commandLineText();
}

}  // namespace tqtptest
