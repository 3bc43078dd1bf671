#pragma once
// Display properties of styles made real: the logical colour, linetype and
// lineweight of a component resolved against its layer and the entity that
// draws it, the drawing's output scale, lineweights as the texts the user
// sees, the drawing background's colour and colour palettes for thematic
// displays.
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDatabase;
class ZcDbEntity;
class ZcDbLayerTableRecord;
class ZcGiWorldDraw;

// The output scale of the drawing whose settings serve the database.
double tqstOutputScale(ZcDbDatabase* database = nullptr);
double tqstOutputScaleSize(double size, double scale);

// "ПоСлою" (-1), "ПоБлоку" (-2), "ПоУмолчанию" (-3), else the width in
// millimetres with two decimals and " мм".
CString tqstLineweightToString(int lineweight);
// The three names exactly, else the first four characters: "." gives the
// unset integer, a number v gives v × 100 truncated, anything else -3.
int tqstStringToLineweight(const CString& text);

// White while the context plots; otherwise the host's model background
// (tile mode on) or layout background. An explicit RGB colour.
ZcCmColor tqstBackgroundColor(ZcGiWorldDraw* context = nullptr);

// ByLayer takes the given layer's value; ByBlock the entity's, and when that
// is ByLayer, the entity's own layer's. When the entity's layer cannot be
// opened (an erased layer), the logical value comes back unchanged and the
// status goes to `status` when given (eOk otherwise).
ZcCmColor tqstConvertLogicalToRealColor(const ZcCmColor& logical, ZcDbLayerTableRecord* layer,
                                        ZcDbEntity* entity, Zcad::ErrorStatus* status = nullptr);
ZcDbObjectId tqstConvertLogicalToRealLinetype(const ZcDbObjectId& logical,
                                              ZcDbLayerTableRecord* layer, ZcDbEntity* entity,
                                              Zcad::ErrorStatus* status = nullptr);
int tqstConvertLogicalToRealLineweight(const int& logical, ZcDbLayerTableRecord* layer,
                                       ZcDbEntity* entity, Zcad::ErrorStatus* status = nullptr);

// `count` colours of palette 0 to 6 (red, green, blue fading; a rainbow; an
// earthy ramp; a brown ramp; a blue to deep blue ramp); false and an empty
// array for a count below 1 or another palette.
bool tqstGetColorPalette(int paletteType, int count, ZcArray<ZcCmColor>& colors);
