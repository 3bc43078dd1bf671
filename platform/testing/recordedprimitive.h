#pragma once
// One primitive as a recording drawing context captured it: its kind, its
// points in world coordinates (after every pushed model transform), the
// traits in force and the selection marker.
#include <cstdint>
#include <string>
#include <vector>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/gi/zgienums.h"

namespace tqtesting {

struct RecordedTraits {
    std::uint16_t colorIndex = 256;  // 256 by layer, 0 by block
    bool hasTrueColor = false;
    std::uint32_t trueColor = 0;  // 0x00RRGGBB when hasTrueColor
    ZcDbObjectId layer;
    ZcDbObjectId linetype;
    double linetypeScale = 1.0;
    ZcDb::LineWeight lineWeight = ZcDb::kLnWtByLayer;
    ZcGiFillType fillType = kZcGiFillNever;
    double thickness = 0.0;
};

struct RecordedPrimitive {
    enum class Kind {
        kPolyline,
        kPolygon,
        kCircle,
        kArc,
        kText,
        kShell,
        kMesh,
        kXline,
        kRay,
        kPline
    };
    Kind kind = Kind::kPolyline;
    // Vertices; for circles and arcs the sampled outline is in `outline`.
    std::vector<ZcGePoint3d> points;
    std::vector<ZcGePoint3d> outline;
    ZcGePoint3d center;
    double radius = 0.0;
    ZcGeVector3d normal = ZcGeVector3d::kZAxis;
    ZcGeVector3d startVector;
    double sweep = 0.0;
    ZcGiArcType arcType = kZcGiArcSimple;
    // Texts: the string, base point in `center`, direction, height, width
    // factor, obliquing angle and the measured width; `shown` is the text
    // as it shows (control codes resolved, see ZcGiTextStyle::shownText).
    std::wstring text, shown;
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    double height = 0.0, widthFactor = 1.0, oblique = 0.0, width = 0.0;
    bool bold = false;  // drawn in the font's bold face
    // Shells: the face list as given; meshes: rows and columns.
    std::vector<std::int32_t> faces;
    std::uint32_t rows = 0, columns = 0;
    // Lightweight polylines: bulges per vertex, closure, and the constant
    // width as drawn (in world units, through the model transform's scale).
    std::vector<double> bulges;
    bool closed = false;
    double plineWidth = 0.0;
    RecordedTraits traits;
    std::int64_t marker = 0;
    // The innermost clip boundary in force, in world coordinates (empty: none).
    std::vector<ZcGePoint3d> clip;
    // How deep in nested drawables the primitive was drawn (0: the entity itself).
    int depth = 0;
};

const wchar_t* kindName(RecordedPrimitive::Kind kind);

}  // namespace tqtesting
