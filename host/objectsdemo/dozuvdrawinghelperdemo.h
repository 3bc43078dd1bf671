#pragma once
// The host's demonstration of the utility module's entity, document and
// drawing-helper functions, in the objects demonstration library (which
// links the utility module).
#include "host/demokit/dozuvdemotable.h"

// In the current drawing: a block "Пикет" (a circle and the attribute "KM")
// inserted three times through the drawing helper with a colour text, a layer
// and a text style, each reference's "KM" set; a text and a multiline text;
// three lines on the layer "Временный#" erased by that literal name while
// the line on "Временный1" stays; the view zoomed to the drawing's extents.
// The number of entities added; -1 when the drawing helper cannot run.
DOZUV_DEMO_ENTRY(dozuvDrawingHelperDemo);
