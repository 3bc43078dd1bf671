#pragma once
// The demonstrations of the base module's control library, each run by its
// entry in dozuvuidemo.cpp.
#include <filesystem>
#include <string>
#include <vector>

namespace dozuv::uidemo {

struct Result {
    bool ok = false;
    std::wstring error;
    std::string png;                   // the picture's bytes, where the host writes it
    std::string secondPng;             // a second picture, where there is one
    std::vector<std::wstring> report;  // lines for the transcript
};

// A dialog of numeric edits (real, integer, angle) and bitmap buttons in
// their normal, hot, pressed and disabled states; a value out of range is
// typed and refused, a good one taken with Enter.
Result controls();

// A tool window's caption with its pin and help icons: pin up (png), and pin
// down after the mouse left it for the drawing, collapsed to the caption
// strip (secondPng).
Result toolDialog();

// The progress dialog over an operation of 0..499999 positions: how often
// the bar moved, the picture half-way, and "Прервать" pressed at 80%.
Result progress();

// A tabbed dialog with a numeric edit on its first page: a value out of
// range keeps the tab, a good one lets it change.
Result tabs();

// A grid of `columns` value columns (1 to 8) with groups, driven through an
// edit, a stepper, a drop-down and a double click, then painted into
// `picture`.
Result propertyGrid(const std::filesystem::path& picture, int columns);

// The stand-alone controls in one window: a drop-down button whose bitmap
// menu is opened by its arrow (and painted below it), pick and select
// buttons, a gradient static text, a link naming a program (refused) and a
// tree combo box opened and closed by clicks.
Result standaloneControls();

// The extended list with a column of every data type (text, list, text with
// suggestions, check box, colour, custom button, user data), sorted by name,
// edited by clicks, typing and the host's colour dialog.
Result listControl();

// Previews of patterns of the host's "zwcadiso.pat" (png), and the hatch
// selection dialog with a pattern chosen from its list (secondPng).
Result hatches();

// The line weight dialog with a weight chosen (png), and the line type
// dialog listing the host's "zwcadiso.lin" (secondPng).
Result pickers();

// The colour dialog: 257 refused without by entity, a swatch chosen (png).
Result colorDialog();

// The layer choice dialog over two drawings made for it and closed again:
// the road's layers sorted by line weight (png), a survey layer copied into
// the road, and a grid's layer rows showing the copy and "ПоБлоку" (secondPng).
Result layers();

}  // namespace dozuv::uidemo
