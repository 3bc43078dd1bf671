#pragma once
// Host-internal: the automation objects over the stand-in's documents and
// drawings, made by the application object and by one another.
#include "zrx/ax/zaxinterfaces.h"

class ZcApDocument;
class ZcGePoint3d;

namespace zaxi {
// A new application object (one reference, the caller's).
IZcadApplication* newApplication();
// A point argument: VT_ARRAY | VT_R8 of two or three doubles.
bool pointFromVariant(const VARIANT& v, ZcGePoint3d& point);
}  // namespace zaxi
