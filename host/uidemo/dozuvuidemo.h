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
    std::string secondPng;             // a second picture, where there is one
    std::vector<std::wstring> report;  // lines for the transcript
};

struct Api {
    // A dialog of numeric edits (real, integer, angle) and bitmap buttons in
    // their normal, hot, pressed and disabled states; a value out of range
    // is typed and refused, a good one taken with Enter.
    Result (*controls)();
    // A tool window's caption with its pin and help icons: pin up (png), and
    // pin down after the mouse left it for the drawing, collapsed to the
    // caption strip (secondPng).
    Result (*toolDialog)();
    // The progress dialog over an operation of 0..499999 positions: how often
    // the bar moved, the picture half-way, and "Прервать" pressed at 80%.
    Result (*progress)();
    // A tabbed dialog with a numeric edit on its first page: a value out of
    // range keeps the tab, a good one lets it change.
    Result (*tabs)();
};

}  // namespace dozuv::uidemo

extern "C" const dozuv::uidemo::Api* dozuvUiDemoApi();
