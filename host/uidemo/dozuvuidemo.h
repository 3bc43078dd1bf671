#pragma once
// The host's demonstration of the base module's controls: a property grid
// filled, driven by injected input as a person would drive it, and painted
// into a PNG picture. The library links the base module; the host opens it
// only while that module is loaded (hostuicommands.cpp).
#include <filesystem>
#include <string>
#include <vector>

namespace dozuv::uidemo {

struct Result {
    bool ok = false;
    std::wstring error;
    std::vector<std::wstring> report;  // lines for the transcript
};

struct Api {
    // A grid of `columns` value columns (1 to 8) with groups, driven through
    // an edit, a stepper, a drop-down and a double click, then painted into
    // `picture`.
    Result (*propertyGrid)(const std::filesystem::path& picture, int columns);
};

}  // namespace dozuv::uidemo

extern "C" const dozuv::uidemo::Api* dozuvUiDemoApi();
