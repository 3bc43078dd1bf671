/*
 * Files the four fields that surface lines keep after their base record, and supplies the
 * settings, text styles, directions and split bookkeeping they share. Each writer and its reader
 * must agree on order: version first, then number, type, description and surface name. The DWG
 * reader fills the caller's fields only after a complete read, while the DXF reader fills them one
 * by one. The drawing helpers fall back to defaults when a drawing or style is missing, so callers
 * can draw without checks.
 */
#include "tqsfsurfacecurve.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"

namespace tqsfcurve {

void writeDwg(ZcDbDwgFiler* filer, std::uint16_t version, const FieldsOut& fields) {
    filer->writeUInt16(version);
    // The number is stored as its 32-bit pattern, so negative values survive: -1 goes out as
    // 0xFFFFFFFF and readDwg's cast turns it back into -1.
    filer->writeUInt32(static_cast<std::uint32_t>(fields.number));
    filer->writeUInt8(fields.type);
    filer->writeString(fields.description.GetString());
    filer->writeString(fields.surfaceName.GetString());
}

Zcad::ErrorStatus readDwg(ZcDbDwgFiler* filer, std::uint16_t current, std::uint16_t& version,
                          const Fields& fields) {
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, current);
    // A version 0 record holds no fields, so nothing more is read and the caller's values stay as
    // they are.
    if (es != Zcad::eOk || version < 1) return es;
    std::uint32_t number = 0;
    std::uint8_t type = 0;
    std::wstring description, surfaceName;
    filer->readUInt32(&number);
    filer->readUInt8(&type);
    filer->readString(description);
    filer->readString(surfaceName);
    // A short record changes nothing.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    fields.number = static_cast<std::int32_t>(number);
    fields.type = type;
    fields.description = description.c_str();
    fields.surfaceName = surfaceName.c_str();
    return Zcad::eOk;
}

void writeDxf(ZcDbDxfFiler* filer, const wchar_t* subclass, std::uint16_t version,
              const FieldsOut& fields) {
    // readDxf accepts these groups only in this order, so a group added or moved here needs the
    // same change there.
    filer->writeString(100, subclass);
    filer->writeInt16(70, static_cast<std::int16_t>(version));
    filer->writeInt32(90, fields.number);
    filer->writeUInt8(280, fields.type);
    filer->writeString(1, fields.description.GetString());
    filer->writeString(2, fields.surfaceName.GetString());
}

Zcad::ErrorStatus readDxf(ZcDbDxfFiler* filer, const wchar_t* subclass, std::uint16_t current,
                          const Fields& fields) {
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    if (item.code != 70) {
        filer->pushBackItem();
        filer->setError(kDxfOutOfOrder, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    // The negative test comes first, because a cast to unsigned would turn -1 into a huge number.
    // A version above `current` has a layout this code does not know, so the object is left to
    // become a proxy.
    if (item.integer < 0 || static_cast<std::uint64_t>(item.integer) > current)
        return Zcad::eMakeMeProxy;
    // Reads the next item into the shared `item` and answers whether it has the wanted code. A
    // stranger is pushed back, so the next reader still finds it. Each field must be taken from
    // `item` before the next call overwrites it.
    auto expect = [&](int code) {
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kDxfOutOfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    if (!expect(90)) return filer->filerStatus();
    fields.number = static_cast<std::int32_t>(item.integer);
    if (!expect(280)) return filer->filerStatus();
    fields.type = static_cast<unsigned char>(item.integer);
    if (!expect(1)) return filer->filerStatus();
    fields.description = item.text.c_str();
    if (!expect(2)) return filer->filerStatus();
    fields.surfaceName = item.text.c_str();
    return filer->filerStatus();
}

const TqObSettingsDrawing& settingsFor(const ZcDbEntity& entity) {
    if (const TqObSettingsDrawing* settings = tqobSettingsDrawing(entity.database()))
        return *settings;
    // Built once, on the first call that needs it, and then shared by all entities without
    // settings; being static, it can be returned by reference.
    static const TqObSettingsDrawing defaults = [] {
        TqObSettingsDrawing made(nullptr);
        made.setDefaults();
        return made;
    }();
    return defaults;
}

bool loadTextStyle(const CString& name, double height, ZcGiTextStyle& style) {
    style = ZcGiTextStyle();
    ZcDbObjectId id;
    if (tqdbGetTextStyleIdFromString(name, id) != Zcad::eOk ||
        fromZcDbTextStyle(style, id) != Zcad::eOk) {
        // Start again from an empty style, so nothing from the failed first attempt mixes with
        // "Standard".
        style = ZcGiTextStyle();
        if (tqdbGetTextStyleIdFromString(L"Standard", id) != Zcad::eOk ||
            fromZcDbTextStyle(style, id) != Zcad::eOk)
            return false;
    }
    style.loadStyleRec();
    // The height is set last, so that it replaces the size taken from the style record.
    style.setTextSize(height);
    return true;
}

// Unlike loadTextStyle this cannot fail: when both styles are unavailable, a default-constructed
// style with the wanted height is returned.
ZcGiTextStyle textStyle(const CString& name, double height) {
    ZcGiTextStyle style;
    if (!loadTextStyle(name, height, style)) {
        style = ZcGiTextStyle();
        style.loadStyleRec();
        style.setTextSize(height);
    }
    return style;
}

int linearPrecision(const ZcDbEntity& entity) {
    ZcDbDatabase* db = entity.database();
    return db ? db->luprec() : 2;
}

ZcGeVector3d ucsVector(double x, double y) {
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGeVector3d v(x, y, 0.0);
    // A vector takes only the rotation and scale of the matrix, so the UCS origin does not shift
    // the result.
    return v.transformBy(ucs);
}

ZcGeVector3d ucsTextDirection() {
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    return direction.rotateBy(tqutUcsAngle2Wcs(0.0), ZcGeVector3d::kZAxis);
}

CString elevationText(double z, int precision) {
    return tqutDoubleToStr(z, precision, true);
}

void fillThrough(TqDb3dPolyline& line, const ZcGePoint3dArray& points) {
    line.reset(0);
    // Each index equals the number of points already added, so vertices keep the order of the
    // array; the 0.0 makes the segment straight.
    for (int i = 0; i < points.length(); ++i) line.addVertexAt(i, points[i], 0.0);
}

// Does nothing when there is no surface application. The closed flag is shared with
// recordBreaklineSplit, so it describes whichever split was recorded last, while the two vertex
// counts are kept apart.
void recordBoundarySplit(std::int32_t number, bool closed) {
    if (TqSfObjectsApp* app = tqsfGetApplication()) {
        app->boundaryVertexCount = number;
        app->splitCurveClosed = closed ? 1 : 0;
    }
}

void recordBreaklineSplit(std::int32_t number, bool closed) {
    if (TqSfObjectsApp* app = tqsfGetApplication()) {
        app->breaklineVertexCount = number;
        app->splitCurveClosed = closed ? 1 : 0;
    }
}

HostPieces::~HostPieces() {
    // A piece handed on to another owner must have its slot set to null first, or it would be
    // deleted twice; deleting null does nothing.
    for (int i = 0; i < curves.length(); ++i) delete static_cast<ZcDbEntity*>(curves[i]);
}

ZcDbPolyline* HostPieces::plan(int i) const {
    // The returned pointer still belongs to the holder and dies with it.
    return ZcDbPolyline::cast(static_cast<ZcRxObject*>(curves[i]));
}

}  // namespace tqsfcurve
