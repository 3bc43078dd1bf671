#pragma once
// The drawing context of a view: world and viewport drawing contexts whose
// primitives are projected with the view's world-to-device matrix and drawn
// into a device context. Curves are drawn as polylines of short chords.
#include <memory>

class CDC;
class ZcGsView;
class ZcDbObject;

namespace zgsi {

// Draws one drawable of the view: an entity (its viewport drawing too when
// its world drawing asks for it), or every entity of a block table record.
void drawDrawable(const ZcGsView& view, CDC& dc, ZcDbObject* drawable);

}  // namespace zgsi
