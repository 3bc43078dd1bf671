#pragma once
// Pictures of a drawing for the host to write, and pictures seen from a
// direction other than straight down: the host's view direction set so that
// entities choose their 3D drawing, the recorded primitives turned to the
// picture's axes, and primitives drawn with a thickness extruded as the host
// shows them. Header-only, for the libraries that link the recording
// context (tqheadless).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "headless/png.h"
#include "headless/recordedprimitive.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector3d.h"

namespace dozuv {

// The primitives drawn as an SVG and a PNG of the width (in pixels), appended
// to the pictures in that order; false, with the error set and nothing
// appended, when the PNG cannot be drawn.
inline bool demoAddPicture(std::vector<std::string>& pictures,
                           const std::vector<tqheadless::RecordedPrimitive>& seen, int width,
                           std::wstring& error) {
    std::string pngError;
    std::string png = tqheadless::renderPng(seen, width, pngError);
    if (png.empty()) {
        error = L"the picture could not be drawn";
        return false;
    }
    pictures.push_back(tqheadless::renderSvg(seen));
    pictures.push_back(std::move(png));
    return true;
}

// The smallest height at which a text reads in a picture, in pixels: 8 and
// a little to spare, since a picture's frame (its margin holds half its
// widest stroke in pixels) changes a little with its size.
inline constexpr double kDemoReadableTextPixels = 8.25;

// The width (in pixels) of a picture of the primitives whose smallest text
// (one that shows something) is at least kDemoReadableTextPixels high: at
// least `width`, and no larger than a PNG may be on either side, where the
// smallest text stays smaller. A picture taller at `width` than a PNG may
// be (a statement of thousands of tables one below another) is made
// narrower until it fits: drawn small rather than not at all.
inline int demoReadableWidth(const std::vector<tqheadless::RecordedPrimitive>& seen, int width) {
    double smallest = 0.0;
    for (const tqheadless::RecordedPrimitive& p : seen)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText && p.height > 0.0 &&
            std::isfinite(p.height) && p.shown.find_first_not_of(L' ') != std::wstring::npos &&
            (smallest == 0.0 || p.height < smallest))
            smallest = p.height;
    std::vector<tqheadless::RecordedPrimitive> kept;
    const std::vector<tqheadless::RecordedPrimitive>& finite =
        tqheadless::finitePrimitives(seen, kept);
    // The frame's margin holds half the widest stroke in pixels: a second
    // step makes up for the little it changes with the width.
    for (int step = 0; step < 3 && smallest > 0.0; ++step) {
        const tqheadless::PictureFrame frame = tqheadless::pictureFrame(finite, width, true);
        if (frame.scale * smallest >= kDemoReadableTextPixels) break;
        const double wanted =
            std::ceil(width * kDemoReadableTextPixels / (frame.scale * smallest)) + 1.0;
        const double tallest = frame.width > 0 ? wanted * frame.height / frame.width : wanted;
        const double fits =
            tallest > tqheadless::kPngMaxSide ? wanted * tqheadless::kPngMaxSide / tallest : wanted;
        const int next = static_cast<int>(std::min<double>(fits, tqheadless::kPngMaxSide));
        if (next <= width) break;
        width = next;
    }
    for (int step = 0; step < 3 && width > 16; ++step) {
        const tqheadless::PictureFrame frame = tqheadless::pictureFrame(finite, width, true);
        if (frame.height <= tqheadless::kPngMaxSide) break;
        width = std::max(16, static_cast<int>(std::floor(width * double(tqheadless::kPngMaxSide) /
                                                         frame.height)) -
                                 1);
    }
    return width;
}

// Sets the host's view direction ("VIEWDIR"); false when it is refused.
inline bool demoSetViewDir(const ZcGeVector3d& dir) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = dir.x;
    rb.resval.rpoint[1] = dir.y;
    rb.resval.rpoint[2] = dir.z;
    return zcedSetVar(L"VIEWDIR", &rb) == RTNORM;
}

// The primitives as seen along the view direction: picture x to the right,
// y up the screen, z toward the eye.
inline std::vector<tqheadless::RecordedPrimitive> demoSeenFrom(
    const std::vector<tqheadless::RecordedPrimitive>& recorded, const ZcGeVector3d& dir) {
    const ZcGeVector3d right = ZcGeVector3d::kZAxis.crossProduct(dir).normal();
    const ZcGeVector3d up = dir.crossProduct(right).normal();
    auto point = [&](const ZcGePoint3d& p) {
        const ZcGeVector3d v = p.asVector();
        return ZcGePoint3d(v.dotProduct(right), v.dotProduct(up), v.dotProduct(dir));
    };
    auto vector = [&](const ZcGeVector3d& v) {
        return ZcGeVector3d(v.dotProduct(right), v.dotProduct(up), v.dotProduct(dir));
    };
    std::vector<tqheadless::RecordedPrimitive> seen = recorded;
    for (tqheadless::RecordedPrimitive& p : seen) {
        for (ZcGePoint3d& at : p.points) at = point(at);
        for (ZcGePoint3d& at : p.outline) at = point(at);
        p.center = point(p.center);
        p.direction = vector(p.direction);
        p.normal = vector(p.normal);
    }
    return seen;
}

// Every line, lightweight polyline or circle drawn with a thickness,
// followed by its copy moved by the thickness along its normal and the lines
// that join them (a circle's at its four quarters, a polyline's at its
// vertices): a thick circle shows as a tube, a thick line as a wall.
inline std::vector<tqheadless::RecordedPrimitive> demoExtruded(
    const std::vector<tqheadless::RecordedPrimitive>& recorded) {
    using Prim = tqheadless::RecordedPrimitive;
    std::vector<Prim> out;
    out.reserve(recorded.size());
    for (const Prim& p : recorded) {
        out.push_back(p);
        const double t = p.traits.thickness;
        const bool circle = p.kind == Prim::Kind::kCircle;
        const bool line = p.kind == Prim::Kind::kPolyline || p.kind == Prim::Kind::kPline;
        if (t == 0.0 || (!circle && !line)) continue;
        const ZcGeVector3d along = p.normal.normal() * t;
        Prim top = p;
        for (ZcGePoint3d& at : top.points) at += along;
        for (ZcGePoint3d& at : top.outline) at += along;
        top.center += along;
        out.push_back(top);
        const std::vector<ZcGePoint3d>& base = circle ? p.outline : p.points;
        std::vector<std::size_t> joined;
        if (circle && base.size() >= 4)
            for (std::size_t q = 0; q < 4; ++q) joined.push_back(q * base.size() / 4);
        else if (!circle)
            for (std::size_t i = 0; i < base.size(); ++i) joined.push_back(i);
        // Each joining line takes the primitive's traits, not its points:
        // a copy of those per vertex would make a long wall quadratic.
        Prim bare = p;
        bare.kind = Prim::Kind::kPolyline;
        bare.points.clear();
        bare.outline.clear();
        bare.bulges.clear();
        bare.closed = false;
        for (std::size_t i : joined) {
            Prim edge = bare;
            edge.points = {base[i], base[i] + along};
            out.push_back(edge);
        }
    }
    return out;
}

// Every lightweight polyline drawn with a width shown by its two edges
// (mitred at its corners, joined across at the ends of an open one) in its
// place, as a wall shows in plan; the pictures draw every line thin.
inline std::vector<tqheadless::RecordedPrimitive> demoWidened(
    const std::vector<tqheadless::RecordedPrimitive>& recorded) {
    using Prim = tqheadless::RecordedPrimitive;
    std::vector<Prim> out;
    out.reserve(recorded.size());
    for (const Prim& p : recorded) {
        std::vector<ZcGePoint3d> pts;
        for (const ZcGePoint3d& at : p.outline)
            if (pts.empty() || !at.isEqualTo(pts.back())) pts.push_back(at);
        if (p.closed && pts.size() > 1 && pts.front().isEqualTo(pts.back())) pts.pop_back();
        if (p.kind != Prim::Kind::kPline || !(p.plineWidth > 0.0) || pts.size() < 2) {
            out.push_back(p);
            continue;
        }
        const std::size_t n = pts.size();
        const double half = p.plineWidth / 2.0;
        // The unit normal left of the segment from point i to the next.
        auto left = [&](std::size_t i) {
            return p.normal.crossProduct(pts[(i + 1) % n] - pts[i]).normal();
        };
        Prim side = p;
        side.kind = Prim::Kind::kPolyline;
        side.points.clear();
        side.outline.clear();
        side.bulges.clear();
        side.closed = false;
        side.plineWidth = 0.0;
        Prim a = side, b = side;
        for (std::size_t i = 0; i < n; ++i) {
            const bool before = i > 0 || p.closed, after = i + 1 < n || p.closed;
            const ZcGeVector3d l1 = after ? left(i) : left(i - 1);
            const ZcGeVector3d l0 = before ? left((i + n - 1) % n) : l1;
            const double cosine = 1.0 + l0.dotProduct(l1);
            const ZcGeVector3d off = cosine > 1e-6 ? (l0 + l1) * (half / cosine) : l1 * half;
            a.points.push_back(pts[i] + off);
            b.points.push_back(pts[i] - off);
        }
        if (p.closed) {
            a.points.push_back(a.points.front());
            b.points.push_back(b.points.front());
        }
        out.push_back(a);
        out.push_back(b);
        if (!p.closed)
            for (std::size_t i : {std::size_t{0}, n - 1}) {
                Prim end = side;
                end.points = {a.points[i], b.points[i]};
                out.push_back(end);
            }
    }
    return out;
}

// What the entities draw, visible ones only; model space when `only` is
// null.
inline std::vector<tqheadless::RecordedPrimitive> demoRecordEntities(
    ZcDbDatabase* db, const std::vector<ZcDbObjectId>* only) {
    if (!only) return tqheadless::recordModelSpace(db);
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    for (const ZcDbObjectId& id : *only) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (e->visibility() == ZcDb::kVisible) draw.drawEntity(e);
        e->close();
    }
    return draw.takePrimitives();
}

// The box of what was drawn in plan, texts with their width and height;
// false when nothing was.
inline bool demoDrawnBox(const std::vector<tqheadless::RecordedPrimitive>& drawn, ZcGePoint2d& low,
                         ZcGePoint2d& high) {
    low = ZcGePoint2d(1e300, 1e300);
    high = ZcGePoint2d(-1e300, -1e300);
    auto reach = [&](const ZcGePoint3d& at) {
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
        low.x = std::min(low.x, at.x), low.y = std::min(low.y, at.y);
        high.x = std::max(high.x, at.x), high.y = std::max(high.y, at.y);
    };
    for (const tqheadless::RecordedPrimitive& p : drawn) {
        for (const ZcGePoint3d& at : p.points) reach(at);
        for (const ZcGePoint3d& at : p.outline) reach(at);
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText) {
            // The text's box: along its direction, then up by its height.
            const ZcGeVector3d along =
                p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
            const ZcGeVector3d up = ZcGeVector3d::kZAxis.crossProduct(along);
            for (double a : {0.0, p.width})
                for (double u : {0.0, p.height}) reach(p.center + along * a + up * u);
        }
    }
    return low.x <= high.x;
}

// What the primitives draw inside the window (low to high, in plan), as a
// viewport of a layout shows it: lines, arcs and outlines cut at its edges
// into lines, filled areas cut to polygons (a shell or mesh face by face),
// texts kept whole when they stand inside and left out when they do not;
// construction lines and rays left out. A picture of the result is framed
// by the window, not by the whole of a long road.
inline std::vector<tqheadless::RecordedPrimitive> demoCutToWindow(
    const std::vector<tqheadless::RecordedPrimitive>& recorded, const ZcGePoint2d& low,
    const ZcGePoint2d& high) {
    using Prim = tqheadless::RecordedPrimitive;
    std::vector<Prim> out;
    auto inside = [&](const ZcGePoint3d& p) {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
    };
    // The primitive's traits, clip and marker with no geometry of its own.
    auto bare = [](const Prim& p, Prim::Kind kind) {
        Prim b;
        b.kind = kind;
        b.traits = p.traits;
        b.marker = p.marker;
        b.clip = p.clip;
        b.depth = p.depth;
        b.normal = p.normal;
        return b;
    };
    // A line through the points cut to the window (Liang-Barsky per segment).
    auto cutLine = [&](const Prim& p, const std::vector<ZcGePoint3d>& pts) {
        Prim piece = bare(p, Prim::Kind::kPolyline);
        auto flush = [&] {
            if (piece.points.size() > 1) out.push_back(piece);
            piece.points.clear();
        };
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const ZcGePoint3d a = pts[i], b = pts[i + 1];
            const ZcGeVector3d d = b - a;
            double t0 = 0.0, t1 = 1.0;
            bool visible = true;
            const double ps[] = {-d.x, d.x, -d.y, d.y};
            const double qs[] = {a.x - low.x, high.x - a.x, a.y - low.y, high.y - a.y};
            for (int k = 0; k < 4 && visible; ++k) {
                if (ps[k] == 0.0) {
                    visible = qs[k] >= 0.0;
                    continue;
                }
                const double t = qs[k] / ps[k];
                if (ps[k] < 0.0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                visible = t0 <= t1;
            }
            if (!visible) {
                flush();
                continue;
            }
            const ZcGePoint3d from = a + d * t0, to = a + d * t1;
            if (piece.points.empty() || t0 > 0.0) {
                flush();
                piece.points.push_back(from);
            }
            piece.points.push_back(to);
            if (t1 < 1.0) flush();
        }
        flush();
    };
    // A filled area cut to the window (Sutherland-Hodgman, edge by edge).
    auto cutArea = [&](const Prim& p, std::vector<ZcGePoint3d> poly) {
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            auto keeps = [&](const ZcGePoint3d& q) {
                switch (edge) {
                    case 0:
                        return q.x >= low.x;
                    case 1:
                        return q.x <= high.x;
                    case 2:
                        return q.y >= low.y;
                    default:
                        return q.y <= high.y;
                }
            };
            auto crossing = [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
                const double t = edge == 0   ? (low.x - a.x) / (b.x - a.x)
                                 : edge == 1 ? (high.x - a.x) / (b.x - a.x)
                                 : edge == 2 ? (low.y - a.y) / (b.y - a.y)
                                             : (high.y - a.y) / (b.y - a.y);
                return a + (b - a) * t;
            };
            std::vector<ZcGePoint3d> kept;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const ZcGePoint3d& a = poly[(i + poly.size() - 1) % poly.size()];
                const ZcGePoint3d& b = poly[i];
                if (keeps(b)) {
                    if (!keeps(a)) kept.push_back(crossing(a, b));
                    kept.push_back(b);
                } else if (keeps(a)) {
                    kept.push_back(crossing(a, b));
                }
            }
            poly = std::move(kept);
        }
        if (poly.size() < 3) return;
        Prim area = bare(p, Prim::Kind::kPolygon);
        area.points = std::move(poly);
        out.push_back(std::move(area));
    };
    for (const Prim& p : recorded) {
        const bool filled = p.traits.fillType == kZcGiFillAlways;
        switch (p.kind) {
            case Prim::Kind::kText: {
                ZcGePoint2d a, b;
                if (demoDrawnBox({p}, a, b) && a.x >= low.x && b.x <= high.x && a.y >= low.y &&
                    b.y <= high.y)
                    out.push_back(p);
                break;
            }
            case Prim::Kind::kPolyline:
            case Prim::Kind::kPolygon:
            case Prim::Kind::kCircle:
            case Prim::Kind::kArc:
            case Prim::Kind::kPline: {
                const bool outlined = p.kind == Prim::Kind::kCircle || p.kind == Prim::Kind::kArc ||
                                      p.kind == Prim::Kind::kPline;
                std::vector<ZcGePoint3d> pts = outlined ? p.outline : p.points;
                const bool closed = p.kind == Prim::Kind::kPolygon ||
                                    p.kind == Prim::Kind::kCircle ||
                                    (p.kind == Prim::Kind::kArc && p.arcType != kZcGiArcSimple) ||
                                    (p.kind == Prim::Kind::kPline && p.closed);
                if (std::all_of(pts.begin(), pts.end(), inside)) {
                    out.push_back(p);
                } else if (filled && closed && p.kind != Prim::Kind::kPline) {
                    cutArea(p, pts);
                } else {
                    if (closed && !pts.empty()) pts.push_back(pts.front());
                    cutLine(p, pts);
                }
                break;
            }
            case Prim::Kind::kShell:
            case Prim::Kind::kMesh: {
                if (std::all_of(p.points.begin(), p.points.end(), inside)) {
                    out.push_back(p);
                    break;
                }
                std::vector<std::vector<ZcGePoint3d>> faces;
                if (p.kind == Prim::Kind::kShell) {
                    for (std::size_t i = 0; i < p.faces.size();) {
                        const int k = std::abs(p.faces[i]);
                        std::vector<ZcGePoint3d> face;
                        for (int j = 1; j <= k && i + j < p.faces.size(); ++j)
                            face.push_back(p.points[p.faces[i + j]]);
                        faces.push_back(std::move(face));
                        i += k + 1;
                    }
                } else {
                    for (std::uint32_t r = 0; r + 1 < p.rows; ++r)
                        for (std::uint32_t c = 0; c + 1 < p.columns; ++c)
                            faces.push_back({p.points[r * p.columns + c],
                                             p.points[r * p.columns + c + 1],
                                             p.points[(r + 1) * p.columns + c + 1],
                                             p.points[(r + 1) * p.columns + c]});
                }
                for (std::vector<ZcGePoint3d>& face : faces) {
                    if (filled) {
                        cutArea(p, face);
                    } else if (!face.empty()) {
                        face.push_back(face.front());
                        cutLine(p, face);
                    }
                }
                break;
            }
            case Prim::Kind::kXline:
            case Prim::Kind::kRay:
                break;
        }
    }
    return out;
}

// Model space (or only the entities given) recorded as on a white sheet:
// what paints itself in the background colour to hide what lies beneath (a
// building's gaps in its walls, the stairs' fill) takes the sheet's white,
// as it takes the screen's colour in the host. The host's colours are left
// as they were.
inline std::vector<tqheadless::RecordedPrimitive> demoRecordOnWhiteSheet(
    ZcDbDatabase* db, const std::vector<ZcDbObjectId>* only = nullptr) {
    const tqheadless::WhitePage sheet;
    return demoRecordEntities(db, only);
}

// Model space (or only the entities given) on a white sheet in plan (wide
// polylines by their edges) and, with a direction, seen from it (what is
// drawn with a thickness extruded), each appended to the pictures as an SVG
// and a PNG 1200 pixels wide; the view direction is straight down again
// afterwards. False, with the error set, when a picture fails.
inline bool demoPlanAndView(ZcDbDatabase* db, const ZcGeVector3d* dir,
                            std::vector<std::string>& pictures, std::wstring& error,
                            const std::vector<ZcDbObjectId>* only = nullptr) {
    if (!demoSetViewDir(ZcGeVector3d::kZAxis)) {
        error = L"the view direction cannot be set";
        return false;
    }
    if (!demoAddPicture(pictures, demoWidened(demoRecordOnWhiteSheet(db, only)), 1200, error))
        return false;
    if (!dir) return true;
    demoSetViewDir(*dir);
    const std::vector<tqheadless::RecordedPrimitive> solid = demoRecordOnWhiteSheet(db, only);
    demoSetViewDir(ZcGeVector3d::kZAxis);
    return demoAddPicture(pictures, demoSeenFrom(demoExtruded(solid), *dir), 1200, error);
}

}  // namespace dozuv
