/*
 * Declares the entries of the control demonstrations and the constant tables through which they
 * are offered as commands. A record in kUiDemoCommands joins a command name to its argument
 * limits, its texts and the name of its entry, and kUiDemoTable puts the records together with the
 * library's file name. The entry is held as a string, so the declaration here, the definition in
 * dozuvuidemo.cpp and the string must be spelled alike; the compiler does not compare them. The
 * constants are inline, so several source files may include this header.
 */
#pragma once
// The host's demonstrations of the base module's control library: dialogs
// and controls opened without a person, driven by scripted or injected input
// as a person would drive them, and painted into PNG pictures that the host
// writes to the command's files (internal/dozuvuidemos.h says what each
// shows). The library links the base module.
#include "host/demokit/dozuvdemotable.h"

// The name in brackets is the one to repeat in the record's .entry; a new demonstration needs a
// declaration here, a definition and a record.
DOZUV_DEMO_ENTRY(dozuvControlsDemo);
// Delivers two pictures, so its record demands exactly two file names.
DOZUV_DEMO_ENTRY(dozuvHatchesDemo);
DOZUV_DEMO_ENTRY(dozuvPickersDemo);
DOZUV_DEMO_ENTRY(dozuvLayerDialogDemo);
DOZUV_DEMO_ENTRY(dozuvColorDialogDemo);
DOZUV_DEMO_ENTRY(dozuvTabsDemo);
// The first picture shows the pin up and the second the pin down, in the order of the command's
// two file names.
DOZUV_DEMO_ENTRY(dozuvToolDialogDemo);
// Serves the command MENUCONTROLS, while the function behind it is called standaloneControls.
DOZUV_DEMO_ENTRY(dozuvMenuControlsDemo);
DOZUV_DEMO_ENTRY(dozuvListCtrlDemo);
DOZUV_DEMO_ENTRY(dozuvProgressDemo);
// The grid of the given value columns (3 when none is given) painted into
// the command's file by the demonstration itself.
DOZUV_DEMO_ENTRY(dozuvPropertyGridDemo);

namespace dozuv {

inline constexpr DemoCommand kUiDemoCommands[] = {
    {.name = L"CONTROLS",
     .usage = L"CONTROLS <file.png> - numeric edits and bitmap buttons of the base module in "
              L"a dialog: a value typed out of range, one taken with Enter; a picture of the "
              L"dialog",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"CONTROLS takes the name of the PNG file to write",
     .entry = "dozuvControlsDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"PROPGRID",
     .usage = L"PROPGRID <file.png> [<value columns>] - fill a property grid, drive it by "
              L"input and draw it",
     .minArgs = 1,
     .maxArgs = 2,
     .argsError = L"PROPGRID takes a picture file and an optional number of value columns",
     .entry = "dozuvPropertyGridDemo",
     .kinds = L"oi",
     .writes = L".png"},
    {.name = L"HATCHES",
     .usage = L"HATCHES <previews.png> <dialog.png> - hatch previews of patterns of the "
              L"host's \"zwcadiso.pat\" (\"SOLID\" black, line patterns clipped to the "
              L"square) and the hatch selection dialog with a pattern chosen from its list",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"HATCHES takes the names of the two PNG files to write",
     .entry = "dozuvHatchesDemo",
     .kinds = L"oo",
     .writes = L".png .png"},
    {.name = L"PICKERS",
     .usage = L"PICKERS <lineweights.png> <linetypes.png> - the line weight dialog with a "
              L"weight chosen by the keyboard, and the line type dialog listing the host's "
              L"\"zwcadiso.lin\"",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"PICKERS takes the names of the two PNG files to write",
     .entry = "dozuvPickersDemo",
     .kinds = L"oo",
     .writes = L".png .png"},
    {.name = L"LAYERDIALOG",
     .usage = L"LAYERDIALOG <dialog.png> <rows.png> - the layer choice dialog over two "
              L"drawings made for it: the layers sorted by line weight, a layer of the other "
              L"drawing copied in; and the property grid's layer rows",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"LAYERDIALOG takes the names of the two PNG files to write",
     .entry = "dozuvLayerDialogDemo",
     .kinds = L"oo",
     .writes = L".png .png"},
    {.name = L"COLORDIALOG",
     .usage = L"COLORDIALOG <file.png> - the colour dialog of the base module: its three "
              L"palettes, 257 refused without by entity, a swatch chosen by a double click",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"COLORDIALOG takes the name of the PNG file to write",
     .entry = "dozuvColorDialogDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"TABS",
     .usage = L"TABS <file.png> - a tabbed dialog of the base module: a value out of range "
              L"keeps its tab, a good one lets the tab change, Cancel closes without a message",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"TABS takes the name of the PNG file to write",
     .entry = "dozuvTabsDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"TOOLDIALOG",
     .usage = L"TOOLDIALOG <pin-up.png> <pin-down.png> - a tool window of the base module: "
              L"its caption with the pin and help icons, and collapsed to the caption strip "
              L"once the pin is down and the mouse has left it",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"TOOLDIALOG takes the names of the two PNG files to write",
     .entry = "dozuvToolDialogDemo",
     .kinds = L"oo",
     .writes = L".png .png"},
    {.name = L"MENUCONTROLS",
     .usage = L"MENUCONTROLS <file.png> - the base module's drop-down button with its bitmap "
              L"menu, pick and select buttons, a gradient static text, a link naming a "
              L"program (refused) and a tree combo box, driven by clicks; a picture of them",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"MENUCONTROLS takes the name of the PNG file to write",
     .entry = "dozuvMenuControlsDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"LISTCTRL",
     .usage = L"LISTCTRL <file.png> - the base module's extended list with a column of every "
              L"data type, edited by clicks, typing and the colour dialog; a picture of it",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"LISTCTRL takes the name of the PNG file to write",
     .entry = "dozuvListCtrlDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"PROGRESS",
     .usage = L"PROGRESS <file.png> - the base module's progress dialog over 500000 "
              L"positions, interrupted with \"Прервать\"; a picture of it half-way",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"PROGRESS takes the name of the PNG file to write",
     .entry = "dozuvProgressDemo",
     .kinds = L"o",
     .writes = L".png"},
};

// The values are given by position, so their order must follow the members of DemoTable. The
// command array is passed whole: a record added to it is included without a change here.
inline constexpr DemoTable kUiDemoTable{"libdozuvuidemo.so", L"TqBase23.zrx", L"the base module",
                                        false, kUiDemoCommands};

}  // namespace dozuv
