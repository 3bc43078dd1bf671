/*
 * Exercises registry calls whose keys and values live in one text file per hive, under a root
 * folder that the fixture points at its own folder for each test. Most tests write through a key
 * handle, then read back through the calls, through the readText and readDword helpers, or
 * straight from the hive file. Calling reload stands in for a restart: what is read after it has
 * to come from the file. Root and hives are shared by the whole process, so handles are closed
 * before a reload and the root is reset after each test.
 */
#include "wincore/registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "wincoretestfolder.h"

namespace {

// The folder is a member, so it is built before SetUp and destroyed after TearDown. The root is
// therefore let go while the folder still exists.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { wc::Registry::setRoot(wc::fromUtf8(folder.native().string())); }
    void TearDown() override { wc::Registry::setRoot(L""); }

    // Reads the bytes on disk and not the values held in memory, so a test can tell the two apart.
    // A file that cannot be opened gives an empty string.
    std::string hiveText(HKEY hive) {
        std::ifstream in(wc::toUtf8(wc::Registry::hiveFile(hive)));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Passes no terminator: L"Ось" goes in as 6 bytes. The count is 2 for each wchar_t whatever
    // sizeof(wchar_t) is, so using sizeof here would give the call a wrong length.
    static LONG setText(HKEY key, const wchar_t* name, const std::wstring& text,
                        DWORD type = REG_SZ) {
        // The data of a text is its characters, 2 bytes counted for each.
        return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(2 * text.size()));
    }
    static LONG setDword(HKEY key, const wchar_t* name, DWORD v) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
    }

    WincoreTestFolder folder;
};

TEST_F(RegistryTest, ValuesSurviveARestart) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The path ends in a backslash, which must not create a further, unnamed key: the same key is
    // opened below without it, and the section line in the file has none either.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Maker\\Дорога\\23.0\\", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(setText(key, L"Folder", L"C:\\Проекты \"новые\"\n"), ERROR_SUCCESS);
    EXPECT_EQ(setText(key, L"Step", L"0.50000000000000000000", REG_EXPAND_SZ), ERROR_SUCCESS);
    EXPECT_EQ(setDword(key, L"ShowHelp", 0xFFFFFFFF), ERROR_SUCCESS);
    // A null name means the key's default value, which is read back below under the empty name.
    EXPECT_EQ(setText(key, nullptr, L"default"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    wc::Registry::reload();

    // The spelling differs in case from the one used at creation, in Latin and in Cyrillic
    // letters, and must still find the key that was loaded from the file.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\maker\\ДОРОГА\\23.0", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"folder"), L"C:\\Проекты \"новые\"\n");
    EXPECT_EQ(wc::Registry::readText(key, L""), L"default");
    DWORD type = 0, size = 0;
    // With a null data pointer the call only reports type and size. The text was stored without a
    // terminator, yet the size answered counts one: 22 characters and 1 make 46 bytes.
    EXPECT_EQ(RegQueryValueExW(key, L"STEP", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    EXPECT_EQ(size, 2u * (22 + 1));  // UTF-16 units with the terminator
    DWORD v = 0, vsize = sizeof v;
    EXPECT_EQ(
        RegQueryValueExW(key, L"showhelp", nullptr, &type, reinterpret_cast<BYTE*>(&v), &vsize),
        ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The file is text a person can read.
    std::string text = hiveText(HKEY_CURRENT_USER);
    EXPECT_NE(text.find("[Software\\Maker\\Дорога\\23.0]"), std::string::npos);
    EXPECT_NE(text.find("\"ShowHelp\"=dword:ffffffff"), std::string::npos);
    // In the file a backslash is doubled, a quote gets a backslash and a line break becomes \n, so
    // that each value stays on one line.
    EXPECT_NE(text.find("\"Folder\"=sz:\"C:\\\\Проекты \\\"новые\\\"\\n\""), std::string::npos);
}

TEST_F(RegistryTest, QueryAnswersSizesAndRefusesSmallBuffers) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, L"Name", L"Ось"), ERROR_SUCCESS);
    wchar_t buf[8] = {};
    // Six bytes hold the three letters of the value and nothing more. The call must then fail,
    // answer the full need of 2 * (3 + 1) = 8 bytes and leave the buffer untouched, not hand out
    // text without an end.
    DWORD size = 2 * 3;  // no room for the terminator
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(buf[0], 0);
    // The size is both input and output, so it is set again before the next call. It counts 2
    // bytes for each of the 8 elements, not their real size in memory.
    size = 2 * 8;
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buf, L"Ось");
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, as the call could not know how much it may write.
    EXPECT_EQ(
        RegQueryValueExW(key, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), nullptr),
        ERROR_INVALID_PARAMETER);
    // A terminator given with the data is not part of the text.
    std::wstring withNull = L"ab";
    // Six bytes are three characters at 2 bytes each: a, b and the closing zero.
    ASSERT_EQ(
        RegSetValueExW(key, L"Z", 0, REG_SZ, reinterpret_cast<const BYTE*>(withNull.c_str()), 6),
        ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"z"), L"ab");
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesKeepTheirCaseAndCompareWithoutIt) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Root\\Ёлка", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, L"Value", L"1"), ERROR_SUCCESS);
    // This spelling names the value that already exists, so the data is replaced while the name
    // keeps its first form. The enumeration below finds one value, called Value, that holds 2.
    ASSERT_EQ(setText(key, L"VALUE", L"2"), ERROR_SUCCESS);
    RegCloseKey(key);
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"root\\ёЛКА", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    wchar_t name[32];
    // On input the size is the room in characters, terminator included; on success it becomes the
    // length without the terminator, 5 for Value. It has to be set again before each further call.
    DWORD nameSize = 32;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, L"Value");
    EXPECT_EQ(nameSize, 5u);
    EXPECT_EQ(wc::Registry::readText(key, L"value"), L"2");
    nameSize = 32;
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    HKEY root = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"ROOT", 0, KEY_READ, &root), ERROR_SUCCESS);
    nameSize = 32;
    // The key still has the name it was first created with, although it was later opened by a
    // create call in another case.
    EXPECT_EQ(RegEnumKeyExW(root, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, L"Ёлка");
    // Room for two characters cannot take the four letters of the name and a terminator.
    nameSize = 2;
    EXPECT_EQ(RegEnumKeyExW(root, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    RegCloseKey(root);
}

TEST_F(RegistryTest, SubkeysEnumerateInNameOrder) {
    // The keys are created out of order, and one is in upper case. By plain character codes C
    // would come before a and b, so the expected a, b, C shows that the order ignores case.
    for (const wchar_t* k : {L"E\\b", L"E\\C", L"E\\a"}) {
        HKEY h;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, k, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
            ERROR_SUCCESS);
        RegCloseKey(h);
    }
    HKEY e;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"E", 0, KEY_READ, &e), ERROR_SUCCESS);
    std::vector<std::wstring> names;
    wchar_t name[16];
    for (DWORD i = 0;; ++i) {
        // Set anew on each pass, because the call overwrites it with the length of the name: after
        // the key a it would be 1, too little for the next name.
        DWORD n = 16;
        if (RegEnumKeyExW(e, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"C"}));
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"E"), ERROR_ACCESS_DENIED);  // it has subkeys
    EXPECT_EQ(RegDeleteKeyW(e, L"B"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(e, L"B"), ERROR_FILE_NOT_FOUND);
    // Unlike RegDeleteKeyW, this removes the key together with the subkeys it still has, while the
    // handle e is open on it.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"e"), ERROR_SUCCESS);
    // The handle outlives its key: it answers that the key is deleted, and it still has to be
    // closed. Only after that close does it become invalid.
    EXPECT_EQ(RegQueryValueExW(e, L"x", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(e);
    EXPECT_EQ(RegCloseKey(e), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, DeletedValuesAreGoneAfterARestart) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"D", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    setText(key, L"a", L"1");
    setText(key, L"b", L"2");
    EXPECT_EQ(RegDeleteValueW(key, L"A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"A"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // Reloading drops the state in memory, so the deletion has to be in the file for the value a
    // to stay away.
    wc::Registry::reload();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"D", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_FALSE(wc::Registry::readText(key, L"a"));
    EXPECT_EQ(wc::Registry::readText(key, L"b"), L"2");
    // The rights asked for when the key was opened decide, not the key itself: the same key took
    // writes above through a handle with full access.
    EXPECT_EQ(setText(key, L"c", L"3"), ERROR_ACCESS_DENIED);  // opened for reading
    RegCloseKey(key);
}

TEST_F(RegistryTest, MachineHiveIsSeededAndReadOnly) {
    // The tests fill the machine hive through seed, since the ordinary calls below are refused any
    // change to it. The reload that follows shows that the seeded value reached the file.
    ASSERT_EQ(wc::Registry::seed(HKEY_LOCAL_MACHINE, L"Software\\Host\\R23", L"ProductName", REG_SZ,
                                 L"Хост 2023"),
              ERROR_SUCCESS);
    wc::Registry::reload();
    HKEY key = nullptr;
    // The key exists, so the refusal comes from the write access asked for and not from a failed
    // lookup.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Host\\R23", 0, KEY_ALL_ACCESS, &key),
              ERROR_ACCESS_DENIED);
    // Asking only for read access does not help here, because creating a key that does not exist
    // is itself a change to the hive.
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\New", 0, nullptr, 0, KEY_READ,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\host\\r23", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    wchar_t buf[130];
    // 260 bytes are the 130 characters of the buffer at 2 bytes each.
    DWORD size = 260;
    EXPECT_EQ(RegQueryValueExW(key, L"ProductName", nullptr, nullptr, reinterpret_cast<BYTE*>(buf),
                               &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buf, L"Хост 2023");
    EXPECT_EQ(setText(key, L"x", L"y"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(key, L"ProductName"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Missing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // Before the failed open, key still held the handle closed above, so a null here shows that a
    // failing open clears its output.
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, AFailedWriteLeavesTheOldFileAndTheOldValues) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"W", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, L"v", L"old"), ERROR_SUCCESS);
    std::string before = hiveText(HKEY_CURRENT_USER);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit fails with an error that the registry can report.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The limit is the present size of the file, so the file cannot grow by even one byte, and the
    // 500 characters written next cannot fit.
    small.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &small);
    LONG r = setText(key, L"v", std::wstring(500, L'n'));
    // The limit holds for every file the process writes, test output included, so it and the
    // signal handling are put back before any check runs.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(r, ERROR_CANTWRITE);
    EXPECT_EQ(hiveText(HKEY_CURRENT_USER), before);
    // The value in memory must go back as well. Otherwise the program would go on with a text that
    // is gone after the next restart.
    EXPECT_EQ(wc::Registry::readText(key, L"v"), L"old");
    RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedFileIsReadButNeverOverwritten) {
    {
        // The stream closes at the end of this block, which puts the lines on disk before reload
        // reads them.
        std::ofstream out(folder.native() / "HKEY_CURRENT_USER.reg");
        // The bad line has its line end, so it counts as damage and not as a last line cut short
        // by a stopped program, which a later test shows to be mended.
        out << "[A]\n\"x\"=sz:\"1\"\nthis line is not a value\n";
    }
    wc::Registry::reload();
    HKEY key;
    // Damage does not stop the key from being opened with full access; the refusal comes only with
    // the write, so that lines the reader did not understand are not lost.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"x"), L"1");
    EXPECT_EQ(setText(key, L"y", L"2"), ERROR_CANTWRITE);
    RegCloseKey(key);
    EXPECT_NE(hiveText(HKEY_CURRENT_USER).find("not a value"), std::string::npos);
}

TEST_F(RegistryTest, RootFollowsTheEnvironmentWhenNotSet) {
    // An empty root means that none is set, which lets the environment variable take effect.
    wc::Registry::setRoot(L"");
    setenv("TQ_REGISTRY_ROOT", "/tmp/registry-env-root", 1);
    EXPECT_EQ(wc::Registry::root(), L"/tmp/registry-env-root");
    unsetenv("TQ_REGISTRY_ROOT");
    // Once the variable is gone its value must not linger, so the root is worked out again on a
    // later call. Which root is used instead is left open here.
    EXPECT_NE(wc::Registry::root(), L"/tmp/registry-env-root");
}

}  // namespace

namespace {

// Text without a faithful UTF-8 form is refused where it comes in; it never
// reaches the file to come back changed after some later write.
TEST_F(RegistryTest, TextThatTheFileCannotHoldIsRefused) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Hostile", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // A character beyond U+FFFF held in one wchar_t is valid text, so the refusals below must not
    // catch it.
    const std::wstring kept = L"смайл \U0001F600";
    ASSERT_EQ(setText(key, L"kept", kept), ERROR_SUCCESS);
    const std::string before = hiveText(HKEY_CURRENT_USER);
    // Both ends of the surrogate range, the first number past the last code point U+10FFFF, and a
    // negative value.
    const wchar_t bad[] = {wchar_t(0xD800), wchar_t(0xDFFF), wchar_t(0x110000), wchar_t(-1)};
    for (wchar_t c : bad) {
        const std::wstring text = std::wstring(L"a") + c + L"b";
        EXPECT_EQ(setText(key, L"value", text), ERROR_INVALID_PARAMETER) << unsigned(c);
        // Names of values and of keys go into the file just as data does, so they must pass the
        // same check.
        EXPECT_EQ(setText(key, text.c_str(), L"v"), ERROR_INVALID_PARAMETER) << unsigned(c);
        HKEY sub = nullptr;
        EXPECT_EQ(RegCreateKeyExW(key, text.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                                  nullptr),
                  ERROR_INVALID_PARAMETER)
            << unsigned(c);
        EXPECT_EQ(wc::Registry::seed(HKEY_LOCAL_MACHINE, L"Hostile", L"v", REG_SZ, text),
                  ERROR_INVALID_PARAMETER);
        // Compared after each bad character: a refused call must not have written anything, not
        // even part of a line.
        EXPECT_EQ(hiveText(HKEY_CURRENT_USER), before) << unsigned(c);
    }
    // An unrelated write leaves the stored text as it was.
    EXPECT_EQ(setDword(key, L"other", 1), ERROR_SUCCESS);
    RegCloseKey(key);
    wc::Registry::reload();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Hostile", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"kept"), kept);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AFileWithAnEscapeOutsideUnicodeIsDamaged) {
    // The first high surrogate, the first low surrogate and the first number past U+10FFFF, this
    // time written as escapes in the file itself.
    for (const char* escape : {"\\u{D800}", "\\u{DC00}", "\\u{110000}"}) {
        const std::string text = std::string("[A]\n\"x\"=sz:\"1\"\n\"y\"=sz:\"") + escape + "\"\n";
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the reload.
        std::ofstream(folder.native() / "HKEY_CURRENT_USER.reg", std::ios::trunc) << text;
        wc::Registry::reload();
        HKEY key;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        EXPECT_EQ(wc::Registry::readText(key, L"x"), L"1");
        EXPECT_EQ(setText(key, L"z", L"2"), ERROR_CANTWRITE) << escape;
        RegCloseKey(key);
        // The refused write must leave the file byte for byte as it was, including the line that
        // could not be read.
        EXPECT_EQ(hiveText(HKEY_CURRENT_USER), text);
    }
}

}  // namespace

namespace {

// The word struct is needed in the type, because the function of the same name hides it.
struct stat hiveStat(HKEY hive) {
    struct stat st {};
    ::stat(wc::toUtf8(wc::Registry::hiveFile(hive)).c_str(), &st);
    return st;
}

// A value write costs what it changes: its lines are appended to the hive
// file, which is written whole again only when the appended lines outgrow
// it; whatever the mix, the hive reads back as it was left.
TEST_F(RegistryTest, AValueWriteAppendsItsChangeAndTheFileStaysBounded) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Big\\Ключ", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Makes the hive large next to a single change: each text alone takes 40 bytes in UTF-8, so
    // all of them take at least 12000.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(setText(key, (L"value" + std::to_wstring(i)).c_str(), std::wstring(20, L'ж')),
                  ERROR_SUCCESS);
    const struct stat before = hiveStat(HKEY_CURRENT_USER);
    ASSERT_EQ(setDword(key, L"one", 7), ERROR_SUCCESS);
    const struct stat after = hiveStat(HKEY_CURRENT_USER);
    // An append keeps the inode, while a new file put in place of the old one would have another.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced for one value";
    EXPECT_GT(after.st_size, before.st_size);
    // The line "one"=dword:00000007 has 20 characters and its end, so 64 leaves room for a section
    // line naming the key but not for rewriting other values.
    EXPECT_LT(after.st_size - before.st_size, 64);

    off_t largest = 0;
    // Each round replaces the same value, so the hive hardly grows while the appended lines pile
    // up. The peak is taken after every write, because a whole write in between would shrink the
    // file and hide it.
    for (int i = 0; i < 2500; ++i) {
        ASSERT_EQ(setText(key, L"value7", L"round " + std::to_wstring(i)), ERROR_SUCCESS);
        largest = std::max(largest, hiveStat(HKEY_CURRENT_USER).st_size);
    }
    // Written whole (a deletion writes the hive whole): its size now is what
    // the appended lines are measured against.
    ASSERT_EQ(setDword(key, L"gone", 1), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, L"gone"), ERROR_SUCCESS);
    const off_t whole = hiveStat(HKEY_CURRENT_USER).st_size;
    // Appended lines may reach 64 KB or the size of the whole hive, whichever is more. For a hive
    // of 20000 bytes the bound is 20000 + 65536 + 256 = 85792, the last term being slack.
    EXPECT_LE(largest, whole + std::max<off_t>(64 * 1024, whole) + 256);
    RegCloseKey(key);

    wc::Registry::reload();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"big\\КЛЮЧ", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"value7"), L"round 2499");
    EXPECT_EQ(wc::Registry::readText(key, L"value299"), std::wstring(20, L'ж'));
    EXPECT_EQ(wc::Registry::readDword(key, L"one"), 7u);
    EXPECT_EQ(wc::Registry::readDword(key, L"gone"), std::nullopt);
    RegCloseKey(key);
}

// A program stopped in the middle of appending leaves a last line without
// its end: one that does not read is left out (the hive is not damaged and
// the next write writes it whole), one that reads is taken.
TEST_F(RegistryTest, ALastLineCutShortIsLeftOutAndTheNextWriteMendsTheFile) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(setText(key, L"kept", L"1"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string file = wc::toUtf8(wc::Registry::hiveFile(HKEY_CURRENT_USER));
    struct Case {
        const char* tail;
        bool taken;
    };
    // The tails are a text without its closing quote, a number with four of its eight digits, a
    // text cut inside a two-byte letter, and a complete value that lacks only its line end. Only
    // the last one can be read.
    for (const Case& c :
         {Case{"[K]\n\"cut\"=sz:\"abc", false}, Case{"[K]\n\"cut\"=dword:0000", false},
          Case{"[K]\n\"cut\"=sz:\"\xD0", false}, Case{"[K]\n\"cut\"=dword:00000002", true}}) {
        std::ofstream(file, std::ios::app | std::ios::binary) << c.tail;
        wc::Registry::reload();
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        EXPECT_EQ(wc::Registry::readText(key, L"kept"), L"1") << c.tail;
        EXPECT_EQ(wc::Registry::readDword(key, L"cut").has_value(), c.taken) << c.tail;
        // Appending straight after the cut line would run the new lines into it. The second reload
        // below proves that the write left a file that reads whole.
        EXPECT_EQ(setText(key, L"next", L"2"), ERROR_SUCCESS) << c.tail;
        RegCloseKey(key);
        wc::Registry::reload();
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        EXPECT_EQ(wc::Registry::readText(key, L"next"), L"2") << c.tail;
        EXPECT_EQ(wc::Registry::readDword(key, L"cut").has_value(), c.taken) << c.tail;
        if (c.taken) EXPECT_EQ(wc::Registry::readDword(key, L"cut"), 2u);
        // Takes the hive back to the value kept alone, so that the next tail is added to a file in
        // the same state.
        EXPECT_EQ(RegDeleteValueW(key, L"next"), ERROR_SUCCESS);
        if (c.taken) EXPECT_EQ(RegDeleteValueW(key, L"cut"), ERROR_SUCCESS);
        RegCloseKey(key);
    }
}

}  // namespace
