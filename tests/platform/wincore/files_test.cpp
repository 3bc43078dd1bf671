/*
 * Runs the file layer on real files in a Linux test folder. Its own functions return a Windows
 * error number, 0 for success, while the Windows-named calls mostly report through GetLastError.
 * WincoreTestFolder gives the same folder as native() for std::filesystem, which sets up and
 * checks the files, and as win() for the code under test. Three rules recur: names match without
 * regard to case, copying and removing act on a link and not on what it points to, and new content
 * is written beside its target and takes the target's place only when complete.
 */
#include "wincore/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "wincore/winpath.h"
#include "wincoretestfolder.h"

namespace fs = std::filesystem;

namespace {

// Overwrites what is there. The one-byte default is what the size check in the listing test counts
// on.
void touch(const fs::path& p, const std::string& bytes = "x") {
    std::ofstream(p) << bytes;
}

// A file that cannot be opened reads as empty text.
std::string contentOf(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WinPath, BackslashesBecomeSlashesAndDrivesMapToTheirFolders) {
    EXPECT_EQ(wc::mapPath(L"a\\b\\c.txt"), fs::path("a/b/c.txt"));
    EXPECT_EQ(wc::mapPath(L"\\\\x/y"), fs::path("//x/y"));
    // A drive with no folder of its own maps to the root.
    EXPECT_EQ(wc::mapPath(L"C:\\data\\Ось.txt"), fs::path("/data/Ось.txt"));
    // The letter is taken without case, and the closing slash of the folder is not doubled.
    wc::setDriveRoot(L'd', L"/srv/drive-d/");
    EXPECT_EQ(wc::mapPath(L"D:\\x"), fs::path("/srv/drive-d/x"));
    // An empty folder drops the mapping, which also keeps it from reaching later tests.
    wc::setDriveRoot(L'D', L"");
    EXPECT_EQ(wc::mapPath(L"D:\\x"), fs::path("/x"));
}

TEST(WinPath, PatternsMatchWithoutCase) {
    // The pattern has to cover the whole name, so "*.b" does not match "a.b.c". A star may stand
    // for nothing, and "*.*" also matches a name without a dot, as on Windows.
    struct {
        const wchar_t* name;
        const wchar_t* pattern;
        bool match;
    } cases[] = {
        {L"Road.DWG", L"*.dwg", true}, {L"road.dwg", L"r??d.*", true}, {L"README", L"*.*", true},
        {L"ОСЬ.txt", L"ось*", true},   {L"abc", L"a*c*", true},        {L"abc", L"a?", false},
        {L"a.b.c", L"*.c", true},      {L"a.b.c", L"*.b", false},      {L"", L"*", true},
        {L"abc", L"", false},          {L"aXbXc", L"a*b*c", true},     {L"ab", L"a*b*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wc::matchesPattern(c.name, c.pattern), c.match)
            << static_cast<const void*>(c.name);
}

TEST(Files, ListingsAreSortedFilteredAndSkipDots) {
    WincoreTestFolder t;
    touch(t.native() / "b.txt");
    touch(t.native() / "A.txt");
    touch(t.native() / "c.dat");
    touch(t.native() / "Ёж.txt");
    // A folder named like a text file shows that the pattern filters folders and files alike.
    fs::create_directory(t.native() / "sub.txt");
    auto all = wc::listFolder(t.win());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].name, L"A.txt");
    EXPECT_EQ(all[1].name, L"b.txt");
    auto txt = wc::listFolder(t.win(), L"*.TXT");
    ASSERT_EQ(txt.size(), 4u);
    EXPECT_EQ(txt[3].name, L"Ёж.txt");
    EXPECT_TRUE(txt[2].isFolder);
    EXPECT_EQ(txt[2].name, L"sub.txt");
    for (const auto& e : all) EXPECT_TRUE(e.name != L"." && e.name != L"..");
    // A missing folder gives an empty list, so the caller cannot tell it from an empty folder.
    EXPECT_TRUE(wc::listFolder(t.win(L"missing")).empty());

    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(t.win(L"*.dat").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, L"c.dat");
    EXPECT_EQ(data.nFileSizeLow, 1u);
    // The first call already returned the only match; the end of the listing is an error code, not
    // an empty entry.
    EXPECT_FALSE(FindNextFileW(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    // No match at all means no handle, so there is nothing to close.
    EXPECT_EQ(FindFirstFileW(t.win(L"*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, NamesDifferingOnlyInCaseFindTheExistingEntry) {
    WincoreTestFolder t;
    fs::create_directory(t.native() / "Проекты");
    touch(t.native() / "Проекты" / "Road.ini", "abc");
    std::string bytes;
    // Both the folder and the file are looked up without case, although the file system keeps the
    // two spellings apart.
    EXPECT_EQ(wc::readFile(t.win(L"ПРОЕКТЫ\\road.INI"), bytes), 0u);
    EXPECT_EQ(bytes, "abc");
    EXPECT_TRUE(wc::fileExists(t.win(L"проекты\\ROAD.ini")));
    // The part that exists takes its stored spelling; the new last name stays as given.
    EXPECT_EQ(wc::resolvePath(t.win(L"проекты\\new.ini")), t.native() / "Проекты" / "new.ini");
}

TEST(Files, CreateFolderAnswersWindowsErrorNumbers) {
    WincoreTestFolder t;
    EXPECT_EQ(wc::createFolder(t.win(L"a")), 0u);
    EXPECT_EQ(wc::createFolder(t.win(L"a")), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last folder is created, so a missing parent is a different error from an existing
    // folder.
    EXPECT_EQ(wc::createFolder(t.win(L"x\\y")), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(CreateDirectoryW(t.win(L"A").c_str(), nullptr));  // same name without case
    // 183 is ERROR_ALREADY_EXISTS, and 3 below is ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetLastError(), 183u);
    EXPECT_FALSE(CreateDirectoryW(t.win(L"p\\q").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), 3u);
    // Unlike the call just above, this one creates the missing parents, and it returns the error
    // number directly.
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, t.win(L"p\\q\\r").c_str(), nullptr), 0);
    EXPECT_TRUE(PathIsDirectoryW(t.win(L"p\\q\\r").c_str()));
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, t.win(L"p\\q").c_str(), nullptr), ERROR_ALREADY_EXISTS);
    touch(t.native() / "p" / "q" / "r" / "f");
    // Only an empty folder can be removed this way; removeTree takes the contents along.
    EXPECT_EQ(wc::removeFolder(t.win(L"p\\q\\r")), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
}

TEST(Files, MoveRefusesAnExistingTarget) {
    WincoreTestFolder t;
    touch(t.native() / "a", "A");
    touch(t.native() / "b", "B");
    // A refused move must leave both files as they were, hence the two content checks.
    EXPECT_EQ(wc::moveFile(t.win(L"a"), t.win(L"b")), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(contentOf(t.native() / "b"), "B");
    EXPECT_EQ(contentOf(t.native() / "a"), "A");
    EXPECT_EQ(wc::moveFile(t.win(L"a"), t.win(L"c")), 0u);
    EXPECT_FALSE(fs::exists(t.native() / "a"));
    EXPECT_EQ(contentOf(t.native() / "c"), "A");
    EXPECT_EQ(wc::moveFile(t.win(L"zz"), t.win(L"d")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The flag lifts the refusal and the old content of "b" is lost.
    EXPECT_TRUE(MoveFileExW(t.win(L"c").c_str(), t.win(L"b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(contentOf(t.native() / "b"), "A");
    // A change of case only renames the entry.
    EXPECT_EQ(wc::moveFile(t.win(L"b"), t.win(L"B")), 0u);
    EXPECT_EQ(wc::listFolder(t.win()).at(0).name, L"B");
}

TEST(Files, CopyAndRemovalNeverFollowLinks) {
    WincoreTestFolder t;
    fs::create_directory(t.native() / "outside");
    touch(t.native() / "outside" / "keep", "precious");
    fs::create_directory(t.native() / "tree");
    touch(t.native() / "tree" / "f", "F");
    // The file behind this link is the witness: if copying or removing walked through the link,
    // "keep" would be duplicated or gone.
    fs::create_directory_symlink(t.native() / "outside", t.native() / "tree" / "link");

    EXPECT_EQ(wc::copyTree(t.win(L"tree"), t.win(L"copy")), 0u);
    EXPECT_TRUE(fs::is_symlink(t.native() / "copy" / "link"));
    // The copied link points to the same place as the first one.
    EXPECT_EQ(fs::read_symlink(t.native() / "copy" / "link"), t.native() / "outside");
    EXPECT_EQ(contentOf(t.native() / "copy" / "f"), "F");
    // An existing target is refused, not merged into.
    EXPECT_EQ(wc::copyTree(t.win(L"tree"), t.win(L"copy")),
              static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    // Removing a link to a folder removes the link alone.
    EXPECT_EQ(wc::removeTree(t.win(L"copy\\link")), 0u);
    EXPECT_EQ(contentOf(t.native() / "outside" / "keep"), "precious");
    // The link inside the tree goes with it, but the folder it points to stays.
    EXPECT_EQ(wc::removeTree(t.win(L"tree")), 0u);
    EXPECT_EQ(wc::removeTree(t.win(L"copy")), 0u);
    EXPECT_FALSE(fs::exists(t.native() / "tree"));
    EXPECT_EQ(contentOf(t.native() / "outside" / "keep"), "precious");

    // A file link is copied as a link, and a copy onto a link replaces the
    // link instead of writing through it.
    fs::create_symlink(t.native() / "outside" / "keep", t.native() / "flink");
    // The last argument, when true, makes the copy fail if the target exists.
    EXPECT_EQ(wc::copyFile(t.win(L"flink"), t.win(L"flink2"), true), 0u);
    EXPECT_TRUE(fs::is_symlink(t.native() / "flink2"));
    touch(t.native() / "plain", "new");
    EXPECT_EQ(wc::copyFile(t.win(L"plain"), t.win(L"flink"), false), 0u);
    EXPECT_FALSE(fs::is_symlink(t.native() / "flink"));
    EXPECT_EQ(contentOf(t.native() / "outside" / "keep"), "precious");
    // "flink" is an ordinary file by now, so it blocks the copy like any other.
    EXPECT_EQ(wc::copyFile(t.win(L"plain"), t.win(L"flink"), true),
              static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(CopyFileW(t.win(L"nothing").c_str(), t.win(L"x").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, ReplaceWritesWholeFilesAndLeavesNoTemporary) {
    WincoreTestFolder t;
    EXPECT_EQ(wc::replaceFile(t.win(L"data.txt"), "first"), 0u);
    EXPECT_EQ(wc::replaceFile(t.win(L"data.txt"), "second"), 0u);
    EXPECT_EQ(contentOf(t.native() / "data.txt"), "second");
    // One entry after two writes: the temporary took the target's place both times.
    EXPECT_EQ(wc::listFolder(t.win(), L"*").size(), 1u);
    EXPECT_EQ(wc::listFolder(t.win(), L".data*").size(), 0u);
    // The target's folder is not created on the way.
    EXPECT_EQ(wc::replaceFile(t.win(L"missing\\data.txt"), "x"),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Files, AFailedReplaceLeavesTheOldFileIntact) {
    WincoreTestFolder t;
    ASSERT_EQ(wc::replaceFile(t.win(L"data.txt"), "old content"), 0u);
    // A file-size limit makes the write of the larger new content fail for real.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that replaceFile can return.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 16 bytes stop the new 1000 well before the end. Only the soft limit is lowered, so it can be
    // raised again without special rights.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    DWORD r = wc::replaceFile(t.win(L"data.txt"), std::string(1000, 'n'));
    // The limit holds for the whole process, so it is put back before the checks.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_NE(r, 0u);
    EXPECT_EQ(contentOf(t.native() / "data.txt"), "old content");
    EXPECT_EQ(wc::listFolder(t.win()).size(), 1u);  // the temporary is gone
}

TEST(Files, TempAndModuleFileNames) {
    wchar_t buf[1024];
    DWORD n = GetTempPathW(1024, buf);
    ASSERT_GT(n, 0u);
    // The path ends in a separator, so a file name can be appended directly.
    EXPECT_EQ(buf[n - 1], L'/');
    // A buffer that is too small gets the size needed, counting the closing zero; success gives
    // the length without it.
    EXPECT_EQ(GetTempPathW(1, buf), n + 1);
    n = GetModuleFileNameW(nullptr, buf, 1024);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(fs::path(wc::toUtf8(buf)), fs::canonical("/proc/self/exe"));
    // An address inside this library names the library.
    std::wstring lib = wc::moduleFileName(reinterpret_cast<const void*>(&wc::replaceFile));
    // The name is that of the shared library holding the function, not of the test program.
    EXPECT_NE(lib.find(L"tqwincore"), std::wstring::npos);
    wchar_t tiny[4];
    // Too little room returns the buffer size itself, so a result equal to the size means the name
    // was cut.
    EXPECT_EQ(GetModuleFileNameW(nullptr, tiny, 4), 4u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace

namespace {

TEST(Files, ReadRegularFileRefusesLinksDevicesPipesAndLargeFiles) {
    WincoreTestFolder t;
    touch(t.native() / "plain", "content");
    fs::create_symlink(t.native() / "plain", t.native() / "link");
    // An endless device: reading it through the link would not stop until the limit.
    fs::create_symlink("/dev/zero", t.native() / "zero");
    // Opening a pipe for reading normally waits for a writer, and this test has none.
    ASSERT_EQ(::mkfifo((t.native() / "fifo").c_str(), 0600), 0);
    fs::create_directory(t.native() / "folder");
    std::string bytes = "left alone";
    // The limit is inclusive: "content" is exactly 7 bytes. With 6, below, the same file is
    // refused.
    EXPECT_EQ(wc::readRegularFile(t.win(L"plain"), bytes, 7), 0u);
    EXPECT_EQ(bytes, "content");
    bytes = "left alone";
    for (const wchar_t* name : {L"link", L"zero", L"fifo", L"folder"}) {
        EXPECT_EQ(wc::readRegularFile(t.win(name), bytes, 1000),
                  static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // The output is checked after each refusal, since a caller's text must survive a failed
        // read.
        EXPECT_EQ(bytes, "left alone");
    }
    EXPECT_EQ(wc::readRegularFile(t.win(L"plain"), bytes, 6),
              static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(wc::readRegularFile(t.win(L"none"), bytes, 6),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(bytes, "left alone");
}

TEST(Files, ReplaceTakesTheModeOfTheFileNotOfALinkTarget) {
    WincoreTestFolder t;
    touch(t.native() / "target", "target");
    // Write access for others is set on the target so that a mode taken through the link would
    // show up in the last check.
    fs::permissions(t.native() / "target",
                    fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    fs::create_symlink(t.native() / "target", t.native() / "out");
    // The link itself is replaced by a regular file; its target is neither written nor changed.
    EXPECT_EQ(wc::replaceFile(t.win(L"out"), "new"), 0u);
    EXPECT_EQ(contentOf(t.native() / "target"), "target");
    EXPECT_FALSE(fs::is_symlink(t.native() / "out"));
    EXPECT_EQ(contentOf(t.native() / "out"), "new");
    EXPECT_EQ(fs::status(t.native() / "out").permissions() & fs::perms::others_write,
              fs::perms::none);
}

}  // namespace

namespace {

// A writer killed mid-write leaves its hidden temporary; the next write of
// the same target that succeeds removes it, and leaves alone what is not a
// stale temporary of that target: the user's own files beside it whose
// names only look alike (six letters after the target's name) are kept.
TEST(Files, ASuccessfulWriteRemovesStaleTemporariesOfItsTarget) {
    WincoreTestFolder t;
    const fs::path dir = t.native();
    // A name counts as a stale temporary when the target's name and the marker are followed by
    // exactly six letters or digits.
    touch(dir / ".data.txt.tq-writing-Ab12Cd", "killed writer");
    touch(dir / ".data.txt.tq-writing-zzzzzz", "another");
    touch(dir / ".other.txt.tq-writing-Ab12Cd", "another target");
    // These three miss the pattern: five characters, an extra ending, and a dot among the six.
    touch(dir / ".data.txt.tq-writing-short", "not a temporary name");
    touch(dir / ".data.txt.tq-writing-Ab12Cd.bak", "not a temporary name");
    touch(dir / ".data.txt.tq-writing-Ab.2Cd", "not a temporary name");
    for (const char* user : {".data.txt.backup", ".data.txt.v2copy", ".data.txt.Ab12Cd"})
        touch(dir / user, "the user's own");
    touch(dir / "keep", "outside");
    // The link and the folder have matching names but are not regular files, so they stay.
    fs::create_symlink(dir / "keep", dir / ".data.txt.tq-writing-Link01");
    fs::create_directory(dir / ".data.txt.tq-writing-Fold01");
    // A writer still at work holds its temporary locked.
    const fs::path live = dir / ".data.txt.tq-writing-Live01";
    touch(live, "being written");
    // The lock belongs to this open descriptor, so replaceFile meets it when it opens the file
    // again, even within one process. Closing the descriptor would release the lock, so it stays
    // open until the checks are done.
    const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_EQ(wc::replaceFile(t.win(L"data.txt"), "new"), 0u);
    EXPECT_EQ(contentOf(dir / "data.txt"), "new");
    // Both unlocked leftovers go in one write.
    EXPECT_FALSE(fs::exists(dir / ".data.txt.tq-writing-Ab12Cd"));
    EXPECT_FALSE(fs::exists(dir / ".data.txt.tq-writing-zzzzzz"));
    for (const char* kept : {".other.txt.tq-writing-Ab12Cd", ".data.txt.tq-writing-short",
                             ".data.txt.tq-writing-Ab12Cd.bak", ".data.txt.tq-writing-Ab.2Cd",
                             ".data.txt.tq-writing-Live01", "keep"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    for (const char* user : {".data.txt.backup", ".data.txt.v2copy", ".data.txt.Ab12Cd"})
        EXPECT_EQ(contentOf(dir / user), "the user's own") << user;
    EXPECT_TRUE(fs::is_symlink(dir / ".data.txt.tq-writing-Link01"));
    EXPECT_TRUE(fs::is_directory(dir / ".data.txt.tq-writing-Fold01"));
    // Removal did not reach through the link either.
    EXPECT_EQ(contentOf(dir / "keep"), "outside");
    ::close(held);
}

// A write that fails removes nothing: the stale temporaries wait for a write
// that succeeds.
TEST(Files, AFailedWriteLeavesTheOtherTemporaries) {
    WincoreTestFolder t;
    touch(t.native() / ".data.txt.tq-writing-Ab12Cd", "killed writer");
    // A folder under the target's name cannot be replaced by a file, which makes the write fail.
    fs::create_directory(t.native() / "data.txt");
    EXPECT_NE(wc::replaceFile(t.win(L"data.txt"), "new"), 0u);
    EXPECT_TRUE(fs::exists(t.native() / ".data.txt.tq-writing-Ab12Cd"));
}

// Libraries that write by name get the same writer: their file appears only
// when committed; a writer dropped without commit leaves nothing.
TEST(Files, AReplacementFileAppearsOnlyWhenCommitted) {
    WincoreTestFolder t;
    touch(t.native() / "book.xlsx", "old");
    {
        // The scope ends without a commit, so the destructor has to discard the temporary.
        wc::ReplacementFile file;
        ASSERT_EQ(file.open(t.win(L"book.xlsx")), 0u);
        // Writes by path, the way a library that accepts only a file name would.
        touch(file.temporaryPath(), "dropped");
    }
    EXPECT_EQ(contentOf(t.native() / "book.xlsx"), "old");
    EXPECT_EQ(wc::listFolder(t.win()).size(), 1u);
    wc::ReplacementFile file;
    ASSERT_EQ(file.open(t.win(L"book.xlsx")), 0u);
    const std::string temporary = fs::path(file.temporaryPath()).filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(temporary.rfind(".book.xlsx.tq-writing-", 0), 0u) << temporary;
    // Six characters after the marker, the form that the removal of stale temporaries recognises.
    EXPECT_EQ(temporary.size(), std::string(".book.xlsx.tq-writing-").size() + 6) << temporary;
    touch(file.temporaryPath(), "new");
    EXPECT_EQ(file.commit(), 0u);
    EXPECT_EQ(contentOf(t.native() / "book.xlsx"), "new");
    EXPECT_EQ(wc::listFolder(t.win()).size(), 1u);
    // The first commit used up the temporary, so a second one reports an error.
    EXPECT_NE(file.commit(), 0u);
}

}  // namespace
