// Sample lines made one by one on a straight alignment, as the host makes
// them: each appended to the drawing and to its container and rebuilt
// against the alignment, the sections module's reactor putting the list in
// order and the group of all lines after it. The stations come along the
// alignment, or in a scrambled order, two lines to each station; a line
// that goes between others has the lists of the container and the group
// shift to make room for it. Then the lines made along the alignment moved
// to the scrambled stations by a command that turns the reactor off around
// its moves and has the container and its groups sorted once at its end:
// the container reads again the lines that moved (and only those). The
// figure per line shows how much of the work grows with the lines already
// there; each run checks that the container and the group list every line
// in ascending station of the lines themselves.
#include <benchmark/benchmark.h>

#include "benchkit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/rx.h"

namespace {

constexpr double kStep = 10.0;

using benchkit::addEntity;

// A drawing with an alignment long enough for n lines, its container and
// the group of all lines.
struct LinesDrawing {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* db = nullptr;
    ZcDbObjectId alignmentId, sectionsId, groupId;
    int n = 0;  // the lines it is made for
    ZcDbObjectIdArray lines;

    // The n lines made at once at the stations given, when given.
    explicit LinesDrawing(int count, double (*station)(int, int) = nullptr) : n(count) {
        static const bool loaded = zcrxLoadModule(L"TqSectionObjects23.zrx", false);
        (void)loaded;
        db = benchkit::newDrawing(doc);
        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {kStep * (n + 1), 0}})));
        alignmentId = addEntity(db, axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        sectionsId = addEntity(db, container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* group = new TqDbSampleGroup();
        group->setName(TqSc::kAllLinesGroupName);
        group->setType(TqSc::kGroupAllLines);
        group->setSectionsId(sectionsId);
        groupId = addEntity(db, group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
        for (int i = 0; station && i < n; ++i) addLine(station(i, n));
    }
    ~LinesDrawing() { zcDocManager->closeAll(); }

    // The line at the station, entered as the host's commands enter one.
    ZcDbObjectId addLine(double station) {
        auto* line = new TqDbSampleLine();
        line->setDatabaseDefaults(db);
        line->setSectionsId(sectionsId);
        line->setStation(station);
        line->setGeometryWidth(1.5707963267948966, 20, 20);
        const ZcDbObjectId id = addEntity(db, line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        lines.append(id);
        return id;
    }

    // n lines listed by the container and the group, in ascending station.
    bool check(int n) const {
        ZcDbObjectIdArray listed, members;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(listed, false);
        ZcDbObjectPointer<TqDbSampleGroup>(groupId, ZcDb::kForRead)
            ->lineGetObjectIdArray(members, false);
        if (listed.length() != n || !(members == listed)) return false;
        double last = -1;
        for (int i = 0; i < n; ++i) {
            ZcDbObjectPointer<TqDbSampleLine> line(listed[i], ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk || line->station() < last) return false;
            last = line->station();
        }
        return true;
    }
};

// Two lines to each station, the stations along the alignment or scrambled.
double stationAlong(int i, int) {
    return kStep * (1 + i / 2);
}
double stationScrambled(int i, int n) {
    return kStep * (1 + static_cast<long long>(i) * 7919 % n / 2);
}

void buildSampleLines(benchmark::State& state, double (*station)(int, int)) {
    benchkit::timeOnFresh(
        state, "the lines are not listed in order", [](int n) { return LinesDrawing(n); },
        [&](LinesDrawing& drawing) {
            for (int i = 0; i < drawing.n; ++i) drawing.addLine(station(i, drawing.n));
        },
        [](LinesDrawing& drawing) { return drawing.check(drawing.n); });
    state.counters["per line"] = benchkit::perItem(state, static_cast<int>(state.range(0)));
}

void BM_BuildSampleLinesAlong(benchmark::State& state) {
    buildSampleLines(state, stationAlong);
}
void BM_BuildSampleLinesScrambled(benchmark::State& state) {
    buildSampleLines(state, stationScrambled);
}

// Every line moved with the line reactor off, then one sort of the container
// and an update of its groups, as the command ends.
void BM_MoveSampleLinesQuietly(benchmark::State& state) {
    benchkit::timeOnFresh(
        state, "the lines are not listed in order",
        [](int n) { return LinesDrawing(n, stationAlong); },
        [](LinesDrawing& drawing) {
            tqscSetLineRactorActive(false);
            for (int i = 0; i < drawing.n; ++i)
                ZcDbObjectPointer<TqDbSampleLine>(drawing.lines[i], ZcDb::kForWrite)
                    ->setStation(stationScrambled(i, drawing.n));
            tqscSetLineRactorActive(true);
            ZcDbObjectPointer<TqDbSections> sections(drawing.sectionsId, ZcDb::kForWrite);
            sections->sortLines();
            sections->downgradeOpen();
            sections->updateAllGroups(nullptr);
        },
        [](LinesDrawing& drawing) { return drawing.check(drawing.n); });
    state.counters["per line"] = benchkit::perItem(state, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_BuildSampleLinesAlong)->Apply(benchkit::hundredToTenThousand);
BENCHMARK(BM_BuildSampleLinesScrambled)->Apply(benchkit::hundredToTenThousand);
BENCHMARK(BM_MoveSampleLinesQuietly)->Apply(benchkit::hundredToTenThousand);

}  // namespace

BENCHMARK_MAIN();
