/*
 * Turns an entity's drawing calls into GDI lines, polygons and text. drawDrawable sets up one
 * Painter per call, which holds the traits, the transform stack and the device matrix, and two
 * contexts that share it, one for world and one for viewport drawing. A primitive reduces its
 * shape to model points; the Painter takes them through the top of the stack to world coordinates
 * and on to pixels. Eye and display primitives enter at world coordinates and pass the stack by.
 * Nested drawables come back through drawEntity, which puts the stack in order after each entity.
 */
#include "internal/zgsdrawcontext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "afx/cdc.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiviewportdraw.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gs/zgsview.h"

namespace zgsi {
namespace {

// Chords per full turn of a circle or ellipse.
constexpr int kChordsPerTurn = 72;
// How far construction lines and rays reach, in field widths.
constexpr double kInfiniteReach = 1e3;

// The colour is held twice, as a number and as a ZcCmColor. Both setters write both, and rgb()
// reads the ZcCmColor alone.
class Traits : public ZcGiSubEntityTraits {
public:
    void setColor(std::uint16_t color) override {
        m_index = color;
        m_true = ZcCmColor();
        // The cap keeps the number within the signed 16 bits of the cast: 300 is stored here as
        // 256, while color() still gives back 300.
        m_true.setColorIndex(static_cast<std::int16_t>(std::min<std::uint16_t>(color, 256)));
    }
    void setTrueColor(const ZcCmColor& color) override {
        m_true = color;
        m_index = static_cast<std::uint16_t>(color.colorIndex());
    }
    void setLayer(ZcDbObjectId layerId) override { m_layer = layerId; }
    void setLineType(ZcDbObjectId linetypeId) override { m_linetype = linetypeId; }
    void setSelectionMarker(ZcGsMarker) override {}
    void setFillType(ZcGiFillType fillType) override { m_fill = fillType; }
    void setLineWeight(ZcDb::LineWeight lineWeight) override { m_weight = lineWeight; }
    void setLineTypeScale(double scale) override { m_ltScale = scale; }
    void setThickness(double thickness) override { m_thickness = thickness; }
    std::uint16_t color() const override { return m_index; }
    ZcCmColor trueColor() const override { return m_true; }
    ZcDbObjectId layerId() const override { return m_layer; }
    ZcDbObjectId lineTypeId() const override { return m_linetype; }
    ZcGiFillType fillType() const override { return m_fill; }
    ZcDb::LineWeight lineWeight() const override { return m_weight; }
    double lineTypeScale() const override { return m_ltScale; }
    double thickness() const override { return m_thickness; }

    // The colour the traits draw with: by layer the layer's, by block white.
    COLORREF rgb() const {
        ZcCmColor c = m_true;
        if (c.isByLayer()) {
            // A by-layer colour is looked up at each call, so it follows the layer set last. If
            // the layer cannot be opened, as with a null id, colour 7 stands in and the drawing
            // goes on.
            ZcDbObjectPointer<ZcDbLayerTableRecord> layer(m_layer, ZcDb::kForRead);
            if (layer.openStatus() != Zcad::eOk) return zcedGetRGB(7);
            c = layer->color();
        }
        // The layer's own colour passes through here too; if it again refers to a layer or block
        // there is nothing further to ask, and colour 7 ends the search.
        if (c.isByBlock() || c.isByLayer()) return zcedGetRGB(7);
        if (c.isByColor()) return RGB(c.red(), c.green(), c.blue());
        return zcedGetRGB(c.colorIndex());
    }

private:
    std::uint16_t m_index = 7;
    ZcCmColor m_true;
    ZcDbObjectId m_layer, m_linetype;
    ZcGiFillType m_fill = kZcGiFillNever;
    ZcDb::LineWeight m_weight = ZcDb::kLnWtByLwDefault;
    double m_ltScale = 1.0, m_thickness = 0.0;
};

class Context : public ZcGiContext {
public:
    bool isPsOut() const override { return false; }
    bool isPlotGeneration() const override { return false; }
    ZcDbDatabase* database() const override { return m_db; }
    bool isBoundaryClipping() const override { return false; }
    // Set by drawDrawable to the drawable's database before anything is drawn.
    ZcDbDatabase* m_db = nullptr;
};

// What both geometries share: the model transforms and the way to the device.
struct Painter {
    const ZcGsView& view;
    CDC& dc;
    // Shared by the world and the viewport context, so a trait set through one also counts for
    // primitives drawn through the other.
    Traits traits;
    Context context;
    // The top is the full model-to-world transform. The stack must never be empty, since world()
    // and text() read back() unchecked; popModelTransform and drawEntity both keep the first
    // entry.
    std::vector<ZcGeMatrix3d> stack{ZcGeMatrix3d::kIdentity};
    // Taken once when the Painter is built, so all points of one drawable are projected alike.
    ZcGeMatrix3d toDevice;
    // Both pointers stay null until drawDrawable has built the contexts, which themselves need the
    // Painter first. Geometry::draw checks them before it draws a nested entity.
    ZcGiWorldDraw* worldDraw = nullptr;
    ZcGiViewportDraw* viewportDraw = nullptr;

    Painter(const ZcGsView& v, CDC& d) : view(v), dc(d), toDevice(v.worldToDeviceMatrix()) {}

    POINT device(const ZcGePoint3d& world) const {
        const ZcGePoint3d p = toDevice * world;
        // Construction lines reach far outside the window, so coordinates are limited to 10
        // million pixels either way before they are rounded; lround and the cast to LONG then stay
        // in range.
        auto clampCoordinate = [](double v) {
            return static_cast<LONG>(std::lround(std::clamp(v, -1e7, 1e7)));
        };
        return POINT{clampCoordinate(p.x), clampCoordinate(p.y)};
    }
    ZcGePoint3d world(const ZcGePoint3d& model) const { return stack.back() * model; }

    void lineWorld(const std::vector<ZcGePoint3d>& worldPoints, bool closed, bool fill) {
        // An empty list draws nothing, which lets callers pass on empty input; front() below
        // relies on it.
        if (worldPoints.empty()) return;
        std::vector<POINT> pts;
        for (const ZcGePoint3d& p : worldPoints) pts.push_back(device(p));
        // Polyline needs at least two points, so a lone point becomes a line from itself to
        // itself. rowOfDots depends on this.
        if (pts.size() == 1) pts.push_back(pts.front());
        CPen pen(PS_SOLID, 1, traits.rgb());
        CPen* oldPen = dc.SelectObject(&pen);
        // Fewer than three points enclose no area and are drawn as a line even when filling is
        // asked for.
        if (fill && pts.size() > 2) {
            CBrush brush(traits.rgb());
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.Polygon(pts.data(), static_cast<int>(pts.size()));
            // The old brush goes back before the new one leaves its scope, because a GDI object
            // must not be deleted while it is selected. The pen is handled in the same way below.
            dc.SelectObject(oldBrush);
        } else {
            // Polygon closes its outline by itself; Polyline does not, so the first point is
            // repeated.
            if (closed) pts.push_back(pts.front());
            dc.Polyline(pts.data(), static_cast<int>(pts.size()));
        }
        dc.SelectObject(oldPen);
    }
    // Maps by the top of the stack at the time of the call, so transforms pushed later do not move
    // what is already drawn.
    void lineModel(const std::vector<ZcGePoint3d>& modelPoints, bool closed, bool fill = false) {
        std::vector<ZcGePoint3d> w;
        for (const ZcGePoint3d& p : modelPoints) w.push_back(world(p));
        lineWorld(w, closed, fill);
    }
    // Points of an arc in its plane's frame, in model coordinates.
    static std::vector<ZcGePoint3d> arcPoints(const ZcGePoint3d& centre, const ZcGeVector3d& u,
                                              const ZcGeVector3d& v, double a, double b,
                                              double start, double sweep) {
        // The number of chords grows with the sweep: a quarter turn gets 72 / 4 = 18 chords and
        // thus 19 points. At least two chords are used, so even a very short arc keeps a middle
        // point.
        const int n = std::max(2, static_cast<int>(std::ceil(
                                      std::fabs(sweep) / (2 * std::numbers::pi) * kChordsPerTurn)));
        std::vector<ZcGePoint3d> pts;
        for (int i = 0; i <= n; ++i) {
            // A negative sweep runs the other way round. `u` and `v` must be perpendicular unit
            // vectors; `a` and `b` are the radii along them, equal for a circle.
            const double t = start + sweep * i / n;
            pts.push_back(centre + u * (a * std::cos(t)) + v * (b * std::sin(t)));
        }
        return pts;
    }
    void text(const ZcGePoint3d& position, const ZcGeVector3d& direction, double height,
              const std::wstring& s) {
        const ZcGePoint3d at = world(position);
        // This is the direction at right angles to the text in model coordinates. It goes through
        // the stack after it has been made a unit vector, so a scale in the transform stays in its
        // length.
        const ZcGeVector3d up = stack.back() * ZcGeVector3d(-direction.y, direction.x, 0).normal();
        const POINT a = device(at), b = device(at + up * height);
        // The height in pixels is the device distance from the base point to a point one text
        // height above it, so both zoom and model scale count. Text that comes out below one pixel
        // is left out.
        const int px = static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
        if (px < 1) return;
        LOGFONTW lf{};
        // A negative lfHeight asks GDI for the em height instead of the cell height, in line with
        // text whose em is as high as the text height. The limit of 2000 keeps close zooms from
        // asking for huge fonts.
        lf.lfHeight = -std::min(px, 2000);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(traits.rgb());
        // TextOut places the top left corner by default, while the position is on the base line,
        // so the text starts one height further up: a base line at y 100 with 12 pixels starts at
        // 88.
        dc.TextOut(a.x, a.y - px, CString(s.c_str()));
        dc.SelectObject(old);
    }
};

// Declared ahead because Geometry::draw calls it for nested entities, while its definition follows
// the contexts.
void drawEntity(Painter& painter, ZcGiWorldDraw& world, ZcGiViewportDraw& viewport,
                ZcDbEntity* entity);

// Gives the world and the viewport geometry one set of primitives without multiple inheritance:
// Base is the interface to fill in. The primitives answer false, so a drawing is never aborted
// here. Changes go through the Painter reference, which is why const primitives can draw.
template <class Base>
class Geometry : public Base {
public:
    explicit Geometry(Painter& p) : m_p(p) {}

    void getModelToWorldTransform(ZcGeMatrix3d& xform) const override { xform = m_p.stack.back(); }
    void getWorldToModelTransform(ZcGeMatrix3d& xform) const override {
        xform = m_p.stack.back().inverse();
    }
    bool pushModelTransform(const ZcGeVector3d& normal) override {
        return pushModelTransform(ZcGeMatrix3d::planeToWorld(normal));
    }
    bool pushModelTransform(const ZcGeMatrix3d& xform) override {
        // The new transform is multiplied on the right, so the innermost applies first: after a
        // push of a move and then of a scale, a point is scaled and then moved.
        m_p.stack.push_back(m_p.stack.back() * xform);
        return true;
    }
    bool popModelTransform() override {
        // The first entry stays, so one pop too many is refused instead of emptying the stack.
        if (m_p.stack.size() <= 1) return false;
        m_p.stack.pop_back();
        return true;
    }
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior, const ZcGePoint3d&) override {
        // An identity is pushed so that the caller's popModelTransform takes off this entry and
        // not one pushed before it. The scale and orientation pushes below do the same.
        pushModelTransform(ZcGeMatrix3d::kIdentity);
        return ZcGeMatrix3d::kIdentity;
    }
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior, const ZcGePoint2d&) override {
        pushModelTransform(ZcGeMatrix3d::kIdentity);
        return ZcGeMatrix3d::kIdentity;
    }
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint3d&) override {
        pushModelTransform(ZcGeMatrix3d::kIdentity);
        return ZcGeMatrix3d::kIdentity;
    }
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior, const ZcGePoint2d&) override {
        pushModelTransform(ZcGeMatrix3d::kIdentity);
        return ZcGeMatrix3d::kIdentity;
    }
    ZcGeMatrix3d pushOrientationTransform(ZcGiOrientationTransformBehavior) override {
        pushModelTransform(ZcGeMatrix3d::kIdentity);
        return ZcGeMatrix3d::kIdentity;
    }

    bool circle(const ZcGePoint3d& center, double radius,
                const ZcGeVector3d& normal) const override {
        const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
        // Any direction perpendicular to the normal will do as the start of a full circle; `v`
        // completes the right-handed frame. The last point falls on the first, so the line needs
        // no closing.
        const ZcGeVector3d u = n.perpVector().normal(), v = n.crossProduct(u).normal();
        m_p.lineModel(Painter::arcPoints(center, u, v, radius, radius, 0, 2 * std::numbers::pi),
                      false);
        return false;
    }
    bool circle(const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                const ZcGePoint3d& p3) const override {
        const ZcGeCircArc3d arc(p1, p2, p3);
        return circle(arc.center(), arc.radius(), arc.normal());
    }
    bool circularArc(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal,
                     const ZcGeVector3d& startVector, double sweepAngle,
                     ZcGiArcType) const override {
        const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
        // Angle 0 lies along the start vector, whose length is dropped. Without a start vector the
        // arc begins at an arbitrary perpendicular to the normal.
        const ZcGeVector3d u =
            startVector.isZeroLength() ? n.perpVector().normal() : startVector.normal();
        const ZcGeVector3d v = n.crossProduct(u).normal();
        m_p.lineModel(Painter::arcPoints(center, u, v, radius, radius, 0, sweepAngle), false);
        return false;
    }
    bool circularArc(const ZcGePoint3d& start, const ZcGePoint3d& point, const ZcGePoint3d& end,
                     ZcGiArcType) const override {
        const ZcGeCircArc3d arc(start, point, end);
        // The frame is turned so that angle 0 points to `start`. That is why only the difference
        // of the arc's two angles is passed as the sweep.
        const ZcGeVector3d u = (start - arc.center()).normal();
        const ZcGeVector3d v = arc.normal().crossProduct(u).normal();
        m_p.lineModel(Painter::arcPoints(arc.center(), u, v, arc.radius(), arc.radius(), 0,
                                         arc.endAng() - arc.startAng()),
                      false);
        return false;
    }
    bool polyline(const ZcGiPolyline& pl) const override {
        return polyline(pl.points(), pl.vertexList(), pl.normal(), pl.baseSubEntMarker());
    }
    bool polyline(std::uint32_t nbPoints, const ZcGePoint3d* vertexList, const ZcGeVector3d*,
                  ZcGsMarker) const override {
        if (!vertexList) return false;
        // The points are copied, so the caller's array is needed only during the call; a count of
        // 0 gives an empty list, which lineWorld ignores.
        m_p.lineModel(std::vector<ZcGePoint3d>(vertexList, vertexList + nbPoints), false);
        return false;
    }
    bool polyPolyline(std::uint32_t nbPolylines, const ZcGiPolyline* polylines) const override {
        for (std::uint32_t i = 0; polylines && i < nbPolylines; ++i) polyline(polylines[i]);
        return false;
    }
    bool polygon(std::uint32_t nbPoints, const ZcGePoint3d* vertexList) const override {
        if (!vertexList) return false;
        // Filling follows the traits at the moment of the call. They start with kZcGiFillNever, so
        // an entity has to ask for filling before it draws the polygon.
        m_p.lineModel(std::vector<ZcGePoint3d>(vertexList, vertexList + nbPoints), true,
                      m_p.traits.fillType() == kZcGiFillAlways);
        return false;
    }
    bool polyPolygon(std::uint32_t numPolygonIndices, const std::uint32_t* numPolygonPositions,
                     const ZcGePoint3d*, const std::uint32_t* numPolygonPoints,
                     const ZcGePoint3d* polygonPoints) const override {
        if (!numPolygonPoints || !polygonPoints) return false;
        // The offset of the next polygon in the common point list: with sizes 4 and 3 the polygons
        // start at 0 and 4.
        std::uint32_t at = 0;
        for (std::uint32_t i = 0; i < numPolygonIndices; ++i) {
            const std::uint32_t n = numPolygonPoints[i];
            polygon(n, polygonPoints + at);
            at += n;
        }
        (void)numPolygonPositions;
        return false;
    }
    bool mesh(std::uint32_t rows, std::uint32_t columns, const ZcGePoint3d* vertexList,
              const ZcGiEdgeData*, const ZcGiFaceData*, const ZcGiVertexData*,
              bool) const override {
        if (!vertexList) return false;
        // The grid is drawn as one line along each row and then one along each column: 3 rows of 4
        // vertices give 3 lines of 4 points and 4 lines of 3. The vertex at row 1, column 2 is
        // number 1 * 4 + 2 = 6.
        for (std::uint32_t r = 0; r < rows; ++r)
            m_p.lineModel(
                std::vector<ZcGePoint3d>(vertexList + r * columns, vertexList + (r + 1) * columns),
                false);
        for (std::uint32_t c = 0; c < columns; ++c) {
            std::vector<ZcGePoint3d> col;
            for (std::uint32_t r = 0; r < rows; ++r) col.push_back(vertexList[r * columns + c]);
            m_p.lineModel(col, false);
        }
        return false;
    }
    bool shell(std::uint32_t nbVertex, const ZcGePoint3d* vertexList, std::uint32_t faceListSize,
               const std::int32_t* faceList, const ZcGiEdgeData*, const ZcGiFaceData*,
               const ZcGiVertexData*, const resbuf*, bool) const override {
        if (!vertexList || !faceList) return false;
        for (std::uint32_t i = 0; i < faceListSize;) {
            // The sign only tells a hole from a face; both are drawn as closed outlines, so the
            // size is what counts.
            const auto n = static_cast<std::uint32_t>(std::abs(faceList[i]));
            std::vector<ZcGePoint3d> face;
            // The second condition stops at the end of the list when the last face claims more
            // vertices than are left.
            for (std::uint32_t k = 1; k <= n && i + k < faceListSize; ++k) {
                const auto index = static_cast<std::uint32_t>(faceList[i + k]);
                // A negative index has become a very large unsigned number by the cast, so this
                // one test drops indexes out of range on both sides.
                if (index < nbVertex) face.push_back(vertexList[index]);
            }
            m_p.lineModel(face, true);
            // Steps over the count and its indexes: for the list 4, 0, 1, 2, 3, 3, ... the second
            // face starts at 5. A count of 0 still moves on by one, so the loop ends.
            i += n + 1;
        }
        return false;
    }
    bool text(const ZcGePoint3d& position, const ZcGeVector3d&, const ZcGeVector3d& direction,
              const ZCHAR* msg, std::int32_t length, bool,
              const ZcGiTextStyle& style) const override {
        if (!msg) return false;
        // With a length given, exactly that many characters are read and no terminating null is
        // needed.
        const std::wstring s =
            length < 0 ? std::wstring(msg) : std::wstring(msg, static_cast<std::size_t>(length));
        m_p.text(position, direction.isZeroLength() ? ZcGeVector3d::kXAxis : direction.normal(),
                 style.textSize(), s);
        return false;
    }
    bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
              const ZcGeVector3d& direction, double height, double width, double oblique,
              const ZCHAR* msg) const override {
        // A temporary style carries the height to the overload above, and -1 has the message read
        // up to its null.
        ZcGiTextStyle style;
        style.setTextSize(height);
        (void)width;
        (void)oblique;
        return text(position, normal, direction, msg, -1, false, style);
    }
    bool xline(const ZcGePoint3d& p1, const ZcGePoint3d& p2) const override {
        // The line is cut to a finite piece with `p1` in its middle: a field of 200 by 100 gives a
        // reach of 200000 to each side. The distance between the two points does not matter, only
        // their direction.
        const ZcGeVector3d d = (p2 - p1).normal() * reach();
        m_p.lineModel({p1 - d, p1 + d}, false);
        return false;
    }
    bool ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const override {
        m_p.lineModel({base, base + (through - base).normal() * reach()}, false);
        return false;
    }
    bool pline(const ZcDbPolyline& pl, std::uint32_t fromIndex,
               std::uint32_t numSegs) const override {
        const unsigned n = pl.numVerts();
        if (n == 0) return false;
        // A closing segment is drawn only when the whole polyline is asked for, which `numSegs` 0
        // stands for.
        const bool closed = pl.isClosed() && numSegs == 0;
        // From vertex 0, an open polyline of 4 vertices has 3 segments and a closed one 4; the
        // last runs from vertex 3 back to vertex 0 through the modulo below.
        const unsigned segs = numSegs ? std::min(numSegs, n - 1) : (closed ? n : n - 1);
        std::vector<ZcGePoint3d> pts;
        for (unsigned s = fromIndex; s < fromIndex + segs && s < n; ++s) {
            ZcGePoint3d a, b;
            double bulge = 0.0;
            pl.getPointAt(s, a);
            pl.getPointAt((s + 1) % n, b);
            pl.getBulgeAt(s, bulge);
            // The start is added once; after that each segment adds only what follows its start,
            // so joints are not doubled.
            if (pts.empty()) pts.push_back(a);
            // A bulge of 0 is a straight segment. Coinciding ends have no chord to build an arc on
            // and are treated as straight too.
            if (bulge != 0.0 && !a.isEqualTo(b)) {
                // The arc of the bulge: its sweep is four times the bulge's arctangent.
                const double sweep = 4 * std::atan(bulge);
                const ZcGeVector3d chord = b - a;
                const double half = chord.length() / 2;
                // Half the chord is the radius times the sine of half the sweep. For bulge 1 over
                // a chord of length 2 the sweep is pi, half is 1 and the radius is 1.
                const double radius = half / std::sin(std::fabs(sweep) / 2);
                const ZcGeVector3d n3 = pl.normal();
                const ZcGeVector3d side = n3.crossProduct(chord).normal();
                // The centre lies on the chord's perpendicular through its middle, to the left for
                // a positive bulge up to a half turn. Beyond that the cosine turns negative and
                // moves it to the other side; a negative bulge mirrors both cases. For bulge 1 the
                // distance is 0 and the centre is the middle of the chord.
                const double toCentre = radius * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
                const ZcGePoint3d centre = a + chord / 2 + side * toCentre;
                const ZcGeVector3d u = (a - centre).normal(), v = n3.crossProduct(u).normal();
                const auto arc = Painter::arcPoints(centre, u, v, radius, radius, 0, sweep);
                // The arc's first point is the segment's start, already in the list, so it is left
                // out.
                pts.insert(pts.end(), arc.begin() + 1, arc.end());
            } else {
                pts.push_back(b);
            }
        }
        m_p.lineModel(pts, false);
        return false;
    }
    bool draw(ZcGiDrawable* drawable) const override {
        auto* e = ZcDbEntity::cast(reinterpret_cast<ZcRxObject*>(drawable));
        // The nested entity uses the same Painter and so is placed by the transforms pushed at
        // this moment, as a block reference needs. Objects that are not entities are passed over.
        if (e && m_p.worldDraw && m_p.viewportDraw)
            drawEntity(m_p, *m_p.worldDraw, *m_p.viewportDraw, e);
        return false;
    }
    bool rowOfDots(int count, const ZcGePoint3d& start, const ZcGeVector3d& step) const override {
        // Each dot is a list of one point, and a count of 0 or less draws nothing. A start at x 0
        // with a step of 5 and a count of 3 gives dots at 0, 5 and 10.
        for (int i = 0; i < count; ++i) m_p.lineModel({start + step * i}, false);
        return false;
    }
    bool ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double major,
                       double minor, double start, double end, double tilt,
                       ZcGiArcType) const override {
        const ZcGeVector3d n = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
        ZcGeVector3d u = n.perpVector().normal();
        // The tilt turns the major axis about the normal, within the plane; `v` is computed
        // afterwards so that the minor axis turns with it.
        u = ZcGeMatrix3d::rotation(tilt, n) * u;
        const ZcGeVector3d v = n.crossProduct(u).normal();
        double sweep = end - start;
        // An end at or before the start means going on through angle 0: from 3/2 pi to 1/2 pi the
        // difference is -pi and the sweep becomes pi. Equal angles give the whole ellipse.
        if (sweep <= 0) sweep += 2 * std::numbers::pi;
        m_p.lineModel(Painter::arcPoints(center, u, v, major, minor, start, sweep), false);
        return false;
    }
    bool pushClipBoundary(ZcGiClipBoundary*) override { return false; }
    void popClipBoundary() override {}

protected:
    double reach() const {
        // Tied to the larger side of the field, so the ends stay far outside the view at any zoom.
        return std::max(m_p.view.fieldWidth(), m_p.view.fieldHeight()) * kInfiniteReach;
    }
    Painter& m_p;
};

class WorldGeometry : public Geometry<ZcGiWorldGeometry> {
public:
    using Geometry::Geometry;
    void setExtents(ZcGePoint3d*) const override {}
};

class ViewportGeometry : public Geometry<ZcGiViewportGeometry> {
public:
    using Geometry::Geometry;
    bool polylineEye(std::uint32_t n, const ZcGePoint3d* points) const override {
        return eye(n, points, false);
    }
    bool polygonEye(std::uint32_t n, const ZcGePoint3d* points) const override {
        return eye(n, points, true);
    }
    bool polylineDc(std::uint32_t n, const ZcGePoint3d* points) const override {
        return dc(n, points, false);
    }
    bool polygonDc(std::uint32_t n, const ZcGePoint3d* points) const override {
        return dc(n, points, true);
    }

private:
    bool eye(std::uint32_t n, const ZcGePoint3d* points, bool closed) const {
        // Eye points are taken back to world coordinates and handed to lineWorld, so the pushed
        // model transforms have no effect on them. A null array leaves the list empty and draws
        // nothing.
        const ZcGeMatrix3d toWorld = m_p.view.viewingMatrix().inverse();
        std::vector<ZcGePoint3d> w;
        for (std::uint32_t i = 0; points && i < n; ++i) w.push_back(toWorld * points[i]);
        m_p.lineWorld(w, closed, false);
        return false;
    }
    bool dc(std::uint32_t n, const ZcGePoint3d* points, bool closed) const {
        // The inverse undoes the projection that lineWorld is about to apply, so the points land
        // on the pixels they name and still share its pen and closing logic.
        const ZcGeMatrix3d toWorld = m_p.toDevice.inverse();
        std::vector<ZcGePoint3d> w;
        for (std::uint32_t i = 0; points && i < n; ++i) w.push_back(toWorld * points[i]);
        m_p.lineWorld(w, closed, false);
        return false;
    }
};

class Viewport : public ZcGiViewport {
public:
    explicit Viewport(const ZcGsView& view) : m_view(view) {}
    void getModelToEyeTransform(ZcGeMatrix3d& x) const override { x = m_view.viewingMatrix(); }
    void getEyeToModelTransform(ZcGeMatrix3d& x) const override {
        x = m_view.viewingMatrix().inverse();
    }
    void getWorldToEyeTransform(ZcGeMatrix3d& x) const override { x = m_view.viewingMatrix(); }
    void getEyeToWorldTransform(ZcGeMatrix3d& x) const override {
        x = m_view.viewingMatrix().inverse();
    }
    bool isPerspective() const override { return m_view.isPerspective(); }
    void getNumPixelsInUnitSquare(const ZcGePoint3d&, ZcGePoint2d& area, bool) const override {
        const double s = m_view.worldToDeviceMatrix().scale();
        area.set(s, s);
    }
    void getCameraLocation(ZcGePoint3d& p) const override { p = m_view.position(); }
    void getCameraTarget(ZcGePoint3d& p) const override { p = m_view.target(); }
    void getCameraUpVector(ZcGeVector3d& v) const override { v = m_view.upVector(); }
    std::uint32_t viewportId() const override { return 1; }
    std::int16_t zcadWindowId() const override { return 1; }
    void getViewportDcCorners(ZcGePoint2d& lowerLeft, ZcGePoint2d& upperRight) const override {
        ZcGsDCRect r;
        m_view.getViewport(r);
        // The device rectangle counts y from the top, so the lower edge is the larger y: a
        // viewport of 0 to 800 by 0 to 600 has its lower left at (0, 600) and its upper right at
        // (800, 0).
        lowerLeft.set(static_cast<double>(r.m_min_x), static_cast<double>(r.m_max_y));
        upperRight.set(static_cast<double>(r.m_max_x), static_cast<double>(r.m_min_y));
    }

private:
    const ZcGsView& m_view;
};

// Holds no drawing state of its own: traits, stack and context belong to the Painter, which must
// outlive it.
class WorldDraw : public ZcGiWorldDraw {
public:
    explicit WorldDraw(Painter& p) : m_p(p), m_geometry(p) {}
    ZcGiRegenType regenType() const override { return kZcGiStandardDisplay; }
    bool regenAbort() const override { return false; }
    ZcGiSubEntityTraits& subEntityTraits() const override { return m_p.traits; }
    ZcGiGeometry* rawGeometry() const override { return &m_geometry; }
    ZcGiWorldGeometry& geometry() const override { return m_geometry; }
    bool isDragging() const override { return false; }
    ZcGiContext* context() override { return &m_p.context; }
    std::uint32_t numberOfIsolines() const override { return 4; }
    double deviation(const ZcGiDeviationType, const ZcGePoint3d&) const override { return 0.5; }

private:
    Painter& m_p;
    // Mutable because the const accessors of the interface hand out a geometry that can be
    // changed.
    mutable WorldGeometry m_geometry;
};

// The viewport's counterpart of WorldDraw over the same Painter, with the view's description added
// for drawing that depends on it.
class ViewportDraw : public ZcGiViewportDraw {
public:
    explicit ViewportDraw(Painter& p) : m_p(p), m_viewport(p.view), m_geometry(p) {}
    ZcGiRegenType regenType() const override { return kZcGiStandardDisplay; }
    bool regenAbort() const override { return false; }
    ZcGiSubEntityTraits& subEntityTraits() const override { return m_p.traits; }
    ZcGiGeometry* rawGeometry() const override { return &m_geometry; }
    ZcGiViewportGeometry& geometry() const override { return m_geometry; }
    bool isDragging() const override { return false; }
    ZcGiContext* context() override { return &m_p.context; }
    std::uint32_t numberOfIsolines() const override { return 4; }
    double deviation(const ZcGiDeviationType, const ZcGePoint3d&) const override { return 0.5; }
    ZcGiViewport& viewport() const override { return m_viewport; }
    std::uint32_t sequenceNumber() const override { return 1; }
    bool isValidId(const std::uintptr_t) const override { return true; }
    ZcDbObjectId viewportObjectId() const override { return ZcDbObjectId::kNull; }

private:
    Painter& m_p;
    mutable Viewport m_viewport;
    mutable ViewportGeometry m_geometry;
};

void drawEntity(Painter& painter, ZcGiWorldDraw& world, ZcGiViewportDraw& viewport,
                ZcDbEntity* entity) {
    // Remembered because an entity may return with transforms still pushed, which would displace
    // whatever is drawn next.
    const std::size_t depth = painter.stack.size();
    // A false answer from the world drawing asks for the viewport drawing as well; a true one
    // means the entity is finished.
    if (!zcgiDrawEntity(entity, &world)) entity->viewportDraw(&viewport);
    // Cuts off what the entity left behind: a depth of 1 that has grown to 3 goes back to 1. If
    // the entity popped below its starting depth the lost entries are not made up, but at least
    // one always remains for back().
    painter.stack.resize(std::max<std::size_t>(1, std::min(depth, painter.stack.size())));
}

}  // namespace

void drawDrawable(const ZcGsView& view, CDC& dc, ZcDbObject* drawable) {
    if (!drawable) return;
    // A drawable of a database is opened for its drawing; one outside any
    // database draws as it is.
    ZcDbObjectPointer<ZcDbObject> opened;
    // An object the caller already has open for reading is used as it is. `opened` stands outside
    // this block because it has to keep the object open until the function returns.
    if (!drawable->objectId().isNull() && !drawable->isReadEnabled()) {
        opened.open(drawable->objectId(), ZcDb::kForRead);
        if (opened.openStatus() != Zcad::eOk) return;
        drawable = opened.object();
    }
    // Built before the contexts, which hold references to it, and so destroyed after them.
    Painter painter(view, dc);
    painter.context.m_db = drawable->database();
    ViewportDraw viewport(painter);
    WorldDraw world(painter);
    // The contexts are entered only now that both exist; from here on Geometry::draw can draw
    // nested entities.
    painter.worldDraw = &world;
    painter.viewportDraw = &viewport;
    // A block table record is tested first and drawn entity by entity, in the iterator's order.
    // Anything that is neither a record nor an entity draws nothing.
    if (auto* block = ZcDbBlockTableRecord::cast(drawable)) {
        ZcDbBlockTableRecordIterator* it = nullptr;
        if (block->newIterator(it) != Zcad::eOk || !it) return;
        // The iterator is the caller's to delete, and this covers each way out of the block.
        std::unique_ptr<ZcDbBlockTableRecordIterator> owned(it);
        for (; !it->done(); it->step()) {
            ZcDbEntity* entity = nullptr;
            // An entity that cannot be opened is skipped; `continue` still reaches step(), so the
            // rest of the block is drawn.
            if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk || !entity) continue;
            drawEntity(painter, world, viewport, entity);
            // Each entity is closed before the next is opened, so no more than one of the block's
            // entities is held open by this loop.
            entity->close();
        }
        return;
    }
    if (auto* entity = ZcDbEntity::cast(drawable)) drawEntity(painter, world, viewport, entity);
}

}  // namespace zgsi
