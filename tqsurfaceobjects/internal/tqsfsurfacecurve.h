#pragma once
// What the surface's boundary, breakline and grade marker share: the record they file
// after the 3D polyline's (number, type, description, surface name), the
// settings and text frame their elevation texts are drawn with, and the
// bookkeeping of their splits and offsets.
#include <cstdint>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/gi/zgitextstyle.h"

class ZcDbDwgFiler;
class ZcDbDxfFiler;

namespace tqsfcurve {

// The no-value integer split pieces after the first are numbered with.
inline constexpr std::int32_t kPieceNumber = static_cast<std::int32_t>(0x80000000u);
// A missing upper elevation.
inline constexpr double kNoElevation = -1e20;
// The DXF status of an item out of its place.
inline constexpr auto kDxfOutOfOrder = static_cast<Zcad::ErrorStatus>(50);
// What a failed host offset or split of the plan answers.
inline constexpr auto kPlanFailed = static_cast<Zcad::ErrorStatus>(1);

// The fields both classes file after their base, by reference.
struct Fields {
    std::int32_t& number;
    unsigned char& type;
    CString& description;
    CString& surfaceName;
};

// The same fields for writing.
struct FieldsOut {
    std::int32_t number;
    unsigned char type;
    const CString& description;
    const CString& surfaceName;
};

void writeDwg(ZcDbDwgFiler* filer, std::uint16_t version, const FieldsOut& fields);
// The version word, then (for version 1 and on) the four fields; the
// version read is left in `version`. eMakeMeProxy for a newer record.
Zcad::ErrorStatus readDwg(ZcDbDwgFiler* filer, std::uint16_t current, std::uint16_t& version,
                          const Fields& fields);
void writeDxf(ZcDbDxfFiler* filer, const wchar_t* subclass, std::uint16_t version,
              const FieldsOut& fields);
// Reads the subclass's groups when the filer stands at them: 70 first, then
// 90, 280, 1 and 2 in that order; the first out of place is pushed back and
// named in the filer's error. What came before it stays read.
Zcad::ErrorStatus readDxf(ZcDbDxfFiler* filer, const wchar_t* subclass, std::uint16_t current,
                          const Fields& fields);

// The drawing settings of the entity's drawing; the defaults when the
// objects module has none for it.
const TqObSettingsDrawing& settingsFor(const ZcDbEntity& entity);
// The named text style at the given height, "Standard" when it cannot be
// loaded; false when neither can.
bool loadTextStyle(const CString& name, double height, ZcGiTextStyle& style);
ZcGiTextStyle textStyle(const CString& name, double height);
// LUPREC of the entity's drawing, 2 without one.
int linearPrecision(const ZcDbEntity& entity);
// A paper-space vector (x, y) in drawing units, turned into the current UCS.
ZcGeVector3d ucsVector(double x, double y);
// The direction of the current UCS X axis in the world XY plane.
ZcGeVector3d ucsTextDirection();
// The text of an elevation with the given decimals, rounded.
CString elevationText(double z, int precision);

// A new open 3D polyline (arc step 1, line step 0) through the points with
// straight segments.
void fillThrough(TqDb3dPolyline& line, const ZcGePoint3dArray& points);

// A copy the database made of a surface line belongs to no surface: no
// name, number -1. The clone's status is answered; `clone` is read after
// the clone was made, whatever order the arguments are evaluated in.
template <class Curve>
Zcad::ErrorStatus detachClone(Zcad::ErrorStatus es, ZcDbObject* const& clone) {
    if (Curve* made = Curve::cast(clone); made && made->isWriteEnabled()) {
        made->setSurfaceName(L"");
        made->setNumber(-1);
    }
    return es;
}

// The surface application's record of the last numbered split.
void recordBoundarySplit(std::int32_t number, bool closed);
void recordBreaklineSplit(std::int32_t number, bool closed);

// Host curves handed out by a plan split or offset, deleted with the holder
// unless taken.
struct HostPieces {
    ZcDbVoidPtrArray curves;
    HostPieces() = default;
    HostPieces(const HostPieces&) = delete;
    HostPieces& operator=(const HostPieces&) = delete;
    ~HostPieces();
    int count() const { return curves.length(); }
    // The piece as a plan polyline (null when the host gave another kind).
    ZcDbPolyline* plan(int i) const;
};

}  // namespace tqsfcurve
