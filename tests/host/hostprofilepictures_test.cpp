// The pictures of the profile demonstrations fit what they show: the
// statements' rows hold their texts (not forty times their height), and the
// profile elements' picture is its view, not a dimension running far below
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"

namespace {

struct HostProfilePictures : dozuvtest::HostSessionTest {
    // Runs the script, expecting it to succeed, and hands the drawing it
    // leaves current to `look` before the session closes it.
    template <class Look>
    std::wstring runLooking(const std::string& script, Look look) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        if (ZcApDocument* doc = zcDocManager->curDocument()) look(doc->database());
        return session.transcript();
    }
};

// A PNG's width and height from its header; 0 and 0 when it has none.
std::pair<int, int> hostProfilePicturesSize(const std::string& png) {
    if (png.size() < 24) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

// Each statement the sample draws: every row of its host tables at least as
// high as its texts and at most four times the tallest (a text and its
// margins), and its picture, of the tables alone, wider than high as the
// tables are.
TEST_F(HostProfilePictures, TheStatementsRowsHoldTheirTexts) {
    for (const char* command :
         {"PROFILEELEVATIONS e.xlsx", "PROFILEELEMENTTABLE d.xlsx", "PROFILESTATIONTABLE c.xlsx"}) {
        SCOPED_TRACE(command);
        int tables = 0;
        double width = 0.0, height = 0.0;
        runLooking(
            std::string("LOAD TqProfileObjects23.zrx\nNEW\n") + command + "\nPNG s.png 1200\n",
            [&](ZcDbDatabase* db) {
                ZcDbBlockTableRecord* space = nullptr;
                ASSERT_EQ(zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
                const std::vector<ZcDbObjectId> ids = space->entityIds();
                space->close();
                for (const ZcDbObjectId& id : ids) {
                    ZcDbObjectPointer<ZcDbTable> table(id, ZcDb::kForRead);
                    if (table.openStatus() != Zcad::eOk) continue;
                    ++tables;
                    width = std::max(width, table->width());
                    height += table->height();
                    for (int r = 0; r < table->numRows(); ++r) {
                        double tallest = 0.0;
                        for (int c = 0; c < table->numColumns(); ++c)
                            if (!table->textString(r, c).IsEmpty())
                                tallest = std::max(tallest, table->cellTextHeight(r, c));
                        if (tallest == 0.0) continue;
                        EXPECT_GE(table->rowHeight(r), tallest) << "row " << r;
                        EXPECT_LE(table->rowHeight(r), 4.0 * tallest)
                            << "row " << r << " of " << table->rowHeight(r) << " for texts of "
                            << tallest;
                    }
                }
            });
        ASSERT_GE(tables, 1);
        ASSERT_GT(height, 0.0);
        const auto [pixelsWide, pixelsHigh] = hostProfilePicturesSize(fileBytes(out / "s.png"));
        EXPECT_EQ(pixelsWide, 1200);
        EXPECT_GT(width, height);
        EXPECT_LT(pixelsHigh, pixelsWide);
    }
}

// The profile elements' drawing lies around its view (the bound the
// listing gives, with the view's title and axes' texts over and beside it),
// and the crest's radius grip still lists its dimension: drawn, it would run
// to the circle's centre, five times its 600 m radius below the grid.
TEST_F(HostProfilePictures, TheProfileElementsPictureIsItsView) {
    std::vector<tqheadless::RecordedPrimitive> drawn;
    const std::wstring t =
        runLooking("LOAD TqProfileObjects23.zrx\nNEW\nPROFILEELEMENTS\nPNG e.png 1200\n",
                   [&](ZcDbDatabase* db) {
                       drawn = tqheadless::finitePrimitives(tqheadless::recordModelSpace(db));
                   });
    const std::string shown = dozuv::toUtf8(outputOf(t, L"PROFILEELEMENTS"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        shown, m,
        std::regex(R"re(bound \((-?[0-9.]+), (-?[0-9.]+)\) to \((-?[0-9.]+), (-?[0-9.]+)\))re")))
        << shown;
    dozuvtest::PlanBox bound;
    bound.add(std::stod(m[1]), std::stod(m[2]));
    bound.add(std::stod(m[3]), std::stod(m[4]));
    ASSERT_FALSE(drawn.empty());
    // The axes' titles stand 15 off the grid's sides, the view's title
    // some 30 over its top.
    constexpr double kAround = 50.0;
    dozuvtest::PlanBox around = bound;
    around.x0 -= kAround, around.y0 -= kAround, around.x1 += kAround, around.y1 += kAround;
    int outside = 0;
    for (const tqheadless::RecordedPrimitive& p : drawn)
        for (const std::vector<ZcGePoint3d>* points : {&p.points, &p.outline})
            for (const ZcGePoint3d& at : *points)
                if (at.x < around.x0 || at.x > around.x1 || at.y < around.y0 || at.y > around.y1)
                    if (++outside == 1)
                        ADD_FAILURE() << "a piece of the drawing at (" << at.x << ", " << at.y
                                      << "), far from its view";
    EXPECT_EQ(outside, 0);
    EXPECT_NE(shown.find("grip 4 (Изменить радиус дуги): AcDbAlignedDimension 600.75"),
              std::string::npos)
        << shown;
    const auto [pixelsWide, pixelsHigh] = hostProfilePicturesSize(fileBytes(out / "e.png"));
    EXPECT_EQ(pixelsWide, 1200);
    EXPECT_LT(pixelsHigh, pixelsWide);
}

// The profile elements' view writes each value of its axes once: the
// view's own axes write their texts, and the numbers the demonstration
// writes beside a view that draws nothing of its own do not stand over
// them (100 and 110 on the left axis were written twice, one over the
// other).
TEST_F(HostProfilePictures, TheProfileElementsViewWritesNoTextOverAnother) {
    std::vector<tqheadless::RecordedPrimitive> drawn;
    runLooking("LOAD TqProfileObjects23.zrx\nNEW\nPROFILEELEMENTS\n", [&](ZcDbDatabase* db) {
        drawn = tqheadless::finitePrimitives(tqheadless::recordModelSpace(db));
    });
    std::vector<const tqheadless::RecordedPrimitive*> texts;
    for (const tqheadless::RecordedPrimitive& p : drawn)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText && p.height > 0.0 &&
            p.shown.find_first_not_of(L' ') != std::wstring::npos)
            texts.push_back(&p);
    ASSERT_GT(texts.size(), 5u);
    int elevations = 0;
    for (const tqheadless::RecordedPrimitive* p : texts)
        elevations += p->shown == L"100.00" || p->shown == L"100";
    EXPECT_GE(elevations, 1) << "the left axis' 100";
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(dozuvtest::textBox(*texts[i]).meets(dozuvtest::textBox(*texts[k])))
                << "\"" << dozuv::toUtf8(texts[i]->shown) << "\" over \""
                << dozuv::toUtf8(texts[k]->shown) << "\"";
}

// The profile elements' and the bands' views stand on an alignment of
// stations 0 to 400, and write its stations rather than "?????" (the
// station text of a view without one): the elements' top axis each hundred
// metres, the bands' geometry band the ends of its cells.
TEST_F(HostProfilePictures, TheElementsAndBandsViewsWriteTheirAlignmentsStations) {
    const struct {
        const char* command;
        std::vector<std::wstring> stations;
    } cases[] = {
        {"PROFILEELEMENTS", {L"0+00.00", L"1+00.00", L"2+00.00", L"3+00.00", L"4+00.00"}},
        {"PROFILEBANDS", {L"1+60", L"2+20", L"4+00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<tqheadless::RecordedPrimitive> drawn;
        runLooking(std::string("LOAD TqProfileObjects23.zrx\nNEW\n") + c.command + "\n",
                   [&](ZcDbDatabase* db) {
                       drawn = tqheadless::finitePrimitives(tqheadless::recordModelSpace(db));
                   });
        std::vector<std::wstring> texts;
        for (const tqheadless::RecordedPrimitive& p : drawn)
            if (p.kind == tqheadless::RecordedPrimitive::Kind::kText) texts.push_back(p.shown);
        ASSERT_GT(texts.size(), 5u);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"?????"), 0);
        for (const std::wstring& station : c.stations)
            EXPECT_GE(std::count(texts.begin(), texts.end(), station), 1) << dozuv::toUtf8(station);
    }
}

}  // namespace
