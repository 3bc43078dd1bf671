#pragma once
// Painted windows as pictures for a person to look at: a device-context log
// replayed by cairo into a PNG, with the shapes, colours, clips and pictures
// the log recorded and its text in a plain face at the recorded height.
#include <filesystem>
#include <string>

#include "afx/cdc.h"

namespace tqheadless {

// The PNG file's bytes for a log drawn on a `width` × `height` picture with a
// white background. A picture without area is empty (no bytes, no error);
// `error` tells why a picture could not be made otherwise.
std::string renderDcPng(const afx::DcLog& log, int width, int height, std::string& error);
// A window and its visible children as they paint themselves
// (afx::paintWindowTree), at the window's size.
std::string renderWindowPng(HWND window, std::string& error);
// Writes renderWindowPng's bytes to a file; false with the reason in `error`.
bool writeWindowPng(HWND window, const std::filesystem::path& file, std::string& error);

}  // namespace tqheadless
