// Pattern files as the hatch preview reads them, and the temporary pattern
// file it writes: names, comments, short families, rescaling, the written
// number form and exclusive creation.
#include "internal/tquihatchpattern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "wincore/codepage.h"

namespace {

namespace fs = std::filesystem;
using tqbase::hatch::Family;

// The folder name joins the fixture's address with the process id, so test processes running side
// by side do not share files.
struct HatchPatterns : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("hatchpattern-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                  std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Binary mode keeps line ends and code page bytes exactly as given. The temporary stream
    // closes at the end of its statement, so the file is complete before its path is returned.
    std::wstring write(const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return wc::fromUtf8((folder / name).string());
    }
    std::wstring wfolder() const { return wc::fromUtf8(folder.string()); }
};

TEST_F(HatchPatterns, HeadersMatchIgnoringCaseAndBlanksBeforeTheComma) {
    const std::wstring file = write(
        "p.pat", wc::toCp1251(L"*FIRST,a\r\n0,0,0,0,1\r\n*Кирпич ,кладка ; комментарий\r\n"
                              L"0, 0,0, 0,6.35 ; горизонтали\r\n\r\n90,0,0,6.35,6.35,6.35,-6.35\r\n"
                              L"*NEXT\r\n45,0,0,0,1\r\n"));
    std::vector<Family> f;
    ASSERT_EQ(tqbase::hatch::readPattern(file, L"кирпич", f), 0);
    ASSERT_EQ(f.size(), 2u) << "the next header ends the pattern";
    EXPECT_EQ(f[0], (Family{0, 0, 0, 0, 6.35}));
    EXPECT_EQ(f[1], (Family{90, 0, 0, 6.35, 6.35, 6.35, -6.35}));
    // Each non-zero length here is 6.35 and becomes 1. The angle is left alone, and the negative
    // dash, a gap, keeps its sign.
    tqbase::hatch::rescale(f);
    EXPECT_EQ(f[0], (Family{0, 0, 0, 0, 1}));
    EXPECT_EQ(f[1], (Family{90, 0, 0, 1, 1, 1, -1}));
    // A name that is not in the file is no error: the code is 0 and the list is emptied of its
    // earlier contents.
    ASSERT_EQ(tqbase::hatch::readPattern(file, L"MISSING", f), 0);
    EXPECT_TRUE(f.empty());
}

TEST_F(HatchPatterns, AFamilyOfFourNumbersFailsTheWholePattern) {
    const std::wstring file = write("p.pat", "*A\n45,0,0,0,1\n45,0,0,1 ; four\n");
    std::vector<Family> f;
    // A family needs at least five numbers: angle, origin x and y, and offset x and y. The valid
    // first line is dropped along with the short one.
    EXPECT_EQ(tqbase::hatch::readPattern(file, L"A", f), 3);
    EXPECT_TRUE(f.empty());
}

TEST_F(HatchPatterns, MissingAndUnreadableFiles) {
    std::vector<Family> f;
    EXPECT_EQ(tqbase::hatch::readPattern(wfolder() + L"/none.pat", L"A", f), 76);
    fs::create_directories(folder / "dir.pat");
    // A directory exists but cannot be read as a file, so its code differs from that of a missing
    // path.
    EXPECT_EQ(tqbase::hatch::readPattern(wfolder() + L"/dir.pat", L"A", f), 72);
}

TEST_F(HatchPatterns, AllZerosKeepTheirZeros) {
    std::vector<Family> f{{30, 0, 0, 0, 0}};
    // With no non-zero length there is nothing to scale by, and dividing by zero would spoil the
    // numbers.
    tqbase::hatch::rescale(f);
    EXPECT_EQ(f[0], (Family{30, 0, 0, 0, 0}));
    EXPECT_EQ(tqbase::hatch::formatFamily(f[0]), L"30,0,0,0,0");
}

TEST_F(HatchPatterns, TheWrittenNumberForm) {
    struct Case {
        Family family;
        const wchar_t* text;
    };
    // A positive fraction loses its leading zero, as in .25, but a negative one keeps it, as in
    // -0.5. Whole numbers have no decimal point.
    const Case cases[] = {
        {{45, 0, 0, 0, 0.25, 1, -0.5}, L"45,0,0,0,.25,1,-0.5"},
        {{0, 0, 0, 0, 1}, L"0,0,0,0,1"},
        {{10.5, 0.125, 0, 10, 0.5}, L"10.5,.125,0,10,.5"},
        {{-45, 0, 0, 0, 1}, L"-45,0,0,0,1"},
    };
    for (const Case& c : cases) EXPECT_EQ(tqbase::hatch::formatFamily(c.family), c.text);
    EXPECT_EQ(tqbase::hatch::temporaryText(7, {{45, 0, 0, 0, 0.25, 1, -0.5}}),
              "*temp7\r\n45,0,0,0,.25,1,-0.5\r\n");
    EXPECT_EQ(tqbase::hatch::temporaryText(0, {}), "*temp0\r\n");
}

TEST_F(HatchPatterns, TemporaryFilesAreCreatedExclusively) {
    // A file another process left under the next name is neither read nor
    // overwritten: the counter moves on and the header follows the name.
    write("temp3.pat", "someone else's");
    unsigned counter = 3;
    std::wstring path;
    ASSERT_TRUE(tqbase::hatch::writeTemporary(wfolder(), counter, {{0, 0, 0, 0, 1}}, path));
    // The counter ends on the number actually used, not on the next free one.
    EXPECT_EQ(counter, 4u);
    EXPECT_EQ(path, wfolder() + L"/temp4.pat");
    std::ifstream in(folder / "temp4.pat", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "*temp4\r\n0,0,0,0,1\r\n");
    std::ifstream other(folder / "temp3.pat", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(other)), {});
    EXPECT_EQ(kept, "someone else's");
    // Two writers never share a name.
    unsigned second = 4;
    std::wstring path2;
    // Starts at 4, which the first writer has just taken, so it has to move on.
    ASSERT_TRUE(tqbase::hatch::writeTemporary(wfolder(), second, {}, path2));
    EXPECT_NE(path2, path);
    // A missing folder must end in failure; trying further numbers would never succeed.
    EXPECT_FALSE(tqbase::hatch::writeTemporary(wfolder() + L"/no/such", counter, {}, path2));
}

}  // namespace
