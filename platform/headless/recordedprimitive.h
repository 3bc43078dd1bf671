#pragma once
// One primitive as a recording drawing context captured it: its kind, its
// points in world coordinates (after every pushed model transform), the
// traits in force and the selection marker.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/gi/zgienums.h"

namespace tqheadless {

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

// A clip boundary's points in world coordinates, one list shared by every
// primitive drawn inside it: a hatch of a hundred thousand strokes in a view
// holds the view's boundary once, not once per stroke. Read as the list.
class RecordedClip {
public:
    RecordedClip() = default;
    explicit RecordedClip(std::vector<ZcGePoint3d> points)
        : m_points(std::make_shared<const std::vector<ZcGePoint3d>>(std::move(points))) {}

    // Empty for none.
    const std::vector<ZcGePoint3d>& points() const {
        static const std::vector<ZcGePoint3d> none;
        return m_points ? *m_points : none;
    }
    operator const std::vector<ZcGePoint3d>&() const { return points(); }
    void clear() { m_points.reset(); }
    bool empty() const { return points().empty(); }
    std::size_t size() const { return points().size(); }
    const ZcGePoint3d& operator[](std::size_t i) const { return points()[i]; }
    std::vector<ZcGePoint3d>::const_iterator begin() const { return points().begin(); }
    std::vector<ZcGePoint3d>::const_iterator end() const { return points().end(); }

private:
    std::shared_ptr<const std::vector<ZcGePoint3d>> m_points;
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
    bool bold = false;    // drawn in the font's bold face
    bool italic = false;  // and leaning, in its italic face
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
    RecordedClip clip;
    // How deep in nested drawables the primitive was drawn (0: the entity itself).
    int depth = 0;
};

const wchar_t* kindName(RecordedPrimitive::Kind kind);

}  // namespace tqheadless
