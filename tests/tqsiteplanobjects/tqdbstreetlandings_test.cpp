// A street that many streets join, as the host's STREETS makes it: the band
// pieces of the joining streets cut from the line the street met keeps, and
// the street's drawing with what the joining streets offer each piece
// gathered once, answer bit for bit as the plain passes over every joining
// street do. Random main streets (rounded, sharp, collapsed and turned-back
// corners, rings, ends that meet cross streets) with dozens of side streets
// ending or starting at random places on the axis, on corner arcs, at
// vertices and at the ends, are built twice alike: one drawing is measured
// and drawn with the plain passes, the other with what is kept; so are
// they after random edits of the main street and their undos.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "internal/tqcvstreetgaps.h"
#include "internal/tqcvstreetlandings.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace landingstest {

using streettest::Record;

const std::vector<const wchar_t*> kNames = {L"Ось", L"Смещение 1", L"Смещение 2"};

Record namedStreet(const std::vector<ZcGePoint2d>& points, const std::vector<double>& widths,
                   const std::vector<double>& radii, const std::vector<TqJoinType>& joins,
                   double junctionRadius) {
    Record r;
    for (std::size_t i = 0; i < points.size(); ++i)
        r.vertices.push_back(
            streettest::vertex(points[i].x, points[i].y, widths, widths, radii[i], joins[i]));
    r.colors.resize(widths.size());
    r.names.assign(kNames.begin(), kNames.begin() + widths.size());
    r.couplings = r.names;
    for (double& radius : r.radii) radius = junctionRadius;
    r.showVertex = false;
    return r;
}

// The main street of the shape: 0 a random walk with rounded, sharp and
// collapsed corners; 1 the same turning straight back now and then; 2 a
// ring, closed where it began; 3 a walk whose start and end lie on cross
// streets.
Record mainStreet(std::mt19937& random, int shape, const ZcGePoint2d& origin) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<ZcGePoint2d> points;
    if (shape == 2) {
        const int corners = 5 + static_cast<int>(random() % 20);
        const double size = 200.0 + 300.0 * unit(random);
        for (int i = 0; i < corners; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / corners;
            const double reach = size * (0.8 + 0.2 * unit(random));
            points.emplace_back(origin.x + reach * std::cos(angle),
                                origin.y + reach * std::sin(angle));
        }
        points.push_back(points.front());
    } else {
        const int count = 3 + static_cast<int>(random() % 60);
        double x = origin.x, y = origin.y, heading = 0.0;
        for (int i = 0; i < count; ++i) {
            points.emplace_back(x, y);
            const double turn = unit(random);
            if (turn < 0.1) {
                // Straight on: the corner collapses.
            } else if (shape == 1 && turn < 0.16) {
                heading += std::numbers::pi;
            } else {
                heading += (unit(random) - 0.5) * 2.0;
            }
            const double length = 30.0 + 40.0 * unit(random);
            x += length * std::cos(heading);
            y += length * std::sin(heading);
        }
    }
    std::vector<double> radii;
    std::vector<TqJoinType> joins;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A corner the axis runs straight on through stays sharp: its arc
        // cannot be fitted.
        const bool straightOn =
            i > 0 && i + 1 < points.size() &&
            std::fabs((points[i] - points[i - 1]).angleTo(points[i + 1] - points[i])) < 1e-9;
        const bool rounded = !straightOn && unit(random) < 0.6;
        radii.push_back(rounded ? 2.0 + 8.0 * unit(random) : 0.0);
        joins.push_back(rounded ? kTqJoinRounded : kTqJoinSharp);
    }
    return namedStreet(points, {0, 3.5, 2.0}, radii, joins, 6.0);
}

// Points of the street's axis: at random distances along it (straight runs
// and corner arcs), at its vertices, and at its two ends; each with the
// axis's direction there.
struct Place {
    ZcGePoint2d at;
    ZcGeVector2d along;
};

std::vector<Place> axisPlaces(const TqDbStreet& street, std::mt19937& random, int n) {
    std::vector<Place> places;
    ZcDbPolyline* raw = nullptr;
    if (street.CreateAxesPoly(raw) != 1 || !raw) {
        delete raw;
        return places;
    }
    const std::unique_ptr<ZcDbPolyline> axis(raw);
    double end = 0.0, length = 0.0;
    if (axis->getEndParam(end) != Zcad::eOk || axis->getDistAtParam(end, length) != Zcad::eOk)
        return places;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        const double pick = unit(random);
        ZcGePoint2d p;
        if (pick < 0.15) {
            axis->getPointAt(static_cast<unsigned int>(random() % axis->numVerts()), p);
        } else if (pick < 0.2) {
            axis->getPointAt(random() % 2 ? 0u : axis->numVerts() - 1, p);
        } else {
            ZcGePoint3d q;
            if (axis->getPointAtDist(length * unit(random), q) != Zcad::eOk) continue;
            p.set(q.x, q.y);
        }
        double param = 0.0;
        ZcGeVector3d d;
        if (axis->getParamAtPoint(ZcGePoint3d(p.x, p.y, 0), param) != Zcad::eOk ||
            axis->getFirstDeriv(param, d) != Zcad::eOk || d.isZeroLength())
            continue;
        places.push_back({p, ZcGeVector2d(d.x, d.y).normal()});
    }
    return places;
}

struct Scene {
    std::vector<ZcDbObjectId> ids;  // the main street first
    ZcDbObjectId cross;             // a cross street the main street's end lies on
};

ZcDbObjectId enter(ZcDbDatabase* db, const Record& r, Scene& scene) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db, streettest::read(r));
    addAllStreetId(id);
    scene.ids.push_back(id);
    return id;
}

// The scene of the seed in the drawing about the origin: a main street, side
// streets landing
// on it, every junction found as STREETS finds them (the streets in the
// order given); with `stale`, two side streets leave the main street
// afterwards (their entries stay in its list of joining streets).
Scene buildScene(ZcDbDatabase* db, unsigned seed, int shape, bool stale,
                 const ZcGePoint2d& origin) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Scene scene;
    const Record main = mainStreet(random, shape, origin);
    const ZcDbObjectId mainId = enter(db, main, scene);
    if (shape == 3) {
        // Cross streets through the main street's first and last vertices.
        for (const std::size_t at : {std::size_t{0}, main.vertices.size() - 1}) {
            const ZcGePoint3d p = main.vertices[at].getVertex();
            const ZcGePoint3d q = main.vertices[at == 0 ? 1 : at - 1].getVertex();
            ZcGeVector2d along(p.x - q.x, p.y - q.y);
            along = along.normal();
            const ZcGeVector2d across(-along.y, along.x);
            const ZcGePoint2d a = ZcGePoint2d(p.x, p.y) + across * 40.0 + along * 3.0;
            const ZcGePoint2d b = ZcGePoint2d(p.x, p.y) - across * 40.0 - along * 3.0;
            const ZcGeVector2d skew = b - a;
            // Through the vertex exactly: the vertex is the middle of a..b.
            const ZcGePoint2d m(p.x, p.y);
            scene.cross = enter(db,
                                namedStreet({m - skew * 0.5, m + skew * 0.5}, {0, 3.5, 2.0}, {0, 0},
                                            {kTqJoinSharp, kTqJoinSharp}, 6.0),
                                scene);
        }
    }
    std::vector<Place> places;
    {
        ZcDbObjectPointer<TqDbStreet> s(mainId, ZcDb::kForRead);
        places = axisPlaces(*s.object(), random, 20 + static_cast<int>(random() % 40));
    }
    std::vector<ZcGePoint2d> taken;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ZcGePoint2d at = places[i].at;
        // Side streets apart from one another, so that each meets the main
        // street rather than a side street that left from near it.
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const ZcGePoint2d& p) { return p.distanceTo(at) < 25.0; }))
            continue;
        taken.push_back(at);
        // Across the axis, up to 50 degrees off square, from either side.
        ZcGeVector2d away = places[i].along.perpVector() * (random() % 2 ? 1.0 : -1.0);
        away.rotateBy((unit(random) - 0.5) * 1.75);
        const ZcGePoint2d far = at + away * (20.0 + 20.0 * unit(random));
        const bool ends = random() % 2 == 0;
        const std::vector<double> widths =
            random() % 4 == 0 ? std::vector<double>{0, 2.5} : std::vector<double>{0, 3.5, 2.0};
        const double radius = std::vector<double>{0.0, 3.0, 6.0}[random() % 3];
        enter(db,
              namedStreet(ends ? std::vector{far, at} : std::vector{at, far}, widths, {0, 0},
                          {kTqJoinSharp, kTqJoinSharp}, radius),
              scene);
    }
    for (const ZcDbObjectId& id : scene.ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        for (int k = 1; k < s->getWidthNum(); ++k) {
            s->findIntersectionStart(id, k);
            s->findIntersectionEnd(id, k);
        }
    }
    if (stale) {
        int left = 0;
        for (std::size_t i = scene.ids.size(); i-- > 1 && left < 2;) {
            ZcDbObjectPointer<TqDbStreet> s(scene.ids[i], ZcDb::kForWrite);
            if (s->getEndId() != mainId && s->getStartId() != mainId) continue;
            s->setEndId(ZcDbObjectId());
            s->setEndJoin(TqDbStreet::kJoinFree);
            s->setStartId(ZcDbObjectId());
            s->setStartJoin(TqDbStreet::kJoinFree);
            ++left;
        }
    }
    return scene;
}

// Every output, compared bit for bit.
using Answer = std::vector<double>;

void push(Answer& a, const ZcGePoint3d& p) {
    a.insert(a.end(), {p.x, p.y, p.z});
}

void push(Answer& a, const ZcGeVector3d& v) {
    a.insert(a.end(), {v.x, v.y, v.z});
}

void push(Answer& a, const ZcDbPolyline* line) {
    if (!line) {
        a.push_back(-1.0);
        return;
    }
    a.push_back(line->numVerts());
    for (unsigned int j = 0; j < line->numVerts(); ++j) {
        ZcGePoint2d p;
        double bulge = 0.0, w0 = 0.0, w1 = 0.0;
        line->getPointAt(j, p);
        line->getBulgeAt(j, bulge);
        line->getWidthsAt(j, w0, w1);
        a.insert(a.end(), {p.x, p.y, bulge, w0, w1});
    }
}

// The band pieces and areas of every street of the scene.
Answer bands(const Scene& scene) {
    Answer a;
    for (const ZcDbObjectId& id : scene.ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
        for (int k = 1; k < s->getWidthNum(); ++k) {
            for (const bool atStart : {true, false}) {
                ZcDbPolyline* raw = nullptr;
                const int made =
                    atStart ? s->CreateOffsetPolyStart(raw, k) : s->CreateOffsetPolyEnd(raw, k);
                const std::unique_ptr<ZcDbPolyline> piece(raw);
                a.push_back(made);
                push(a, piece.get());
            }
            a.push_back(s->area(k));
        }
    }
    return a;
}

// The offset lines every street of the scene draws (its axis, drawn
// alike either way, left out, and with it the colour the axis leaves set),
// and the main street's list of joining streets afterwards (by place in
// the scene). `drawn`: as the street's drawing draws them, with what the
// streets joining it offer gathered once; otherwise piece by piece outside
// a drawing, each piece asking the joining streets plainly.
Answer drawings(ZcDbDatabase* db, const Scene& scene, bool drawn) {
    Answer a;
    for (const ZcDbObjectId& id : scene.ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
        tqheadless::RecordingWorldDraw wd;
        wd.recordingContext().setDatabase(db);
        a.push_back((drawn ? wd.drawEntity(s.object())
                           : streettest::drawOffsetsPieceByPiece(*s.object(), &wd))
                        ? 1.0
                        : 0.0);
        for (const tqheadless::RecordedPrimitive& p : wd.primitives()) {
            if (p.marker < 2) continue;
            a.insert(a.end(), {static_cast<double>(p.kind), static_cast<double>(p.marker),
                               static_cast<double>(p.points.size()), p.radius, p.sweep,
                               static_cast<double>(p.traits.lineWeight),
                               p.traits.linetype.isNull() ? 0.0 : 1.0});
            for (const ZcGePoint3d& q : p.points) push(a, q);
            push(a, p.center);
            push(a, p.startVector);
            push(a, p.normal);
            a.insert(a.end(), p.bulges.begin(), p.bulges.end());
        }
    }
    ZcDbObjectPointer<TqDbStreet> main(scene.ids.front(), ZcDb::kForRead);
    a.push_back(main->numSoftPtrIdStreets());
    for (int i = 0; i < main->numSoftPtrIdStreets(); ++i) {
        const auto at =
            std::find(scene.ids.begin(), scene.ids.end(), main->getSoftPtrIdStreetAt(i));
        a.push_back(static_cast<double>(at - scene.ids.begin()));
    }
    return a;
}

void expectSameBits(const Answer& kept, const Answer& walked, const std::string& what) {
    ASSERT_EQ(kept.size(), walked.size()) << what;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != kept[i] && walked[i] != walked[i]) continue;
        ASSERT_EQ(kept[i], walked[i]) << what << " item " << i;
    }
}

// Moves the cross street the main street's end lies on a little along
// itself: the main street's end junction changes, its stamp does not.
void slideCross(const Scene& scene) {
    ZcDbObjectPointer<TqDbStreet> cross(scene.cross, ZcDb::kForWrite);
    for (int i = 0; i < 2; ++i) {
        TqRsStreetVertex* v = cross->getVertexAt(i);
        const ZcGePoint3d p = v->getVertex();
        const ZcGePoint3d q = cross->getVertexAt(1 - i)->getVertex();
        v->setVertex(p + (p - q) * 0.25);
    }
}

// Every street of the scene keeps nothing of its walks from here on (till
// an undo reads its records anew); not recorded for undo, so that the next
// undo takes back the edit before it.
void keepNothing(ZcDbDatabase* db, const Scene& scene) {
    const bool recording = db->undoRecording();
    db->disableUndoRecording(true);
    for (const ZcDbObjectId& id : scene.ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        EXPECT_EQ(s.openStatus(), Zcad::eOk);
        if (s.openStatus() == Zcad::eOk) streettest::keepNothing(*s.object());
    }
    db->disableUndoRecording(!recording);
}

struct StreetLandings : cvtest::LoadedSitePlan {};

TEST_F(StreetLandings, BandPiecesAndDrawingsAnswerAsThePlainPassesOnRandomScenes) {
    ZcApDocument* walkedDoc = doc;
    ZcApDocument* keptDoc = openNewDrawing();
    int landed = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const int shape = round % 4;
        const bool stale = round % 3 == 2;
        const unsigned seed = 9001u + 17u * round;
        makeCurrent(walkedDoc);
        // Each round's streets apart from those of the rounds before.
        const ZcGePoint2d origin(20000.0 * round, 0.0);
        const Scene walked = buildScene(walkedDoc->database(), seed, shape, stale, origin);
        keepNothing(walkedDoc->database(), walked);
        makeCurrent(keptDoc);
        const Scene kept = buildScene(keptDoc->database(), seed, shape, stale, origin);
        {
            ZcDbObjectPointer<TqDbStreet> main(kept.ids.front(), ZcDb::kForRead);
            landed += main->numSoftPtrIdStreets();
        }

        const Answer keptBands = bands(kept);
        makeCurrent(walkedDoc);
        expectSameBits(keptBands, bands(walked), "band pieces and areas");

        makeCurrent(keptDoc);
        const Answer keptDrawings = drawings(keptDoc->database(), kept, true);
        makeCurrent(walkedDoc);
        expectSameBits(keptDrawings, drawings(walkedDoc->database(), walked, false), "drawings");

        if (shape == 3) {
            // The street met at the main street's end moves: the line the
            // main street keeps is made again for the band pieces.
            slideCross(walked);
            makeCurrent(keptDoc);
            slideCross(kept);
            const Answer keptAgain = bands(kept);
            makeCurrent(walkedDoc);
            expectSameBits(keptAgain, bands(walked), "band pieces after the street met moved");
        }
        if (HasFatalFailure()) return;
    }
    makeCurrent(walkedDoc);
    // The scenes had streets landing on their main streets.
    EXPECT_GT(landed, 24 * 10);
}

// One random edit of the main street, alike in either drawing for the same
// seed: an inner vertex moved, a corner radius (rounded or sharp), a band
// width at a vertex, a vertex inserted or one removed; with `search`, every
// street of the scene looks for its junctions again, as STREETS does after
// an edit. What the edit was.
std::string editMain(const Scene& scene, unsigned seed, bool search) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string what;
    {
        ZcDbObjectPointer<TqDbStreet> s(scene.ids.front(), ZcDb::kForWrite);
        const int count = s->numVerts();
        // The ends stay where they are: on the cross streets, or where a
        // ring closes.
        const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 2));
        TqRsStreetVertex* v = s->getVertexAt(at);
        const ZcGePoint3d p = v->getVertex();
        switch (random() % 5) {
            case 0:
                what = "a vertex moved";
                v->setVertex(
                    {p.x + 6.0 * (unit(random) - 0.5), p.y + 6.0 * (unit(random) - 0.5), 0});
                break;
            case 1: {
                what = "a corner radius";
                const bool rounded = unit(random) < 0.6;
                v->setJoinType(rounded ? kTqJoinRounded : kTqJoinSharp);
                v->setRadius(rounded ? 2.0 + 8.0 * unit(random) : 0.0);
                break;
            }
            case 2:
                what = "a band width";
                v->setWidthAt(1 + static_cast<int>(random() % 2), 1.0 + 3.0 * unit(random),
                              1.0 + 3.0 * unit(random));
                break;
            case 3: {
                what = "a vertex inserted";
                const ZcGePoint3d q = s->getVertexAt(at + 1)->getVertex();
                ZcGeVector2d across(q.y - p.y, p.x - q.x);
                across = across.isZeroLength() ? ZcGeVector2d(0, 1) : across.normal();
                const ZcGePoint2d m = ZcGePoint2d((p.x + q.x) / 2.0, (p.y + q.y) / 2.0) +
                                      across * (4.0 * (unit(random) - 0.5));
                auto* inserted = new TqRsStreetVertex(
                    streettest::vertex(m.x, m.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, 0.0, kTqJoinSharp));
                if (s->addVertexAt(at + 1, inserted) != 1) delete inserted;
                break;
            }
            default:
                what = "a vertex removed";
                if (count > 3) s->removeVertexAt(at);
                break;
        }
    }
    if (search) {
        what += ", the junctions looked for again";
        for (const ZcDbObjectId& id : scene.ids) {
            ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
            for (int k = 1; k < s->getWidthNum(); ++k) {
                s->findIntersectionStart(id, k);
                s->findIntersectionEnd(id, k);
            }
        }
    }
    return what;
}

TEST_F(StreetLandings, BandPiecesAndDrawingsFollowEditsAndUndosOfTheMainStreet) {
    ZcApDocument* walkedDoc = doc;
    ZcApDocument* keptDoc = openNewDrawing();
    // The band pieces, areas and drawings of both drawings: what is kept
    // answers as the plain passes do. The kept band pieces and areas.
    auto expectAlike = [&](const Scene& kept, const Scene& walked, const std::string& what) {
        makeCurrent(keptDoc);
        const Answer keptBands = bands(kept);
        const Answer keptDrawings = drawings(keptDoc->database(), kept, true);
        makeCurrent(walkedDoc);
        // An undo reads the streets' records anew, and the street then
        // keeps again: nothing kept in the plain drawing, whatever came
        // before.
        keepNothing(walkedDoc->database(), walked);
        expectSameBits(keptBands, bands(walked), "band pieces and areas " + what);
        expectSameBits(keptDrawings, drawings(walkedDoc->database(), walked, false),
                       "drawings " + what);
        return keptBands;
    };
    int undone = 0, changed = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const unsigned seed = 7013u + 29u * round;
        const ZcGePoint2d origin(20000.0 * round, 50000.0);
        makeCurrent(walkedDoc);
        const Scene walked = buildScene(walkedDoc->database(), seed, round, false, origin);
        makeCurrent(keptDoc);
        const Scene kept = buildScene(keptDoc->database(), seed, round, false, origin);
        // What is kept is made before the first edit.
        Answer before = expectAlike(kept, walked, "as built");
        for (int step = 0; step < 12; ++step) {
            const bool search = step % 2 == 1, undo = step % 3 != 2;
            std::string what;
            for (ZcApDocument* document : {walkedDoc, keptDoc}) {
                makeCurrent(document);
                if (undo) document->database()->startUndoGroup(L"EDIT");
                what = editMain(document == keptDoc ? kept : walked, seed + 101u * step, search);
                if (undo) document->database()->endUndoGroup();
            }
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            const Answer edited = expectAlike(kept, walked, "after the edit");
            if (edited != before) ++changed;
            if (undo) {
                for (ZcApDocument* document : {walkedDoc, keptDoc}) {
                    makeCurrent(document);
                    ASSERT_EQ(document->database()->undoLastGroup(), Zcad::eOk);
                }
                ++undone;
                // The streets as they were, and their band pieces with them.
                expectSameBits(expectAlike(kept, walked, "after the undo"), before,
                               "band pieces and areas undone");
            } else {
                before = edited;
            }
            if (HasFatalFailure()) return;
        }
    }
    makeCurrent(walkedDoc);
    EXPECT_EQ(undone, 4 * 8);
    // The edits reached the band pieces of the side streets.
    EXPECT_GT(changed, 4 * 12 / 2);
}

// The vertices a joining street's landing points span on either side of
// the street met: its end lands from left to right on the right side (-1
// the left side, 1 the right), its start the other way round, and points
// the wrong way round, or no side, span nothing.
TEST(StreetLandingSpan, TheEndLandsLeftToRightOnTheRightSideAndTheStartTheOtherWayRound) {
    struct Case {
        int side;
        bool atEnd;
        int left, right;
        bool spans;
        int lo, hi;
    };
    const std::vector<Case> cases = {
        {-1, true, 2, 5, true, 2, 5},  {-1, true, 5, 2, false, 0, 0},
        {1, true, 5, 2, true, 2, 5},   {1, true, 2, 5, false, 0, 0},
        {-1, false, 5, 2, true, 2, 5}, {-1, false, 2, 5, false, 0, 0},
        {1, false, 2, 5, true, 2, 5},  {1, false, 5, 2, false, 0, 0},
        {-1, true, 3, 3, true, 3, 3},  {1, false, 3, 3, true, 3, 3},
        {0, true, 2, 5, false, 0, 0},  {0, false, 2, 5, false, 0, 0},
        {2, true, 2, 5, false, 0, 0},  {-1, true, -1, 0, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << (c.atEnd ? " end " : " start ")
                                        << c.left << ".." << c.right);
        int lo = -7, hi = -7;
        EXPECT_EQ(tqcvstreet::landingSpan(c.side, c.atEnd, c.left, c.right, lo, hi), c.spans);
        if (c.spans) {
            EXPECT_EQ(lo, c.lo);
            EXPECT_EQ(hi, c.hi);
        }
    }
}

TEST(StreetVertexSpans, TheSpansHoldingANumberAreThoseAPlainLookFinds) {
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int n = static_cast<int>(random() % 70);
        std::vector<std::pair<int, int>> spans;
        tqcvstreet::VertexSpans index;
        for (int i = 0; i < n; ++i) {
            const int lo = static_cast<int>(random() % 60) - 5;
            // Mostly short, now and then long or empty.
            const int length = random() % 8 == 0 ? static_cast<int>(random() % 60) - 3
                                                 : static_cast<int>(random() % 3);
            spans.emplace_back(lo, lo + length);
            index.add(lo, lo + length);
        }
        index.build();
        std::vector<int> found;
        for (int number = -8; number < 70; ++number) {
            std::vector<int> plain;
            for (int i = 0; i < n; ++i)
                if (spans[i].first <= number && number <= spans[i].second) plain.push_back(i);
            index.holding(number, found);
            ASSERT_EQ(found, plain) << number;
        }
    }
}

}  // namespace landingstest
