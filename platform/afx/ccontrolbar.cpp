/*
 * Keeps one process-wide log of control bar calls, which is appended to, handed out as a copy and
 * emptied on request.
 */
#include "afx/ccontrolbar.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {
std::vector<afx::ControlBarCall>& calls() {
    static std::vector<afx::ControlBarCall> c;
    return c;
}
}  // namespace

namespace afx {
std::vector<ControlBarCall> controlBarCalls() {
    return calls();
}
void clearControlBarCalls() {
    calls().clear();
}
void recordControlBarCall(const ControlBarCall& call) {
    calls().push_back(call);
}
}  // namespace afx
