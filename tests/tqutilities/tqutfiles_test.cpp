/*
 * Checks the file, folder, profile, variant, database and GUID helpers through their results and
 * the files they leave on disk. The disk tests run on a fixture that maps drive T: to a real
 * temporary folder: the helpers are given Windows paths such as T:\top, while the test prepares
 * and inspects the same files under root through the standard library. Each of them starts with an
 * empty folder and must close its own streams and databases before another call uses the file. The
 * name, folder browser and GUID tests need no disk.
 */
#include "tqutilities/tqutfiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "com/safearray.h"
#include "headless/windowinput.h"
#include "wincore/files.h"
#include "wincore/profile.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;

TEST(FileNames, ExtensionsChangedAndStripped) {
    EXPECT_EQ(tqutGetFileExtension(L"D:\\a\\b.dwg"), CString(L"dwg"));
    EXPECT_EQ(tqutGetFileExtension(L"D:\\a\\b"), CString(L""));
    EXPECT_EQ(tqutChangeExt(L"D:\\a\\b.txt", L"csv"), CString(L"D:\\a\\b.csv"));
    // A leading dot in the new extension is not doubled, so "csv" and ".csv" give the same name.
    EXPECT_EQ(tqutChangeExt(L"D:\\a\\b.txt", L".csv"), CString(L"D:\\a\\b.csv"));
    // Null and empty differ: null removes the dot together with the extension, while an empty text
    // leaves the bare dot, as in "b.".
    EXPECT_EQ(tqutChangeExt(L"D:\\a\\b.txt", nullptr), CString(L"D:\\a\\b"));
    EXPECT_EQ(tqutChangeExt(L"D:\\a\\b.txt", L""), CString(L"D:\\a\\b."));
    EXPECT_EQ(tqutStripExtension(L"D:\\a\\b.txt"), CString(L"D:\\a\\b"));
    EXPECT_EQ(tqutGetFileNameExt(L"D:\\a\\b.txt"), CString(L"b.txt"));
}

// A drive T: on a fresh temporary folder.
struct Folders : ::testing::Test {
    fs::path root;
    void SetUp() override {
        // The test name keeps the folders of different tests apart.
        root = fs::temp_directory_path() /
               ("tqutfiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, since TearDown would
        // not have run.
        fs::remove_all(root);
        fs::create_directories(root);
        wc::setDriveRoot(L'T', wc::pathText(root));
    }
    void TearDown() override {
        // The mapping is set by a free function and outlives the fixture object, so it is reset
        // here before its folder goes.
        wc::setDriveRoot(L'T', L"");
        fs::remove_all(root);
    }
    void write(const fs::path& rel, const std::string& text = "x") {
        // An output stream does not create folders, so the parents must exist first.
        fs::create_directories((root / rel).parent_path());
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // flushed and closed when this statement ends.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};

TEST_F(Folders, ProfileValuesAsTextNumbersAndSixDigits) {
    const wchar_t* file = L"T:\\settings.ini";
    // Doubles are stored with six significant digits: 1234.5678 becomes 1234.57, and 1234567.89,
    // with seven digits before the point, switches to the exponent form 1.23457e+06. Reading such
    // a value back does not restore the original number.
    EXPECT_TRUE(tqutWritePrivateProfileDouble(L"S", L"a", 1234.5678, file));
    EXPECT_TRUE(tqutWritePrivateProfileDouble(L"S", L"b", 1234567.89, file));
    EXPECT_TRUE(tqutWritePrivateProfileInt(L"S", L"n", -7, file));
    EXPECT_EQ(tqutGetPrivateProfileString(L"S", L"a", nullptr, file), CString(L"1234.57"));
    EXPECT_EQ(tqutGetPrivateProfileString(L"S", L"b", nullptr, file), CString(L"1.23457e+06"));
    EXPECT_EQ(tqutGetPrivateProfileString(L"S", L"n", nullptr, file), CString(L"-7"));
    EXPECT_EQ(tqutGetPrivateProfileString(L"S", L"none", nullptr, file), CString(L""));
    EXPECT_EQ(tqutGetPrivateProfileString(L"S", L"none", L"dflt", file), CString(L"dflt"));
    WritePrivateProfileStringW(L"S", L"c", L"2.5x", file);
    WritePrivateProfileStringW(L"S", L"d", L"abc", file);
    // Reading a double takes the leading number and ignores the rest, so "2.5x" gives 2.5. Text
    // with no leading number falls back to the default, just as a missing key does.
    EXPECT_EQ(tqutGetPrivateProfileDouble(L"S", L"c", 9, file), 2.5);
    EXPECT_EQ(tqutGetPrivateProfileDouble(L"S", L"d", 9, file), 9);
    EXPECT_EQ(tqutGetPrivateProfileDouble(L"S", L"none", 9, file), 9);
}

TEST_F(Folders, CreateMakesMissingParentsAndRefusesAMissingDrive) {
    EXPECT_TRUE(tqutCreateFolder(L"T:\\one\\two\\"));
    EXPECT_TRUE(fs::is_directory(root / "one" / "two"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(tqutCreateFolder(L"T:\\one\\two"));
    // Q: points at a folder that was never made, so the drive itself is missing. Creating parents
    // must stop there and not make the drive's root.
    wc::setDriveRoot(L'Q', wc::pathText(root / "no-such-drive"));
    EXPECT_FALSE(tqutCreateFolder(L"Q:\\a\\b"));
    EXPECT_FALSE(fs::exists(root / "no-such-drive"));
    // TearDown resets only T:, so this mapping has to be undone here.
    wc::setDriveRoot(L'Q', L"");
}

TEST_F(Folders, RemoveTakesEveryEntryWithIt) {
    write("gone/a.txt");
    write("gone/b/c.txt");
    write("gone/b/d/e.txt");
    EXPECT_TRUE(tqutRemoveFolderWithFiles(L"T:\\gone"));
    EXPECT_FALSE(fs::exists(root / "gone"));
    EXPECT_FALSE(tqutRemoveFolderWithFiles(L"T:\\gone"));
}

TEST_F(Folders, ListingsOfFilesAndFolders) {
    write("top/a.dwg");
    write("top/b.txt");
    write("top/sub/c.dwg");
    // A folder whose name matches the file pattern: it must stay out of the file list, yet it
    // affects the recursive search below.
    write("top/old.dwg/d.dwg");
    write("top/old.dwg/e.txt");
    CStringArray names;
    ASSERT_TRUE(tqutGetFoldersList(L"T:\\top\\", names));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"old.dwg"));
    EXPECT_EQ(names[1], CString(L"sub"));
    // The array still holds the two folder names; the size of 1 afterwards shows that the list is
    // replaced, not appended to.
    ASSERT_TRUE(tqutGetFilesList(L"T:\\top\\", names, L"*.dwg"));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], CString(L"a.dwg"));
    // No matching file returns false and empties the array, whereas a folder without subfolders,
    // below, returns true with an empty array.
    EXPECT_FALSE(tqutGetFilesList(L"T:\\top\\", names, L"*.xyz"));
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(tqutGetFoldersList(L"T:\\top\\sub\\", names));
    EXPECT_EQ(names.GetSize(), 0);

    CStringArray all;
    ASSERT_TRUE(tqutGetFilesListRecursively(L"T:\\top\\", L"*", all));
    // The set makes the check independent of the listing order, and comparing both sizes with 5
    // rules out duplicates. The folders themselves are not listed.
    std::set<std::wstring> seen;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) seen.insert(static_cast<const wchar_t*>(all[i]));
    EXPECT_EQ(all.GetSize(), 5);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen.count(L"T:\\top\\sub\\c.dwg"));
    CStringArray drawings;
    ASSERT_TRUE(tqutGetFilesListRecursively(L"T:\\top\\", L"*.dwg", drawings));
    std::set<std::wstring> dwg;
    for (INT_PTR i = 0; i < drawings.GetSize(); ++i)
        dwg.insert(static_cast<const wchar_t*>(drawings[i]));
    // The pattern filters the folders entered as well as the files: old.dwg matches and is
    // searched, but sub does not, so sub\c.dwg is absent.
    EXPECT_EQ(dwg, (std::set<std::wstring>{L"T:\\top\\a.dwg", L"T:\\top\\old.dwg\\d.dwg"}));
}

TEST_F(Folders, CopyTakesTheTreeAndRefusesOverlongPaths) {
    write("src/a.txt", "alpha");
    write("src/b/c.txt", "gamma");
    EXPECT_TRUE(tqutCopyFolderWithFiles(L"T:\\src", L"T:\\dst"));
    EXPECT_TRUE(fs::exists(root / "dst" / "b" / "c.txt"));
    // Three characters of drive prefix plus 256 make 259, which with the terminating null fills
    // the 260 characters of MAX_PATH.
    const CString longPath = L"T:\\" + CString(std::wstring(256, L'x').c_str());
    ASSERT_GE(longPath.GetLength(), 259);
    // This source was copied successfully just above, so the refusal comes from the target path.
    EXPECT_FALSE(tqutCopyFolderWithFiles(L"T:\\src", longPath));
    EXPECT_FALSE(tqutCopyFolderWithFiles(longPath, L"T:\\other"));
}

TEST_F(Folders, VariantsCarryWholeFilesAsByteArraysOnly) {
    // The explicit length matters: without it the string would end at the embedded zero, after two
    // bytes.
    write("in.bin", std::string("ab\0cd", 5));
    CFile in(L"T:\\in.bin", CFile::modeRead);
    VARIANT v;
    VariantInit(&v);
    tqutFileToVariant(in, v);
    in.Close();
    ASSERT_EQ(v.vt, VT_ARRAY | VT_I1);
    LONG upper = 0;
    SafeArrayGetUBound(v.parray, 1, &upper);
    // The upper bound is inclusive, so five bytes counted from zero end at index 4.
    EXPECT_EQ(upper, 4);

    CFile out(L"T:\\out.bin", CFile::modeCreate | CFile::modeReadWrite);
    tqutVariantToFile(v, out);
    EXPECT_EQ(out.GetLength(), 5u);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"words");
    tqutVariantToFile(text, out);
    EXPECT_EQ(out.GetLength(), 5u) << "a string variant writes nothing";
    out.Close();
    VariantClear(&text);
    VariantClear(&v);
    std::ifstream back(root / "out.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(back)), {});
    EXPECT_EQ(bytes, std::string("ab\0cd", 5));
}

// A database with most of its rows deleted again: compaction has pages to free.
void makeDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    // A failed assertion returns only from this function; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // About 1 MB of text goes in, 2000 rows of 500 characters, and only the rows 1 to 10 stay. By
    // default SQLite keeps the emptied pages in the file, so its size does not drop until it is
    // compacted.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(a INTEGER, b TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 2000) INSERT INTO t SELECT i, printf('%0500d', i) FROM n;"
                           "DELETE FROM t WHERE a > 10;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Returns -1 if the file cannot be opened or the query fails, which no real count can equal.
// Opening read-only also keeps a missing file from being created.
int rowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT count(*) FROM t",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                // A nonzero result would make SQLite abort the query.
                return 0;
            },
            &count, nullptr);
    sqlite3_close(db);
    return count;
}

TEST_F(Folders, CompactionTakesTheNextFreeTemporaryName) {
    makeDatabase(root / "base.mdb");
    // With temp.mdb and temp1.mdb taken, the next name is temp2.mdb. Both files must keep their
    // contents, and the temporary one must be gone afterwards.
    write("temp.mdb", "first");
    write("temp1.mdb", "second");
    const auto before = fs::file_size(root / "base.mdb");
    ASSERT_TRUE(tqutCompactJetDatabase(L"T:\\base.mdb"));
    EXPECT_LT(fs::file_size(root / "base.mdb"), before);
    EXPECT_EQ(rowCount(root / "base.mdb"), 10);
    EXPECT_FALSE(fs::exists(root / "temp2.mdb"));
    std::ifstream first(root / "temp.mdb"), second(root / "temp1.mdb");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(first)), {}), "first");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(second)), {}), "second");
}

TEST_F(Folders, ANonDatabaseIsLeftAsItWas) {
    write("notes.mdb", "not a database at all, just text");
    EXPECT_FALSE(tqutCompactJetDatabase(L"T:\\notes.mdb"));
    std::ifstream in(root / "notes.mdb");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}),
              "not a database at all, just text");
    // A failed compaction must not leave its temporary file behind.
    EXPECT_FALSE(fs::exists(root / "temp.mdb"));
    EXPECT_FALSE(tqutCompactJetDatabase(L"nofolder.mdb"));
    EXPECT_FALSE(tqutCompactJetDatabase(L"T:\\missing.mdb"));
}

TEST(FolderBrowser, TheChosenFolderOrAnEmptyTextOnCancel) {
    // The prepared choice serves one dialog only: the second call below finds none and ends as a
    // cancel.
    tqheadless::chooseFolder(L"C:\\work\\roads");
    CString folder = L"before";
    EXPECT_TRUE(tqedGetFolder(folder, L"Папка", nullptr, nullptr, L"C:\\work"));
    EXPECT_EQ(folder, CString(L"C:\\work\\roads"));
    // Cancelling clears the text, so the folder chosen before is lost; callers that need it must
    // keep a copy.
    EXPECT_FALSE(tqedGetFolder(folder, L"Папка", nullptr));
    EXPECT_EQ(folder, CString(L""));
}

TEST(Guids, TheBracedTextRoundTrips) {
    const GUID g = tqutCreateGUID();
    const CString text = tqutGUIDToString(g);
    // 32 hexadecimal digits, four hyphens and two braces make 38.
    EXPECT_EQ(text.GetLength(), 38);
    EXPECT_EQ(text[0], L'{');
    EXPECT_EQ(tqutStringToGUID(text), g);
    CString upper = text;
    // MakeUpper changes only the copy, so equality shows that the text already had upper-case
    // digits.
    EXPECT_EQ(text, upper.MakeUpper());
}

}  // namespace
