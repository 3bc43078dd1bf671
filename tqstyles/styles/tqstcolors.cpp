/*
 * Turns the logical display values of styles into values that can be drawn or shown. The three
 * resolving functions follow one pattern: ByBlock leads to the entity, and from there, if the
 * entity is ByLayer, to the entity's own layer, while a direct ByLayer leads to the layer passed
 * in. Lineweights travel as whole hundredths of a millimetre, with negative values for the named
 * settings, and are converted to and from the user's texts. Palettes are made by spreading step
 * numbers evenly over a span and mapping each step to a colour.
 */
#include "tqstyles/tqstcolors.h"

#include <climits>
#include <cmath>

#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

const wchar_t* const kLineweightByLayer = L"ПоСлою";
const wchar_t* const kLineweightByBlock = L"ПоБлоку";
const wchar_t* const kLineweightDefault = L"ПоУмолчанию";

ZcCmColor rgbColor(int red, int green, int blue) {
    ZcCmColor color;
    color.setRGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                 static_cast<std::uint8_t>(blue));
    return color;
}

// The packed colour of the host's settings: red in the lowest byte.
ZcCmColor packedColor(DWORD packed) {
    // The byte above the three colours is ignored: 0x00336699 gives red 153, green 102, blue 51.
    return rgbColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

void setStatusOf(Zcad::ErrorStatus* status, Zcad::ErrorStatus value) {
    if (status) *status = value;
}

// Step i of n over a span: floor(i × span / (n - 1) + 0.5), the whole span
// per step for one colour.
int paletteStep(int i, int n, double span) {
    // Five colours over a span of 255 give a step of 63.75 and the results 0, 64, 128, 191 and
    // 255, so both ends are hit exactly. The test for n above 1 keeps a single colour from
    // dividing by zero; its only index is 0, so it gets step 0.
    const double step = n > 1 ? span / (n - 1) : span;
    return static_cast<int>(std::floor(i * step + 0.5));
}

// Maps a step d to a colour; d must stay between 0 and the span listed for the type in
// tqstGetColorPalette, or a channel leaves 0 to 255 and is cut to its low byte. The pieces of
// types 3 to 5 meet without a jump: in type 4, d = 96 gives (127, 127, 63) and d = 97 gives (126,
// 127, 63).
ZcCmColor paletteColor(int type, int d) {
    switch (type) {
        case 0:
            return rgbColor(255 - d, 0, 0);
        case 1:
            return rgbColor(0, 255 - d, 0);
        case 2:
            return rgbColor(0, 0, 255 - d);
        case 3: {
            if (d <= 127) return rgbColor(255, 0, 127 - d);
            // Restarts the count at pure red, which d = 127 has just reached. From here one
            // channel moves at a time, and the last step, d = 1274, makes e = 1147 and the colour
            // (127, 0, 255).
            const int e = d - 127;
            if (e <= 255) return rgbColor(255, e, 0);
            if (e <= 510) return rgbColor(510 - e, 255, 0);
            if (e <= 765) return rgbColor(0, 255, e - 510);
            if (e <= 1020) return rgbColor(0, 1020 - e, 255);
            return rgbColor(e - 1020, 0, 255);
        }
        case 4:
            if (d <= 32) return rgbColor(127, 63, 95 - d);
            if (d <= 96) return rgbColor(127, d + 31, 63);
            if (d <= 160) return rgbColor(223 - d, 127, 63);
            if (d <= 224) return rgbColor(63, 127, d - 97);
            if (d <= 288) return rgbColor(63, 351 - d, 127);
            return rgbColor(d - 225, 63, 127);
        default:  // 5
            if (d <= 57) return rgbColor(76, d + 19, 0);
            return rgbColor(133 - d, 76, 0);
    }
}

}  // namespace

double tqstOutputScale(ZcDbDatabase* database) {
    // The settings may belong to another database than the one passed in, and then theirs decides
    // the scale. Without settings the argument is passed on as it is, null included.
    TqStSettingsDrawing* settings = tqstSettingsDrawing(database);
    return tqobGetOutputScale(settings ? settings->database() : database);
}

double tqstOutputScaleSize(double size, double scale) {
    return size * scale;
}

CString tqstLineweightToString(int lineweight) {
    switch (lineweight) {
        case -1:
            return kLineweightByLayer;
        case -2:
            return kLineweightByBlock;
        case -3:
            return kLineweightDefault;
        default:
            // A lineweight of 25 is passed on as 0.25 before the unit is added.
            return tqstDoubleToString(lineweight / 100.0, 2, 0, L'0') + L" мм";
    }
}

int tqstStringToLineweight(const CString& text) {
    if (text == kLineweightByLayer) return -1;
    if (text == kLineweightByBlock) return -2;
    if (text == kLineweightDefault) return -3;
    // Four characters hold a width such as 0.25 and leave out the unit behind it, so "0.25 мм"
    // comes back as 25.
    const CString head = text.Left(4);
    if (head == TqSt::g_strUnset) return INT_MIN;
    double value = 0;
    if (!tqutStringToDouble(head.GetString(), value)) return -3;
    return static_cast<int>(std::trunc(value * 100.0));
}

ZcCmColor tqstBackgroundColor(ZcGiWorldDraw* context) {
    if (context && context->context() && context->context()->isPlotGeneration())
        return rgbColor(255, 255, 255);
    ZcColorSettings settings;
    zcedGetCurrentColors(&settings);
    ZcDbDatabase* database = tqdbGetDb();
    // Without a current database the model background is used.
    const bool model = !database || database->tilemode();
    return packedColor(model ? settings.dwGfxModelBkColor : settings.dwGfxLayoutBkColor);
}

ZcCmColor tqstConvertLogicalToRealColor(const ZcCmColor& logical, ZcDbLayerTableRecord* layer,
                                        ZcDbEntity* entity, Zcad::ErrorStatus* status) {
    setStatusOf(status, Zcad::eOk);
    // ByBlock without an entity falls through both tests and comes back unchanged. With an entity,
    // the layer argument plays no part: a ByBlock component of a ByLayer entity on a red layer is
    // red, whatever layer was passed.
    if (logical.isByBlock() && entity) {
        const ZcCmColor own = entity->color();
        // An entity that is itself ByBlock hands ByBlock back, so the result can still be a
        // logical colour.
        if (!own.isByLayer()) return own;
        ZcDbObjectPointer<ZcDbLayerTableRecord> entityLayer(entity->layerId(), ZcDb::kForRead);
        setStatusOf(status, entityLayer.openStatus());
        return entityLayer.openStatus() == Zcad::eOk ? entityLayer->color() : logical;
    }
    if (logical.isByLayer() && layer) return layer->color();
    return logical;
}

ZcDbObjectId tqstConvertLogicalToRealLinetype(const ZcDbObjectId& logical,
                                              ZcDbLayerTableRecord* layer, ZcDbEntity* entity,
                                              Zcad::ErrorStatus* status) {
    setStatusOf(status, Zcad::eOk);
    // An entity not yet in a drawing takes the layer's drawing.
    ZcDbDatabase* database = entity && entity->database() ? entity->database()
                             : layer                      ? layer->database()
                                                          : nullptr;
    // ByLayer and ByBlock linetypes are records with their own ids in each database, so a database
    // is needed before the id can be compared with them. With none at all, the id is returned as
    // it came.
    if (!database) database = zcdbHostApplicationServices()->workingDatabase();
    if (!database) return logical;
    if (logical == database->byLayerLinetype()) return layer ? layer->linetypeObjectId() : logical;
    if (logical == database->byBlockLinetype() && entity) {
        const ZcDbObjectId own = entity->linetypeId();
        // Only the entity's ByLayer is followed further; any other linetype of the entity is the
        // answer.
        if (own != database->byLayerLinetype()) return own;
        ZcDbObjectPointer<ZcDbLayerTableRecord> entityLayer(entity->layerId(), ZcDb::kForRead);
        setStatusOf(status, entityLayer.openStatus());
        return entityLayer.openStatus() == Zcad::eOk ? entityLayer->linetypeObjectId() : logical;
    }
    return logical;
}

int tqstConvertLogicalToRealLineweight(const int& logical, ZcDbLayerTableRecord* layer,
                                       ZcDbEntity* entity, Zcad::ErrorStatus* status) {
    setStatusOf(status, Zcad::eOk);
    // Here -1 is ByLayer and -2 ByBlock, as in tqstLineweightToString. A ByLayer weight without a
    // layer stays -1.
    if (logical == -1) return layer ? static_cast<int>(layer->lineWeight()) : logical;
    if (logical == -2 && entity) {
        const int own = static_cast<int>(entity->lineWeight());
        if (own != -1) return own;
        ZcDbObjectPointer<ZcDbLayerTableRecord> entityLayer(entity->layerId(), ZcDb::kForRead);
        setStatusOf(status, entityLayer.openStatus());
        return entityLayer.openStatus() == Zcad::eOk ? static_cast<int>(entityLayer->lineWeight())
                                                     : logical;
    }
    return logical;
}

bool tqstGetColorPalette(int paletteType, int count, ZcArray<ZcCmColor>& colors) {
    colors.setLogicalLength(0);
    if (count < 1 || paletteType < 0 || paletteType > 6) return false;
    if (paletteType != 6) {
        // The largest step paletteColor accepts for types 0 to 5, in that order. A change to the
        // pieces of a type there needs its span changed here too.
        static const double kSpans[] = {255, 255, 255, 1274, 320, 133};
        for (int i = 0; i < count; ++i)
            colors.append(paletteColor(paletteType, paletteStep(i, count, kSpans[paletteType])));
        return true;
    }
    // Two parts: a light to middle blue, then on to a deep blue.
    const int first = (count + 1) / 2;
    // The first part takes the odd colour. For a count of 5 it makes three, at d = 0, 90 and 179:
    // (0, 191, 255), (0, 123, 165) and (0, 57, 76).
    for (int i = 0; i < first; ++i) {
        const int d = paletteStep(i, first, 179);
        colors.append(rgbColor(0, static_cast<int>(std::floor((255 - d) * 0.75)), 255 - d));
    }
    const int rest = count - first;
    // Starts at 1 because 0 would repeat (0, 57, 76), where the first part ends. In the count of
    // 5, g is 48 and then 95, giving (0, 9, 76) and (0, 0, 38): green runs out first, then blue
    // darkens. A count of 1 leaves no rest, so the division is not reached.
    for (int j = 1; j <= rest; ++j) {
        const int g = static_cast<int>(std::floor(j * 95.0 / rest + 0.5));
        colors.append(g <= 57 ? rgbColor(0, 57 - g, 76) : rgbColor(0, 0, 76 - (g - 57)));
    }
    return true;
}
