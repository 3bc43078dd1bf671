// The road commands' surface: its box tree answers bit for bit what looking
// at every triangle answers, on random surfaces and on the segments that
// test it hardest (along edges, through corners, along the surface's edge
// and a hair off it, off the surface); a kept surface is built again
// exactly when the drawing changed, and is one for every command library
// that asks for it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/hostdemolibrary.h"
#include "host/road/hostroadgroundsurface.h"
#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::road::GroundSurface;
using dozuv::road::SurfaceCutPoint;

// Where the road's sites lie: coordinates of this size round as the user's do.
constexpr double kGroundSiteX = 453000.0, kGroundSiteY = 1283000.0;

bool groundSameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A site of triangles: a jittered grid cut into two triangles a cell (by a
// random diagonal), sharing corners and sides exactly, and, when asked, a
// scatter of loose triangles over it: overlapping, slivers, sides a hair
// apart, triangles without area.
struct GroundSite {
    std::vector<ZcGePoint3d> corners;
    std::vector<ZcGePoint2d> points;  // the grid's corners
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> sides;
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> rim;  // the grid's outer sides
    double west = 0, east = 0, south = 0, north = 0;
};

GroundSite groundSite(std::mt19937_64& random, int columns, int rows, double cell, double jitter,
                      int loose) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GroundSite site;
    std::vector<ZcGePoint3d> grid;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const bool inner = i > 0 && j > 0 && i < columns && j < rows;
            const double dx = inner ? (unit(random) - 0.5) * jitter * cell : 0.0;
            const double dy = inner ? (unit(random) - 0.5) * jitter * cell : 0.0;
            grid.emplace_back(kGroundSiteX + i * cell + dx, kGroundSiteY + j * cell + dy,
                              100.0 + 20.0 * unit(random));
        }
    auto at = [&](int i, int j) { return grid[std::size_t(j * (columns + 1) + i)]; };
    auto plan = [](const ZcGePoint3d& p) { return ZcGePoint2d(p.x, p.y); };
    for (const ZcGePoint3d& p : grid) site.points.push_back(plan(p));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const ZcGePoint3d a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1),
                              d = at(i, j + 1);
            const bool rising = unit(random) < 0.5;
            const ZcGePoint3d triangles[2][3] = {{a, b, rising ? c : d}, {rising ? a : b, c, d}};
            for (const auto& t : triangles)
                for (int k = 0; k < 3; ++k) {
                    site.corners.push_back(t[k]);
                    site.sides.emplace_back(plan(t[k]), plan(t[(k + 1) % 3]));
                }
        }
    for (int i = 0; i < columns; ++i) {
        site.rim.emplace_back(plan(at(i, 0)), plan(at(i + 1, 0)));
        site.rim.emplace_back(plan(at(i, rows)), plan(at(i + 1, rows)));
    }
    for (int j = 0; j < rows; ++j) {
        site.rim.emplace_back(plan(at(0, j)), plan(at(0, j + 1)));
        site.rim.emplace_back(plan(at(columns, j)), plan(at(columns, j + 1)));
    }
    site.west = kGroundSiteX;
    site.east = kGroundSiteX + columns * cell;
    site.south = kGroundSiteY;
    site.north = kGroundSiteY + rows * cell;
    auto anywhere = [&] {
        return ZcGePoint3d(site.west + (site.east - site.west) * unit(random),
                           site.south + (site.north - site.south) * unit(random),
                           100.0 + 20.0 * unit(random));
    };
    for (int k = 0; k < loose; ++k) {
        const ZcGePoint3d a = anywhere();
        const double size = cell * (0.2 + 3.0 * unit(random));
        const double angle = 6.283185307179586 * unit(random);
        ZcGePoint3d b(a.x + size * std::cos(angle), a.y + size * std::sin(angle), a.z + 1.0);
        ZcGePoint3d c = anywhere();
        switch (k % 5) {
            case 0:  // a sliver: its third corner a micrometre or so off the side
                c = ZcGePoint3d((a.x + b.x) / 2 - 2e-6 * std::sin(angle),
                                (a.y + b.y) / 2 + 2e-6 * std::cos(angle), a.z);
                break;
            case 1:  // no area at all
                c = ZcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, a.z);
                break;
            case 2:  // a small one near a grid corner
                c = ZcGePoint3d(a.x + cell * 0.1, a.y - cell * 0.07, a.z);
                break;
            default:
                break;
        }
        for (const ZcGePoint3d& p : {a, b, c}) site.corners.push_back(p);
        site.sides.emplace_back(ZcGePoint2d(a.x, a.y), ZcGePoint2d(b.x, b.y));
    }
    return site;
}

// The segments that test the tree: random ones in and around the site, of
// every length; along sides (ending on their corners, or past them);
// through corners; along the site's rim and a hair to either side of it;
// off the site; of no length.
std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> groundSegments(std::mt19937_64& random,
                                                                const GroundSite& site, int each) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double width = site.east - site.west, height = site.north - site.south;
    auto around = [&] {
        return ZcGePoint2d(site.west - 0.2 * width + 1.4 * width * unit(random),
                           site.south - 0.2 * height + 1.4 * height * unit(random));
    };
    auto pick = [&](const auto& list) { return list[std::size_t(random() % list.size())]; };
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> segments;
    for (int k = 0; k < each; ++k) {
        const ZcGePoint2d a = around();
        const double length = std::pow(10.0, -1.0 + 3.5 * unit(random));
        const double angle = 6.283185307179586 * unit(random);
        segments.emplace_back(a, a + ZcGeVector2d(std::cos(angle), std::sin(angle)) * length);
    }
    for (int k = 0; k < each; ++k) {
        const auto [p, q] = pick(site.sides);
        const ZcGeVector2d d = q - p;
        switch (k % 3) {
            case 0:
                segments.emplace_back(p, q);
                break;
            case 1:
                segments.emplace_back(q, p);
                break;
            default:
                segments.emplace_back(p - d * (3.0 * unit(random)), q + d * (3.0 * unit(random)));
        }
    }
    for (int k = 0; k < each; ++k) {
        const ZcGePoint2d c = pick(site.points);
        const double angle = 6.283185307179586 * unit(random);
        const ZcGeVector2d d(std::cos(angle), std::sin(angle));
        const double length = 5.0 + 80.0 * unit(random);
        segments.emplace_back(c - d * (length * unit(random)), c + d * (length * unit(random)));
        // From a corner to another, across whatever lies between.
        segments.emplace_back(c, pick(site.points));
    }
    const double hairs[] = {0.0, 0.4e-6, -0.4e-6, 0.99e-6, -0.99e-6, 3e-6, -3e-6};
    for (int k = 0; k < each; ++k) {
        const auto [p, q] = pick(site.rim);
        const ZcGeVector2d d = q - p;
        const ZcGeVector2d across = ZcGeVector2d(-d.y, d.x).normal() * hairs[k % 7];
        // Along the whole rim's side of the site, and past it.
        const double past = k % 2 ? 0.0 : 40.0 * unit(random);
        segments.emplace_back(p + across - d.normal() * past, q + across + d.normal() * past);
    }
    for (int k = 0; k < each / 4 + 1; ++k) {
        const ZcGePoint2d a(site.east + 10.0 + 100.0 * unit(random),
                            site.south + height * unit(random));
        segments.emplace_back(a, a + ZcGeVector2d(50.0 * unit(random), 30.0 * unit(random)));
        const ZcGePoint2d c = pick(site.points);
        segments.emplace_back(c, c);
    }
    return segments;
}

// The points that test elevationAt: random ones, corners, points on sides,
// the rim, off the site, and some that are no points at all.
std::vector<ZcGePoint2d> groundPoints(std::mt19937_64& random, const GroundSite& site, int each) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double width = site.east - site.west, height = site.north - site.south;
    std::vector<ZcGePoint2d> points;
    auto pick = [&](const auto& list) { return list[std::size_t(random() % list.size())]; };
    for (int k = 0; k < each; ++k) {
        points.emplace_back(site.west - 0.1 * width + 1.2 * width * unit(random),
                            site.south - 0.1 * height + 1.2 * height * unit(random));
        points.push_back(pick(site.points));
        const auto [p, q] = pick(site.sides);
        points.push_back(p + (q - p) * unit(random));
        const auto [r, s] = pick(site.rim);
        const ZcGeVector2d across = ZcGeVector2d(-(s - r).y, (s - r).x).normal();
        points.push_back(r + (s - r) * unit(random) + across * (2e-6 * (unit(random) - 0.5)));
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    points.emplace_back(nan, kGroundSiteY);
    points.emplace_back(kGroundSiteX, inf);
    points.emplace_back(-inf, -inf);
    return points;
}

void expectSamePieces(const std::vector<std::vector<SurfaceCutPoint>>& indexed,
                      const std::vector<std::vector<SurfaceCutPoint>>& scanned,
                      const std::string& where) {
    ASSERT_EQ(indexed.size(), scanned.size()) << where;
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        ASSERT_EQ(indexed[i].size(), scanned[i].size()) << where << " piece " << i;
        for (std::size_t k = 0; k < indexed[i].size(); ++k) {
            const SurfaceCutPoint &a = indexed[i][k], &b = scanned[i][k];
            EXPECT_TRUE(groundSameBits(a.at, b.at) && groundSameBits(a.point.x, b.point.x) &&
                        groundSameBits(a.point.y, b.point.y) &&
                        groundSameBits(a.point.z, b.point.z))
                << where << " piece " << i << " point " << k;
        }
    }
}

std::string groundSegmentText(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    char text[160];
    std::snprintf(text, sizeof text, "(%.17g, %.17g)-(%.17g, %.17g)", a.x, a.y, b.x, b.y);
    return text;
}

// Each query of the tree against the scan over a site.
void expectTreeAsScan(const GroundSurface& surface, std::mt19937_64& random, const GroundSite& site,
                      int each, int& covered, int& crossed) {
    for (const ZcGePoint2d& p : groundPoints(random, site, each)) {
        double indexed = -1.0, scanned = -1.0;
        const bool inIndexed = surface.elevationAt(p, indexed);
        const bool inScanned = surface.scanElevationAt(p, scanned);
        ASSERT_EQ(inIndexed, inScanned) << groundSegmentText(p, p);
        if (inScanned) EXPECT_TRUE(groundSameBits(indexed, scanned)) << groundSegmentText(p, p);
    }
    for (const auto& [a, b] : groundSegments(random, site, each)) {
        const std::string where = groundSegmentText(a, b);
        const std::vector<double> crossings = surface.edgeCrossings(a, b);
        const std::vector<double> scannedCrossings = surface.scanEdgeCrossings(a, b);
        ASSERT_EQ(crossings.size(), scannedCrossings.size()) << where;
        for (std::size_t k = 0; k < crossings.size(); ++k)
            EXPECT_TRUE(groundSameBits(crossings[k], scannedCrossings[k])) << where << " " << k;
        const auto pieces = surface.coveredPieces(a, b);
        expectSamePieces(pieces, surface.scanCoveredPieces(a, b), where);
        covered += pieces.empty() ? 0 : 1;
        crossed += crossings.empty() ? 0 : 1;
    }
}

TEST(HostRoadGroundSurface, TheTreeAnswersAsTheScanOnRandomSites) {
    const struct {
        int columns, rows;
        double cell, jitter;
        int loose;
    } sites[] = {
        {40, 12, 10.0, 0.0, 0},   // a plain grid: sides in line across the site
        {30, 30, 7.5, 0.8, 0},    // jittered
        {25, 8, 12.0, 0.6, 150},  // with loose, overlapping triangles and slivers
        {3, 2, 50.0, 0.5, 3},     // a handful: the tree's root is a leaf
        {120, 4, 5.0, 0.3, 40},   // long and narrow, as along a road
    };
    std::mt19937_64 random(20240611);
    for (const auto& s : sites) {
        const GroundSite site = groundSite(random, s.columns, s.rows, s.cell, s.jitter, s.loose);
        const GroundSurface surface(site.corners);
        ASSERT_FALSE(surface.empty());
        int covered = 0, crossed = 0;
        expectTreeAsScan(surface, random, site, 400, covered, crossed);
        // The cases are not all idle: most segments meet the site.
        EXPECT_GT(covered, 400) << s.columns << "x" << s.rows;
        EXPECT_GT(crossed, 400) << s.columns << "x" << s.rows;
    }
}

TEST(HostRoadGroundSurface, ASegmentAlongTheSitesEdgeOrAHairOffItLiesOnIt) {
    std::mt19937_64 random(7);
    const GroundSite site = groundSite(random, 10, 4, 10.0, 0.0, 0);
    const GroundSurface surface(site.corners);
    const ZcGePoint2d a(kGroundSiteX + 5.0, kGroundSiteY), b(kGroundSiteX + 65.0, kGroundSiteY);
    for (const double off : {0.0, -0.5e-6, 0.5e-6}) {
        const ZcGeVector2d across(0.0, off);
        const auto pieces = surface.coveredPieces(a + across, b + across);
        ASSERT_EQ(pieces.size(), 1u) << off;
        EXPECT_EQ(pieces[0].front().at, 0.0) << off;
        EXPECT_EQ(pieces[0].back().at, 1.0) << off;
        expectSamePieces(pieces, surface.scanCoveredPieces(a + across, b + across), "rim");
    }
    // Two micrometres off, outside, the cut misses the site.
    EXPECT_TRUE(
        surface.coveredPieces(a - ZcGeVector2d(0, 2e-6), b - ZcGeVector2d(0, 2e-6)).empty());
}

TEST(HostRoadGroundSurface, TheElevationIsThePlaneOfTheTriangleUnderThePoint) {
    // One plane over the whole site: wherever the point, the same answer.
    std::vector<ZcGePoint3d> corners;
    auto plane = [](double x, double y) {
        return 150.0 + 0.01 * (x - kGroundSiteX) - 0.02 * (y - kGroundSiteY);
    };
    std::mt19937_64 random(11);
    const GroundSite site = groundSite(random, 20, 20, 5.0, 0.7, 0);
    for (const ZcGePoint3d& p : site.corners) corners.emplace_back(p.x, p.y, plane(p.x, p.y));
    const GroundSurface surface(corners);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 500; ++k) {
        const ZcGePoint2d p(kGroundSiteX + 100.0 * unit(random),
                            kGroundSiteY + 100.0 * unit(random));
        double z = 0.0;
        ASSERT_TRUE(surface.elevationAt(p, z));
        EXPECT_NEAR(z, plane(p.x, p.y), 1e-7);
    }
    double z = 0.0;
    EXPECT_FALSE(surface.elevationAt(ZcGePoint2d(kGroundSiteX - 1.0, kGroundSiteY + 50.0), z));
}

// A drawing with triangles on the surface's layer, as SURFACE draws them.
struct HostRoadKeptSurface : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId triangle(double x, double y, const wchar_t* layer = dozuv::road::kSurfaceLayer) {
        ZcGePoint3dArray corners;
        for (const ZcGePoint3d& p :
             {ZcGePoint3d(x, y, 1), ZcGePoint3d(x + 10, y, 2), ZcGePoint3d(x, y + 10, 3)})
            corners.append(p);
        auto* polyline = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, corners, true);
        polyline->setDatabaseDefaults(&db);
        polyline->setLayer(layer);
        return tqtest::addToModelSpace(&db, polyline);
    }
    std::shared_ptr<const GroundSurface> kept() {
        return GroundSurface::kept(&db, dozuv::road::kSurfaceLayer);
    }
    void SetUp() override {
        tqtest::addLayer(&db, dozuv::road::kSurfaceLayer);
        tqtest::addLayer(&db, L"Другой");
        triangle(0, 0);
        triangle(20, 0);
    }
};

TEST_F(HostRoadKeptSurface, ItIsBuiltOnceWhileTheDrawingStaysAsItWas) {
    const auto first = kept();
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(kept().get(), first.get());
    // Reading the drawing changes nothing.
    EXPECT_EQ(GroundSurface(&db).size(), 2u);
    EXPECT_EQ(kept().get(), first.get());
    // The layer is found whatever the letter case.
    EXPECT_EQ(GroundSurface::kept(&db, L"треугольники")->size(), 2u);
}

TEST_F(HostRoadKeptSurface, ItSeesEveryChangeOfTheDrawing) {
    const auto before = kept();
    ASSERT_EQ(before->size(), 2u);
    double z = 0.0;
    const ZcGePoint2d inFirst(2.0, 2.0);
    ASSERT_TRUE(before->elevationAt(inFirst, z));

    const ZcDbObjectId added = triangle(40, 0);
    EXPECT_EQ(kept()->size(), 3u) << "a triangle added";

    triangle(60, 0, L"Другой");
    EXPECT_EQ(kept()->size(), 3u) << "a triangle on another layer";

    {
        // The first triangle's corner raised through its vertex.
        ZcDbObjectId first;
        ZcDbBlockTableRecordIterator* raw = nullptr;
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
        ASSERT_EQ(ms->newIterator(raw), Zcad::eOk);
        std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
        ASSERT_EQ(it->getEntityId(first), Zcad::eOk);
        ms.close();
        ZcDbObjectPointer<ZcDb3dPolyline> polyline(first, ZcDb::kForWrite);
        ASSERT_EQ(polyline.openStatus(), Zcad::eOk);
        std::unique_ptr<ZcDbObjectIterator> vertices(polyline->vertexIterator());
        for (; !vertices->done(); vertices->step())
            if (auto* v = ZcDb3dPolylineVertex::cast(vertices->entity()))
                v->setPosition(v->position() + ZcGeVector3d(0, 0, 100));
    }
    double raised = 0.0;
    ASSERT_TRUE(kept()->elevationAt(inFirst, raised));
    EXPECT_NEAR(raised, z + 100.0, 1e-9) << "a corner moved";

    {
        ZcDbObjectPointer<ZcDbEntity> erased(added, ZcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Zcad::eOk);
    }
    EXPECT_EQ(kept()->size(), 2u) << "a triangle erased";

    db.startUndoGroup(L"ADD");
    triangle(80, 0);
    db.endUndoGroup();
    EXPECT_EQ(kept()->size(), 3u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(kept()->size(), 2u) << "an undo";
}

TEST_F(HostRoadKeptSurface, ATriangleOpenForWriteWhileItIsBuiltKeepsItFromBeingKept) {
    ZcDbObjectId first;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* raw = nullptr;
        ASSERT_EQ(ms->newIterator(raw), Zcad::eOk);
        std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
        ASSERT_EQ(it->getEntityId(first), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<ZcDb3dPolyline> open(first, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        EXPECT_EQ(kept()->size(), 1u);
    }
    // Closed unchanged, it is a triangle of the surface again.
    EXPECT_EQ(kept()->size(), 2u);
}

// The command libraries of the road that ask for the drawing's surface,
// open as the host opens them, with the modules they show loaded.
struct HostRoadKeptSurfaceAcrossLibraries : dozuvtest::HostSessionTest {
    using Kept = std::shared_ptr<const GroundSurface> (*)(ZcDbDatabase*, const std::wstring&);
    std::vector<void*> handles;
    void TearDown() override {
        for (void* handle : handles) dlclose(handle);
        HostSessionTest::TearDown();
    }
    // The library's own answer to GroundSurface::kept: the definition a
    // lookup in the library finds first, its own if it has one.
    Kept keptOf(const char* file) {
        return reinterpret_cast<Kept>(
            symbolOf(file,
                     "_ZN5dozuv4road13GroundSurface4keptEP12ZcDbDatabaseRKNSt7__cxx1112basic_"
                     "stringIwSt11char_traitsIwESaIwEEE"));
    }
    void* symbolOf(const char* file, const char* symbol) {
        void* handle = dlopen(dozuv::DemoLibrary::pathOf(file).c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        if (!handle) return nullptr;
        handles.push_back(handle);
        return dlsym(handle, symbol);
    }
};

// The corridors module keeps one surface-section function, installed by
// whichever library asks first, and a command's cache must be the one that
// function reads: both libraries find the same definitions.
TEST_F(HostRoadKeptSurfaceAcrossLibraries, TheCorridorsAndTheVolumesShareOneSurfaceSection) {
    transcriptOf("LOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n");
    for (const char* symbol : {"_ZN5dozuv4road21installSurfaceSectionEv",
                               "_ZN5dozuv4road19SurfaceSectionCacheC1EP12ZcDbDatabase"}) {
        void* corridors = symbolOf("libdozuvroadcorridors.so", symbol);
        void* volumes = symbolOf("libdozuvroadvolumes.so", symbol);
        ASSERT_NE(corridors, nullptr) << symbol;
        EXPECT_EQ(corridors, volumes) << symbol;
    }
}

TEST_F(HostRoadKeptSurfaceAcrossLibraries, TheCorridorsAndTheVolumesShareOne) {
    transcriptOf("LOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n");
    ZcDbDatabase drawing;
    ZcDbDatabase* db = &drawing;
    tqtest::addLayer(db, dozuv::road::kSurfaceLayer);
    ZcGePoint3dArray corners;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 1), ZcGePoint3d(10, 0, 2), ZcGePoint3d(0, 10, 3)})
        corners.append(p);
    auto* triangle = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, corners, true);
    triangle->setDatabaseDefaults(db);
    triangle->setLayer(dozuv::road::kSurfaceLayer);
    tqtest::addToModelSpace(db, triangle);

    const Kept corridors = keptOf("libdozuvroadcorridors.so");
    const Kept volumes = keptOf("libdozuvroadvolumes.so");
    ASSERT_NE(corridors, nullptr);
    ASSERT_NE(volumes, nullptr);
    const auto asked = corridors(db, dozuv::road::kSurfaceLayer);
    ASSERT_EQ(asked->size(), 1u);
    EXPECT_EQ(volumes(db, dozuv::road::kSurfaceLayer).get(), asked.get());
    EXPECT_EQ(GroundSurface::kept(db, dozuv::road::kSurfaceLayer).get(), asked.get());
}

}  // namespace
