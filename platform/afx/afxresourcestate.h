#pragma once
// The process-wide resource state shared by the string tables and the
// extension-module chain; internal to the library.
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "wincore/wintypes.h"

class CDynLinkLibrary;

namespace afx {
struct ResourceState {
    std::recursive_mutex mutex;
    std::map<HINSTANCE, std::unordered_map<UINT, std::wstring>> strings;
    HINSTANCE instance;
    HINSTANCE currentResource;
    // Most recently inserted first.
    std::vector<CDynLinkLibrary*> chain;
};
ResourceState& resourceState();
// The modules to search for a resource, in order: the current resource
// handle, then the chain (system modules last).
std::vector<HINSTANCE> resourceSearchOrder();
}  // namespace afx
