// The sample's pictures of labels, bands and tables: no text stands over
// another. Each text's box is its base line's run by its height, turned to
// its direction, as the picture records it; two boxes may touch but not
// overlap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/svg.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgetol.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;
using OverlapPrim = tqheadless::RecordedPrimitive;

// A text's box in plan: its four corners, counter-clockwise.
struct OverlapBox {
    std::vector<ZcGePoint2d> corner;
    std::wstring text;
};

// The same text drawn twice in the same place reads as one (a band labels a
// station that is both a point of its step and a profile's end once for
// each): not a text over another.
bool overlapSameText(const OverlapBox& a, const OverlapBox& b) {
    if (a.text != b.text || a.corner.size() != b.corner.size()) return false;
    for (std::size_t i = 0; i < a.corner.size(); ++i)
        if (!a.corner[i].isEqualTo(b.corner[i], ZcGeTol(1e-6, 1e-6))) return false;
    return true;
}

// The pictures: the script that draws each.
struct OverlapPicture {
    const char* name;
    const char* script;
};
const OverlapPicture kOverlapPictures[] = {
    {"AlignmentLabels", "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTLABELS\n"},
    {"AlignmentStations", "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTSTATIONS\n"},
    {"GeneralLabels", "LOAD TqTopoPlanObjects23.zrx\nNEW\nGENERALLABELS labels.xlsx\n"},
    {"NetworkTables",
     "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\nNETWORKTABLES elements.xlsx "
     "wells.xlsx\n"},
    {"SectionBands", "LOAD TqSectionObjects23.zrx\nNEW\nSECTIONBANDS\n"},
    {"ProfileBands", "LOAD TqProfileObjects23.zrx\nNEW\nPROFILEBANDS\n"},
    {"ProfileViews", "LOAD TqProfileObjects23.zrx\nNEW\nPROFILEVIEWS\n"},
};

std::string overlapName(const ::testing::TestParamInfo<OverlapPicture>& info) {
    return info.param.name;
}

struct HostTextOverlap : ::testing::TestWithParam<OverlapPicture> {
    fs::path out;
    void SetUp() override {
        out = fs::temp_directory_path() / ("dozuv-overlap-" + std::to_string(::getpid()));
        fs::remove_all(out);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        fs::remove_all(out);
    }
};

}  // namespace

TEST_P(HostTextOverlap, NoTextStandsOverAnother) {
    dozuv::HostSession session(out);
    std::istringstream script(GetParam().script);
    ASSERT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
    ZcApDocument* doc = zcDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    std::vector<OverlapBox> boxes;
    for (const OverlapPrim& p :
         tqheadless::finitePrimitives(tqheadless::recordModelSpace(doc->database())))
        if (p.kind == OverlapPrim::Kind::kText && p.height > 0.0 &&
            p.shown.find_first_not_of(L' ') != std::wstring::npos)
            boxes.push_back({dozuvtest::textCorners(p), p.shown});
    EXPECT_GT(boxes.size(), 5u);
    int overlaps = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (dozuvtest::convexOverlap(boxes[i].corner, boxes[j].corner) &&
                !overlapSameText(boxes[i], boxes[j])) {
                ++overlaps;
                ADD_FAILURE() << "\"" << dozuv::toUtf8(boxes[i].text) << "\" over \""
                              << dozuv::toUtf8(boxes[j].text) << "\"";
            }
    EXPECT_EQ(overlaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, HostTextOverlap, ::testing::ValuesIn(kOverlapPictures),
                         overlapName);
