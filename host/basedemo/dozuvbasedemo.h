#pragma once
// The host's demonstrations of the base module's controls: a control made in
// a window of its own, driven as a dialog would drive it, and painted into a
// PNG picture that the host writes. The library links the base module.
#include "host/demokit/dozuvdemotable.h"

// MText contents (the second argument) read into the rich text editor and
// written back: the editor's text, paragraphs on lines of their own, and
// the contents it writes; its picture.
DOZUV_DEMO_ENTRY(dozuvRichTextDemo);
// A block of the drawing (the second argument) shown in the drawing preview
// viewer, in orbit mode with its circle when a third argument asks for it:
// the view the viewer chose and its picture.
DOZUV_DEMO_ENTRY(dozuvPreviewDemo);

namespace dozuv {

inline constexpr DemoCommand kBaseDemoCommands[] = {
    {.name = L"RICHTEXT",
     .usage = L"RICHTEXT <png file> \"<MText contents>\" - read MText contents into the rich "
              L"text editor, draw it and write the contents back",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"RICHTEXT takes a picture file name and the MText contents",
     .entry = "dozuvRichTextDemo",
     .kinds = L"ot",
     .writes = L".png"},
    {.name = L"PREVIEW",
     .usage = L"PREVIEW <png file> <block name> [ORBIT] - show a block of the current drawing "
              L"in the drawing preview viewer (with the orbit circle when asked) and draw it",
     .minArgs = 2,
     .maxArgs = 3,
     .argsError = L"PREVIEW takes a picture file name, a block name and an optional ORBIT",
     .entry = "dozuvPreviewDemo",
     .kinds = L"otk",
     .writes = L".png",
     .flags = kDemoDrawing,
     .keyword = L"ORBIT"},
};

inline constexpr DemoTable kBaseDemoTable{"libdozuvbasedemo.so", L"TqBase23.zrx",
                                          L"the base module", false, kBaseDemoCommands};

}  // namespace dozuv
