// Output names say what is in the file: a command refuses a name whose
// extension is not that of the file it writes, and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "host/demokit/dozuvdemotable.h"
#include "host/hostdemocommands.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostOutputNames : dozuvtest::HostSessionTest {};

TEST_F(HostOutputNames, ANameOfAnotherKindIsRefusedAndNothingIsWritten) {
    struct Case {
        std::string script;
        const char* refused;  // the output named wrongly
        const wchar_t* wanted;
    };
    const Case cases[] = {
        {"NEW\nLINE 0,0 1,1\nPNG picture.svg\n", "picture.svg", L"*.png"},
        {"NEW\nLINE 0,0 1,1\nSVG picture.png\n", "picture.png", L"*.svg"},
        {"NEW\nLINE 0,0 1,1\nSAVE drawing.dwg\n", "drawing.dwg", L"*.tqdwg"},
        {"NEW\nLINE 0,0 1,1\nSAVE drawing\n", "drawing", L"*.tqdwg"},
        {"LOAD TqProfileObjects23.zrx\nNEW\nPROFILEELEVATIONS x.csv\n", "x.csv", L"*.xlsx"},
        {"LOAD TqStyles23.zrx\nNEW\nQUANTITY q.xlsx\n", "q.xlsx", L"*.csv"},
        {"LOAD TqObjects23.zrx\nNEW\nXMLLAYERS layers.xlsx\n", "layers.xlsx", L"*.xml"},
        // The third of four outputs: the first two are not written either.
        {"LOAD TqSurfaceObjects23.zrx\nNEW\nSURFACELINES a.svg b.png c.png d.png\n", "c.png",
         L"*.svg"},
    };
    for (const Case& c : cases) {
        std::wstring t;
        EXPECT_EQ(run(c.script, &t), 1) << c.script;
        EXPECT_NE(t.find(L"Error: output file \"" + dozuv::fromUtf8(c.refused) +
                         L"\" must be named " + c.wanted),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        EXPECT_FALSE(std::filesystem::exists(out / c.refused)) << c.script;
        EXPECT_FALSE(std::filesystem::exists(out / "a.svg")) << c.script;
    }
}

TEST_F(HostOutputNames, TheRightExtensionInAnyCaseIsWritten) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nLINE 0,0 1,1\nPNG Picture.PNG\nSVG picture.Svg\nSAVE d.TqDwg\n", &t), 0)
        << dozuv::toUtf8(t);
    for (const char* name : {"Picture.PNG", "picture.Svg", "d.TqDwg"})
        EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
}

// Every demonstration that writes files says each one's kind, and its help
// line names the same: the check and what the script's author reads agree.
TEST(HostOutputKinds, EveryDemonstrationOutputHasItsKind) {
    for (const dozuv::DemoTable* table : dozuv::demoTables())
        for (const dozuv::DemoCommand& c : table->commands) {
            const std::wstring kinds = c.kinds ? c.kinds : L"";
            std::wistringstream writes(c.writes ? c.writes : L"");
            std::wstring usage = c.usage;
            usage = usage.substr(0, usage.find(L" - "));
            std::wstring extension;
            std::size_t said = 0;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                if (kinds[i] != L'o') continue;
                ASSERT_TRUE(writes >> extension) << dozuv::toUtf8(c.name) << ": argument " << i;
                EXPECT_EQ(extension.front(), L'.') << dozuv::toUtf8(c.name);
                // ".png" in "<file.png>", or "png" in "<png file>".
                const std::size_t at = std::min(usage.find(extension + L">", said),
                                                usage.find(L"<" + extension.substr(1), said));
                EXPECT_NE(at, std::wstring::npos)
                    << dozuv::toUtf8(c.name) << " does not name " << dozuv::toUtf8(extension);
                if (at != std::wstring::npos) said = at + 1;
            }
            EXPECT_FALSE(writes >> extension) << dozuv::toUtf8(c.name) << ": more kinds than files";
        }
}

}  // namespace
