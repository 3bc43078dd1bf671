// The host program's profile sheets write their distances in a band of the
// compact form, and write each length that band leaves out, too narrow for
// it, but that stands upright in its cell clear of its lines by the least
// gap through a band over that one cell. The cells so written are the
// band's own, as the band lays them out for drawing (projDistanceCells),
// and the band's cells are where the sheet draws them: on roads with such
// cells and without, every sheet's picture of its distances band has the
// borders of the band's cells and no others, one length in each cell the
// band writes or a band over it writes, turned as said, and none elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/sheetstesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Cell = TqDbProfileViewBandStyleProfile::ProjDistanceCell;
using DataStyle = TqDbProfileViewBandStyleProfile;
using tqheadless::RecordedPrimitive;
using SheetDistanceCells = dozuvtest::HostSessionTest;

// The style of the sheets' bands over one cell.
constexpr const wchar_t* kUprightStyle = L"Лист: расстояния стоя";
// Stations and drawing X that stand for the same (the bands over a cell
// reach a millionth past it).
constexpr double kSame = 1e-5;

CString styleName(const ZcDbObjectId& id) {
    ZcDbObjectPointer<DataStyle> style(id, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->name() : CString();
}

// The cells of the band as it lays them out for drawing by `style` (its
// own, or one like it).
std::vector<Cell> bandCells(TqDbProfileView& view, const TqRsProfileViewBand& band,
                            const DataStyle& style) {
    ZcDbObjectPointer<TqDbProfile> profile1(band.profile1Work(), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfile> profile2(band.profile2Work(), ZcDb::kForRead);
    TqDbAlignment* alignment = view.alignment();
    ZcArray<Cell> cells;
    style.projDistanceCells(alignment, band.bottom(), &view,
                            profile1.openStatus() == Zcad::eOk ? profile1.object() : nullptr,
                            profile2.openStatus() == Zcad::eOk ? profile2.object() : nullptr,
                            band.useStartStation() ? band.startStation() : view.startStation(),
                            band.useEndStation() ? band.endStation() : view.endStation(), cells);
    if (alignment) alignment->close();
    std::vector<Cell> laid;
    for (int i = 0; i < cells.length(); ++i) laid.push_back(cells[i]);
    return laid;
}

// Every profile view of the drawing's model space.
std::vector<ZcDbObjectId> profileViews(ZcDbDatabase* db) {
    std::vector<ZcDbObjectId> views;
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return views;
    ZcDbBlockTableRecord* space = nullptr;
    table->getAt(L"*Model_Space", space, ZcDb::kForRead);
    table->close();
    if (!space) return views;
    ZcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it && !it->done(); it->step()) {
        ZcDbObjectId id;
        it->getEntityId(id);
        ZcDbObjectPointer<TqDbProfileView> view(id, ZcDb::kForRead);
        if (view.openStatus() == Zcad::eOk) views.push_back(id);
    }
    delete it;
    space->close();
    return views;
}

// The middle of a drawn text.
double textMiddleX(const RecordedPrimitive& p) {
    const ZcGeVector3d along =
        p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
    const ZcGeVector3d up(-along.y, along.x, 0.0);
    return (p.center + along * (p.width / 2.0) + up * (p.height / 2.0)).x;
}

// What one sheet's view says: the cells its bands over one cell stand on,
// the cells its distances band leaves out that a band of its style but for
// the least gap writes upright, and the picture's agreement with the
// band's cells (failures added as they are found).
void checkView(TqDbProfileView& view, int& found) {
    TqDbProfileViewBandSet* set = view.bandSet();
    ASSERT_NE(set, nullptr);
    const TqRsProfileViewBand* distances = nullptr;
    std::vector<std::pair<double, double>> over;  // the bands over one cell
    for (int i = 0; i < set->bandBottomCount(); ++i) {
        const TqRsProfileViewBand* band = set->bandBottomAt(i);
        if (!band || band->type() != TqRsProfileViewBand::kBandTypeProfile) continue;
        if (styleName(band->style()) == kUprightStyle) {
            EXPECT_LT(band->gap(), 0.0) << "a band over another";
            over.emplace_back(band->startStation(), band->endStation());
            continue;
        }
        ZcDbObjectPointer<DataStyle> style(band->style(), ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk && style->useProjectGraphic() &&
            style->projectGraphicMode() == DataStyle::kProjectGraphicDistances && !distances)
            distances = band;
    }
    ASSERT_NE(distances, nullptr) << "the sheet's distances band";
    std::vector<Cell> cells, least;
    {
        ZcDbObjectPointer<DataStyle> style(distances->style(), ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        cells = bandCells(view, *distances, *style.object());
        std::unique_ptr<DataStyle> leastGap(DataStyle::cast(style->clone()));
        ASSERT_TRUE(leastGap);
        leastGap->setProjMinTextDist(DataStyle().projMinTextDist());
        least = bandCells(view, *distances, *leastGap);
    }
    ASSERT_GE(cells.size(), 2u);
    ASSERT_EQ(least.size(), cells.size()) << "the gap moves no cell";

    // The bands over one cell stand on the cells the band leaves out and a
    // band of the least gap writes upright, and on no other.
    std::vector<std::pair<double, double>> expected;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(least[i].start, cells[i].start, 1e-12);
        EXPECT_NEAR(least[i].end, cells[i].end, 1e-12);
        if (cells[i].written == Cell::kDropped && least[i].written == Cell::kUpright)
            expected.emplace_back(cells[i].start, cells[i].end);
    }
    ASSERT_EQ(over.size(), expected.size());
    std::sort(over.begin(), over.end());
    for (std::size_t i = 0; i < over.size(); ++i) {
        EXPECT_NEAR(over[i].first, expected[i].first, kSame);
        EXPECT_NEAR(over[i].second, expected[i].second, kSame);
    }
    found += static_cast<int>(over.size());

    // The picture of the band: the borders of its cells, each length in
    // its cell.
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(view.database());
    draw.drawEntity(&view);
    const double bottom = distances->bottom(), top = bottom + distances->height();
    const double left = std::min(cells.front().left, cells.front().right);
    const double right = std::max(cells.back().left, cells.back().right);
    std::vector<double> borders, lines;
    for (const Cell& c : cells) borders.insert(borders.end(), {c.left, c.right});
    std::vector<const RecordedPrimitive*> texts;
    for (const RecordedPrimitive& p : draw.primitives()) {
        if (p.kind == RecordedPrimitive::Kind::kPolyline && p.points.size() == 2 &&
            std::fabs(p.points[0].x - p.points[1].x) < 1e-9 &&
            std::fabs(std::min(p.points[0].y, p.points[1].y) - bottom) < 1e-6 &&
            std::fabs(std::max(p.points[0].y, p.points[1].y) - top) < 1e-6 &&
            p.points[0].x > left - kSame && p.points[0].x < right + kSame)
            lines.push_back(p.points[0].x);
        if (p.kind == RecordedPrimitive::Kind::kText &&
            p.shown.find_first_not_of(L' ') != std::wstring::npos) {
            const double x = textMiddleX(p);
            const ZcGeVector3d along =
                p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
            const double y = (p.center + ZcGeVector3d(-along.y, along.x, 0.0) * (p.height / 2.0) +
                              along * (p.width / 2.0))
                                 .y;
            if (y > bottom && y < top && x > left && x < right) texts.push_back(&p);
        }
    }
    const auto uniqueSorted = [](std::vector<double> xs) {
        std::sort(xs.begin(), xs.end());
        xs.erase(
            std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < kSame; }),
            xs.end());
        return xs;
    };
    borders = uniqueSorted(borders);
    lines = uniqueSorted(lines);
    ASSERT_EQ(lines.size(), borders.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i], borders[i], kSame);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const double a = std::min(c.left, c.right), b = std::max(c.left, c.right);
        std::vector<const RecordedPrimitive*> in;
        for (const RecordedPrimitive* p : texts)
            if (textMiddleX(*p) > a && textMiddleX(*p) < b) in.push_back(p);
        const bool overIt = std::any_of(over.begin(), over.end(), [&](const auto& o) {
            return std::fabs(o.first - c.start) < kSame && std::fabs(o.second - c.end) < kSame;
        });
        const bool written = c.written == Cell::kFlat || c.written == Cell::kUpright ||
                             c.written == Cell::kShrunk || overIt;
        SCOPED_TRACE("the cell from " + std::to_string(c.start) + " to " + std::to_string(c.end));
        ASSERT_EQ(in.size(), written ? 1u : 0u);
        if (!written) continue;
        const bool upright = std::fabs(in.front()->direction.normal().y) > 0.99;
        EXPECT_EQ(upright, c.written != Cell::kFlat);
    }
}

TEST_F(SheetDistanceCells, TheCellsWrittenUprightAreTheDistancesBandsOwn) {
    using dozuvtest::sampleData;
    // The sample road with a PVI so far past its crest curve's end (0+65)
    // that a cell of that width is left out by the band.
    const auto crest = [&](const char* after) {
        const std::string pvi = "0 100.5\n45 102.2 40\n" + std::to_string(65.0 + std::stod(after)) +
                                " 101.2\n100 99.8 R1500\n148 98.6\n";
        return "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sampleData("surface.txt") +
               " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
               "\nPROFILEPVI Дорога Проект " + file(std::string("pvi") + after + ".txt", pvi) +
               "\nGROUNDPROFILE Дорога Земля\n";
    };
    struct Case {
        const char* road;
        std::string script;
        // Whether a sheet of it writes a length over a cell.
        bool over;
    };
    const Case cases[] = {
        {"a PVI 2.5 m past the crest", crest("2.50"), true},
        {"a PVI 3.3 m past the crest", crest("3.30"), true},
        {"a PVI 4.0 m past the crest", crest("4.00"), false},
        {"the long road", dozuvtest::sheetsRoad(), false},
        {"the hairpin road", dozuvtest::hairpinRoad(), false},
        {"the user's road", dozuvtest::userRoad(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        dozuv::HostSession session(out);
        std::istringstream script(c.script + "PROFILESHEET Дорога 0,-600 s.svg s.png\n");
        ASSERT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        const std::vector<ZcDbObjectId> views = profileViews(db);
        ASSERT_FALSE(views.empty());
        int found = 0;
        for (const ZcDbObjectId& id : views) {
            ZcDbObjectPointer<TqDbProfileView> view(id, ZcDb::kForRead);
            ASSERT_EQ(view.openStatus(), Zcad::eOk);
            checkView(*view.object(), found);
        }
        EXPECT_EQ(found > 0, c.over);
        session.finish();
    }
}

}  // namespace
