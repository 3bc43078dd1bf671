#pragma once
// The host's demonstrations of the base module's control library: its
// dialogs opened without a person, driven by scripted input, and painted
// into PNG pictures. The library links the base module; the host opens it
// only while the module is loaded (hostuicommands.cpp).
#include <string>
#include <vector>

namespace dozuv::uidemo {

struct Result {
    bool ok = false;
    std::wstring error;
    std::string png;                   // the picture's bytes
    std::vector<std::wstring> report;  // lines for the transcript
};

struct Api {
    // A dialog of numeric edits (real, integer, angle) and bitmap buttons in
    // their normal, hot, pressed and disabled states; a value out of range
    // is typed and refused, a good one taken with Enter.
    Result (*controls)();
};

}  // namespace dozuv::uidemo

extern "C" const dozuv::uidemo::Api* dozuvUiDemoApi();
