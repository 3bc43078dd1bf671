#include "tqnetworkobjects/tqntfunctions.h"

namespace {

struct NtHooks {
    GripRtClkHandler rtClk = nullptr;
    TqNtElevationAtPointFunc elevation = nullptr;
    TqNtGripFixTypeGetFunc gripFixType = nullptr;
};

NtHooks& ntHooks() {
    static NtHooks hooks;
    return hooks;
}

}  // namespace

void tqntSetRtClkHandler(GripRtClkHandler handler) {
    ntHooks().rtClk = handler;
}

GripRtClkHandler tqntRtClkHandler() {
    return ntHooks().rtClk;
}

void tqntSetElevationAtPointPtr(TqNtElevationAtPointFunc function) {
    ntHooks().elevation = function;
}

TqNtElevationAtPointFunc tqntElevationAtPointPtr() {
    return ntHooks().elevation;
}

void tqntSetGripFixTypeGetFunc(TqNtGripFixTypeGetFunc function) {
    ntHooks().gripFixType = function;
}

TqNtGripFixTypeGetFunc tqntGripFixTypeGetFunc() {
    return ntHooks().gripFixType;
}
