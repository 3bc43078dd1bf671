// PROFILESHEET draws the user's profiles as they stand: each profile files
// the same after the sheets were drawn as before, but for the sheets' views
// it is now drawn in (and their display records); its label set, its PVIs
// and the rest stay the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/recordtesting.h"
#include "support/sheetstesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostRoadSheetDesign : dozuvtest::HostSheetsTest {};

// The entities of model space of the class, in order.
std::vector<ZcDbObjectId> entitiesOf(ZcDbDatabase* db, const wchar_t* cls) {
    std::vector<ZcDbObjectId> found;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return found;
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (std::wstring(entity->isA()->name()) == cls) found.push_back(id);
        entity->close();
    }
    return found;
}

tqtest::Record recordOfId(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return {};
    const tqtest::Record record = tqtest::recordOf(*object);
    object->close();
    return record;
}

// The long road (one sheet) and the user's long road (three sheets), each
// with a design and a ground profile. A profile lists the views it is drawn
// in; erasing the sheets' views takes them off its list again, and leaves
// it filed as it was before the sheets.
TEST_F(HostRoadSheetDesign, DrawingTheSheetsLeavesEveryProfileAsItWas) {
    struct Case {
        const char* name;
        std::string road, sheet;
        std::size_t sheets;
    };
    const Case cases[] = {
        {"long road", dozuvtest::sheetsRoad(), "PROFILESHEET Дорога 0,-300 one.svg one.png\n", 1},
        {"user's road", dozuvtest::userRoad(), "PROFILESHEET Дорога 0,-600 three.svg three.png\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dozuv::HostSession session(out);
        std::istringstream road(c.road);
        ASSERT_EQ(session.runScript(road), 0) << dozuv::toUtf8(session.transcript());
        ZcApDocument* doc = zcDocManager->curDocument();
        ASSERT_NE(doc, nullptr);
        ZcDbDatabase* db = doc->database();
        const std::vector<ZcDbObjectId> profiles = entitiesOf(db, L"TqDbProfile");
        ASSERT_EQ(profiles.size(), 2u) << "a design and a ground";
        const std::vector<ZcDbObjectId> views = entitiesOf(db, L"TqDbProfileView");
        std::vector<tqtest::Record> before;
        for (const ZcDbObjectId& id : profiles) before.push_back(recordOfId(id));

        std::istringstream sheet(c.sheet);
        ASSERT_EQ(session.runScript(sheet), 0) << dozuv::toUtf8(session.transcript());
        ASSERT_EQ(zcDocManager->curDocument(), doc);
        std::vector<ZcDbObjectId> sheets;
        for (const ZcDbObjectId& id : entitiesOf(db, L"TqDbProfileView"))
            if (std::find(views.begin(), views.end(), id) == views.end()) sheets.push_back(id);
        ASSERT_EQ(sheets.size(), c.sheets);
        for (std::size_t i = 0; i < profiles.size(); ++i)
            EXPECT_NE(recordOfId(profiles[i]), before[i]) << "drawn in the sheets' views";
        for (const ZcDbObjectId& id : sheets) {
            ZcDbEntity* view = nullptr;
            ASSERT_EQ(zcdbOpenObject(view, id, ZcDb::kForWrite), Zcad::eOk);
            EXPECT_EQ(view->erase(), Zcad::eOk);
            view->close();
        }
        for (std::size_t i = 0; i < profiles.size(); ++i)
            EXPECT_SAME_RECORD(before[i], recordOfId(profiles[i]));
    }
}

// The objects outside model space, live, by class.
std::map<std::wstring, int> objectsBesideModelSpace(ZcDbDatabase* db) {
    std::map<std::wstring, int> found;
    for (const ZcDbObjectId& id : db->objectIds()) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (object->ownerId() != db->modelSpaceId()) ++found[object->isA()->name()];
        object->close();
    }
    return found;
}

// A sheet's helpers (the aid profiles through the sheets' ends and the
// design's points, the band styles its values and plan labels take) are
// the drawing's once: a road's sheets drawn a second time add their views
// and what they draw to model space and nothing beside it. On the hairpin
// road, whose plan labels at its break are drawn by bands over the plan
// band, the copies of the plan band's style those take are found again by
// their names (they took the plan band's own, and each sheet added more),
// and the plan band's own style stays the one the second sheets find: they
// write every text the first wrote, sheet by sheet. So it is in a drawing
// saved and opened again, whose design gives the elevations along its
// curves a unit of the last place off those it gave before: the second
// sheets added aid profiles of their own ("Лист: точки отметок 2").
TEST_F(HostRoadSheetDesign, ASecondSheetOfARoadAddsNoHelpers) {
    for (const bool reopened : {false, true})
        for (const auto& [name, road] : {std::pair{"user's road", dozuvtest::userRoad()},
                                         std::pair{"long road", dozuvtest::sheetsRoad()},
                                         std::pair{"hairpin road", dozuvtest::hairpinRoad()}}) {
            SCOPED_TRACE(std::string(name) + (reopened ? ", saved and opened again" : ""));
            dozuv::HostSession session(out);
            std::istringstream first(road + "PROFILESHEET Дорога 0,-600 a.svg a.png\n" +
                                     (reopened ? "SAVE r.tqdwg\nCLOSE\nOPEN r.tqdwg\n" : ""));
            ASSERT_EQ(session.runScript(first), 0) << dozuv::toUtf8(session.transcript());
            ZcDbDatabase* db = zcDocManager->curDocument()->database();
            const std::map<std::wstring, int> once = objectsBesideModelSpace(db);
            const std::size_t views = entitiesOf(db, L"TqDbProfileView").size();
            std::istringstream second("PROFILESHEET Дорога 0,-3000 b.svg b.png\n");
            ASSERT_EQ(session.runScript(second), 0) << dozuv::toUtf8(session.transcript());
            EXPECT_EQ(entitiesOf(db, L"TqDbProfileView").size(), 2 * views);
            EXPECT_EQ(objectsBesideModelSpace(db), once);
            const auto texts = [&](const std::string& set, std::size_t k) {
                const std::string file =
                    views == 1 ? set + ".svg" : set + "-" + std::to_string(k) + ".svg";
                std::multiset<std::string> written;
                for (const dozuvtest::SvgText& text : dozuvtest::svgTexts(fileBytes(out / file)))
                    written.insert(text.written);
                return written;
            };
            for (std::size_t k = 1; k <= views; ++k) {
                SCOPED_TRACE("sheet " + std::to_string(k));
                const std::multiset<std::string> a = texts("a", k), b = texts("b", k);
                EXPECT_GT(a.size(), 50u);
                EXPECT_TRUE(a == b)
                    << a.size() << " texts on the first sheets, " << b.size() << " on the second";
            }
        }
}

// The sheets' helpers a drawing holds, by name: the band styles made for
// the values at a sheet's ends and beside them and for the plan labels at
// its sides (as STYLESTREE lists them), and the aid profiles of its
// dictionary "ЛИСТЫ ПРОФИЛЕЙ" (as NAMED lists them, without the number
// that keeps their keys apart).
std::multiset<std::wstring> sheetHelpers(dozuv::HostSession& session) {
    const std::size_t from = session.transcript().size();
    std::istringstream in("STYLESTREE\nNAMED\n");
    EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
    std::wistringstream lines(session.transcript().substr(from));
    const std::wregex style(
        LR"re(^ +"(Лист: (план, подпись|план, без подписей|отметка, строка|рабочая отметка, строка|расстояния стоя)[^"]*)": )re");
    const std::wregex aid(LR"(^    (\S.*) \d+$)");
    std::multiset<std::wstring> found;
    bool aids = false;
    for (std::wstring line; std::getline(lines, line);) {
        std::wsmatch m;
        if (std::regex_search(line, m, style)) found.insert(m[1]);
        if (aids && std::regex_match(line, m, aid))
            found.insert(m[1]);
        else
            aids = line == L"  ЛИСТЫ ПРОФИЛЕЙ (dictionary)";
    }
    return found;
}

// The long road as "Вторая", drawn on one sheet.
std::string longRoadSheet() {
    return "ALIGNMENTPI Вторая " + dozuvtest::sheetsData("road-pi.txt") +
           "\nPROFILEPVI Вторая Проект " + dozuvtest::sheetsData("road-pvi.txt") +
           "\nPROFILESHEET Вторая 0,-3000 b.svg b.png\n";
}

// Erases the drawing's profile views: its sheets.
void eraseProfileViews(ZcDbDatabase* db) {
    for (const ZcDbObjectId& id : entitiesOf(db, L"TqDbProfileView")) {
        ZcDbEntity* view = nullptr;
        ASSERT_EQ(zcdbOpenObject(view, id, ZcDb::kForWrite), Zcad::eOk);
        EXPECT_EQ(view->erase(), Zcad::eOk);
        view->close();
    }
}

// The sheets' helpers that no sheet uses any more go when sheets are drawn
// again. The hairpin road's sheets (whose plan labels at its break take
// copies of the plan band's style) erased and the sheet of another road
// drawn (the long road's, one sheet): the drawing holds the helpers it
// holds where only that road's sheet was drawn, where the hairpin road's
// stayed for good. With the hairpin road's sheets standing, theirs stay.
TEST_F(HostRoadSheetDesign, TheHelpersNoSheetUsesGoWhenSheetsAreDrawnAgain) {
    const std::string other = longRoadSheet();
    std::multiset<std::wstring> otherOnly;
    {
        dozuv::HostSession session(out);
        std::istringstream in(dozuvtest::hairpinRoad() + other);
        ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        otherOnly = sheetHelpers(session);
    }
    EXPECT_EQ(otherOnly.count(L"Лист: точки отметок"), 1u);
    for (const bool erased : {true, false}) {
        SCOPED_TRACE(erased ? "the hairpin road's sheets erased"
                            : "the hairpin road's sheets kept");
        dozuv::HostSession session(out);
        std::istringstream first(dozuvtest::hairpinRoad() +
                                 "PROFILESHEET Дорога 0,-600 a.svg a.png\n");
        ASSERT_EQ(session.runScript(first), 0) << dozuv::toUtf8(session.transcript());
        const std::multiset<std::wstring> hairpin = sheetHelpers(session);
        EXPECT_EQ(hairpin.count(L"Лист: концы листов"), 1u);
        EXPECT_TRUE(std::any_of(hairpin.begin(), hairpin.end(), [](const std::wstring& name) {
            return name.starts_with(L"Лист: план, подпись");
        }));
        if (erased) eraseProfileViews(zcDocManager->curDocument()->database());
        std::istringstream second(other);
        ASSERT_EQ(session.runScript(second), 0) << dozuv::toUtf8(session.transcript());
        const std::multiset<std::wstring> now = sheetHelpers(session);
        if (erased) {
            EXPECT_EQ(now, otherOnly);
        } else {
            EXPECT_TRUE(std::includes(now.begin(), now.end(), hairpin.begin(), hairpin.end()));
            EXPECT_TRUE(std::includes(now.begin(), now.end(), otherOnly.begin(), otherOnly.end()));
        }
    }
}

// The style of the bands that write a distance upright in its cell goes
// with the last sheet that uses it: the sample's road with a PVI 2.5 m
// after its crest curve takes it, the long road's sheet does not.
TEST_F(HostRoadSheetDesign, TheUprightDistancesStyleGoesWithTheLastSheetThatUsesIt) {
    const std::string shortCell =
        "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + dozuvtest::sampleData("surface.txt") +
        " 1 5\nALIGNMENTPI Дорога " + dozuvtest::sampleData("road-pi.txt") +
        "\nPROFILEPVI Дорога Проект " +
        file("pvi.txt", "0 100.5\n45 102.2 40\n67.5 101.2\n100 99.8 R1500\n148 98.6\n") +
        "\nGROUNDPROFILE Дорога Земля\nPROFILESHEET Дорога 0,-200 a.svg a.png\n";
    const std::string other = longRoadSheet();
    for (const bool erased : {true, false}) {
        SCOPED_TRACE(erased ? "the first road's sheet erased" : "the first road's sheet kept");
        dozuv::HostSession session(out);
        std::istringstream first(shortCell);
        ASSERT_EQ(session.runScript(first), 0) << dozuv::toUtf8(session.transcript());
        ASSERT_EQ(sheetHelpers(session).count(L"Лист: расстояния стоя"), 1u);
        if (erased) eraseProfileViews(zcDocManager->curDocument()->database());
        std::istringstream second(other);
        ASSERT_EQ(session.runScript(second), 0) << dozuv::toUtf8(session.transcript());
        EXPECT_EQ(sheetHelpers(session).count(L"Лист: расстояния стоя"), erased ? 0u : 1u);
    }
}

// The point flags of a profile-data band style's record: the five of the
// band's ends and the stations, the stations' step, then the eight of the
// profiles' points, as the style files them; empty when the record has no
// such run.
struct PointFlags {
    std::vector<std::size_t> at;  // each flag's byte
};
PointFlags pointFlags(const tqtest::Record& record) {
    using Tag = ZcDbDwgFiler::Tag;
    const std::vector<tqtest::RecordItem> items = tqtest::recordItems(record);
    for (std::size_t i = 5; i + 8 < items.size(); ++i) {
        if (items[i].tag != Tag::kDouble) continue;
        PointFlags flags;
        for (std::size_t k = i - 5; k <= i + 8; ++k)
            if (k != i && items[k].tag == Tag::kBool) flags.at.push_back(items[k].at + 1);
        if (flags.at.size() == 13) return flags;
    }
    return {};
}

// A drawing saved with sheets by an earlier build, whose elevation bands'
// styles wrote their values at the stations, the design's PVIs and curve
// ends and the crossings by flags of their own (the sheets now gather those
// points into a profile of their own): its sheets drawn again write what a
// new drawing's write, each value once, rather than the same values two
// and three times over. The earlier build's styles are made here from the
// sheet's own: the flags of its elevation bands' styles (those that write
// at the PVIs of one profile alone) set as that build set them.
TEST_F(HostRoadSheetDesign, ASheetOfADrawingSavedBeforeDrawsAsANewDrawingsSheet) {
    {
        dozuv::HostSession session(out);
        std::istringstream road(dozuvtest::userRoad() +
                                "PROFILESHEET Дорога 0,-600 old.svg old.png\n");
        ASSERT_EQ(session.runScript(road), 0) << dozuv::toUtf8(session.transcript());
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        int changed = 0;
        for (const ZcDbObjectId& id : db->objectIds()) {
            ZcDbObject* object = nullptr;
            if (zcdbOpenObject(object, id, ZcDb::kForWrite) != Zcad::eOk) continue;
            tqtest::Record record;
            PointFlags flags;
            if (std::wstring(object->isA()->name()) == L"TqDbProfileViewBandStyleProfile") {
                record = tqtest::recordOf(*object);
                flags = pointFlags(record);
            }
            // The sheet's elevations: no ends, no stations, the PVIs of one
            // profile and no other point.
            const auto flag = [&](std::size_t k) { return record[flags.at[k]] != 0; };
            if (!flags.at.empty() && !flag(0) && !flag(1) && !flag(2) && !flag(3) && !flag(4) &&
                flag(5) != flag(6)) {
                const bool second = flag(6);
                // Start, end, kilometres, hundreds, marks; PVIs and curve
                // ends of either profile, crossings, station data, extremes.
                const bool earlier[13] = {false,   false,  true,    true,  true,  !second, second,
                                          !second, second, !second, false, false, false};
                for (std::size_t k = 0; k < 13; ++k) record[flags.at[k]] = earlier[k];
                EXPECT_EQ(tqtest::readRecord(*object, record), Zcad::eOk);
                ++changed;
            }
            object->close();
        }
        ASSERT_EQ(changed, 3) << "the design's, the ground's and the working elevations";
        std::istringstream save("SAVE old.tqdwg\n");
        ASSERT_EQ(session.runScript(save), 0) << dozuv::toUtf8(session.transcript());
    }
    const std::string sheet = "PROFILESHEET Дорога 0,-3000 s.svg s.png\n";
    std::vector<std::multiset<std::string>> pictures;
    for (const std::string& script :
         {"LOAD TqProfileObjects23.zrx\nOPEN old.tqdwg\n" + sheet, dozuvtest::userRoad() + sheet}) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        std::multiset<std::string> texts;
        for (int k = 1; k <= dozuvtest::kUserSheets; ++k)
            for (const dozuvtest::SvgText& text :
                 dozuvtest::svgTexts(fileBytes(out / ("s-" + std::to_string(k) + ".svg"))))
                texts.insert(std::to_string(k) + ": " + text.written);
        pictures.push_back(texts);
    }
    ASSERT_GT(pictures[1].size(), 300u);
    EXPECT_EQ(pictures[0].size(), pictures[1].size());
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

}  // namespace
