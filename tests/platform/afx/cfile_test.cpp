/*
 * Exercises CFile, CArchive over a CFile, and CStdioFile against real files in a temporary folder.
 * The fixture's raw helpers go through standard streams, so the bytes on disk are prepared and
 * checked independently of the classes under test. Many tests write inside a block or call Close
 * first, because the content is complete on disk only once the file object has let go of it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "afxtesthelpers.h"
#include "wincore/winpath.h"

namespace fs = std::filesystem;

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and test name keep tests that run in parallel apart. The folder is
        // removed before it is created, in case an earlier run with the same ID left one behind.
        dir = fs::temp_directory_path() /
              ("tq-afx-file-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CString path(const char* name) const { return CString((dir / name).string().c_str()); }
    std::string readRaw(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream closes when the function returns, so the bytes are flushed before a test opens
    // the file.
    void writeRaw(const char* name, const std::string& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    fs::path dir;
};

TEST_F(CFileTest, WritesReadsAndSeeks) {
    CFile file;
    ASSERT_TRUE(file.Open(path("a.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open(path("a.bin"), CFile::modeRead | CFile::shareDenyNone));
    char buf[16] = {};
    EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
    // Eleven bytes less the offset of 6 leaves 5, so a request for 16 comes back short. The zeroed
    // buffer supplies the terminator for the string comparison.
    EXPECT_EQ(file.Read(buf, 16), 5u);
    EXPECT_STREQ(buf, "world");
    // Reading at the end returns 0 and does not throw.
    EXPECT_EQ(file.Read(buf, 16), 0u);
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    EXPECT_TRUE(file.GetFileName() == L"a.bin");
    EXPECT_TRUE(file.GetFileTitle() == L"a");
    EXPECT_TRUE(file.GetFilePath() == path("a.bin"));
}

TEST_F(CFileTest, BackslashPathsAreMapped) {
    CString windowsPath = path("b.bin");
    windowsPath.Replace(L'/', L'\\');
    CFile file(windowsPath, CFile::modeCreate | CFile::modeWrite);
    file.Write("x", 1);
    file.Close();
    EXPECT_EQ(readRaw("b.bin"), "x");
    // A drive letter maps to its folder; names are found without regard to case.
    wc::setDriveRoot(L'Q', CString(dir.string().c_str()).str());
    // Covers both rules at once: Q: leads to the test folder, and B.BIN finds the file stored as
    // b.bin.
    CFile byDrive(L"Q:\\B.BIN", CFile::modeRead);
    char c = 0;
    EXPECT_EQ(byDrive.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'x');
    wc::setDriveRoot(L'Q', L"");
    // Names are UTF-8 on disk.
    { CFile cyrillic(path("") + L"Поверхность.pnt", CFile::modeCreate | CFile::modeWrite); }
    // The expected name is spelled out as raw bytes, so the check does not depend on the
    // conversion being tested.
    EXPECT_TRUE(fs::exists(dir / "\xD0\x9F\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD1\x85\xD0\xBD\xD0\xBE"
                                 "\xD1\x81\xD1\x82\xD1\x8C.pnt"));
}

// With an exception object passed in, Open returns FALSE and fills it, overwriting the previous
// failure. The constructor has no such argument and throws instead.
TEST_F(CFileTest, OpenFailuresFillTheException) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_TRUE(error.m_strFileName == path("missing.bin"));
    TCHAR message[256];
    EXPECT_TRUE(error.GetErrorMessage(message, 256));
    EXPECT_NE(CString(message).Find(L"was not found"), -1);

    EXPECT_FALSE(
        file.Open(path("no/such/dir/x.bin"), CFile::modeCreate | CFile::modeWrite, &error));
    // A missing parent folder gives the same cause as a missing file, while opening a folder
    // itself gives accessDenied.
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open(CString(dir.string().c_str()), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    bool raised = false;
    try {
        CFile opened(path("missing.bin"), CFile::modeRead);
    } catch (CFileException* e) {
        raised = e->m_cause == CFileException::fileNotFound;
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST_F(CFileTest, CreateTruncatesUnlessAskedNotTo) {
    writeRaw("c.bin", "0123456789");
    {
        // modeNoTruncate keeps the existing 10 bytes, so the write at the end makes 11. The same
        // open without that flag, further down, empties the file.
        CFile file(path("c.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 10u);
        file.SeekToEnd();
        file.Write("A", 1);
    }
    EXPECT_EQ(readRaw("c.bin"), "0123456789A");
    { CFile file(path("c.bin"), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(readRaw("c.bin"), "");
}

TEST_F(CFileTest, RemoveAndRename) {
    writeRaw("d.bin", "d");
    writeRaw("e.bin", "e");
    CFile::Rename(path("d.bin"), path("f.bin"));
    EXPECT_EQ(readRaw("f.bin"), "d");
    EXPECT_FALSE(fs::exists(dir / "d.bin"));
    // Renaming onto an existing file is refused and changes nothing.
    bool refused = false;
    try {
        CFile::Rename(path("f.bin"), path("e.bin"));
    } catch (CFileException* e) {
        refused = e->m_cause == CFileException::accessDenied;
        e->Delete();
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(readRaw("e.bin"), "e");
    EXPECT_EQ(readRaw("f.bin"), "d");
    CFile::Remove(path("f.bin"));
    EXPECT_FALSE(fs::exists(dir / "f.bin"));
    refused = false;
    try {
        CFile::Remove(path("f.bin"));
    } catch (CFileException* e) {
        refused = e->m_cause == CFileException::fileNotFound;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST_F(CFileTest, ArchiveOverAFileWithA512ByteBuffer) {
    {
        CFile file(path("s.pnt"), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 512);
        ar << CString(L"Velmora SRF Points File.") << 1.0 << 0 << 0;
        // Closing the archive flushes its buffer into the file, so it has to come before the file
        // is closed.
        ar.Close();
        file.Close();
    }
    // The string takes a 4-byte prefix, which marks it as Unicode and holds its length, plus 24
    // characters of 2 bytes, 52 in all. The double adds 8 and the two integers 4 each: 52 + 8 + 8
    // = 68.
    EXPECT_EQ(fs::file_size(dir / "s.pnt"), 68u);
    CFile file(path("s.pnt"), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 512);
    CString header;
    double version = 0;
    // Starting at -1 means that a load which left them untouched would give -2 and not 0.
    int k = -1, m = -1;
    // The archive stores no field names, so values must be read in the order and with the types
    // they were written.
    ar >> header >> version >> k >> m;
    EXPECT_TRUE(header.CompareNoCase(L"VELMORA SRF POINTS FILE.") == 0);
    EXPECT_EQ(version, 1.0);
    EXPECT_EQ(k + m, 0);
    EXPECT_TRUE(ar.m_strFileName == path("s.pnt"));
    int more = 0;
    EXPECT_EQ(afxtest::archiveCause([&] { ar >> more; }), CArchiveException::endOfFile);
}

// Text mode turns each \n into \r\n and writes one byte per Cyrillic letter in code page 1251.
// Reading strips the line end again, and a read past the last line returns FALSE and empties the
// string.
TEST_F(CFileTest, StdioFileWritesCrLfIn1251) {
    {
        CStdioFile file(path("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(L"[Общие]\n");
        file.WriteString(L"ключ=значение\n");
    }
    EXPECT_EQ(readRaw("t.txt"),
              "[\xCE\xE1\xF9\xE8\xE5]\r\n\xEA\xEB\xFE\xF7=\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n");
    CStdioFile file(path("t.txt"), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_TRUE(line == L"[Общие]");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_TRUE(line == L"ключ=значение");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(CFileTest, StdioFileHonoursByteOrderMarks) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The same two lines in three encodings: a byte order mark selects UTF-8 or UTF-16, and a file
    // without one is read as 1251. The UTF-16 text needs an explicit length of 16, the mark plus
    // seven 2-byte units, because its embedded zeros would otherwise end the string early.
    const Case cases[] = {
        {"utf8.txt", "\xEF\xBB\xBF\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\r\nx"},
        {"utf16.txt", std::string("\xFF\xFE\x01\x04\x3B\x04\x3A\x04\x30\x04\r\0\n\0x\0", 16)},
        {"cp1251.txt", "\xA8\xEB\xEA\xE0\r\nx"},
    };
    for (const auto& c : cases) {
        writeRaw(c.name, c.bytes);
        CStdioFile file(path(c.name), CFile::modeRead | CFile::typeText);
        CString first, second, third;
        EXPECT_TRUE(file.ReadString(first)) << c.name;
        EXPECT_TRUE(first == L"Ёлка") << c.name;
        // The last line has no line end but still counts as a line; only the read after it fails.
        EXPECT_TRUE(file.ReadString(second)) << c.name;
        EXPECT_TRUE(second == L"x") << c.name;
        EXPECT_FALSE(file.ReadString(third)) << c.name;
    }
}

TEST_F(CFileTest, StdioFileUnicodeFlagWritesAMark) {
    {
        CStdioFile file(path("u.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode);
        file.WriteString(L"Ё\n");
    }
    // Eight bytes: the mark, the letter, the carriage return and the newline, at two bytes each.
    EXPECT_EQ(readRaw("u.txt"), std::string("\xFF\xFE\x01\x04\r\0\n\0", 8));
    // Opened without typeUnicode: the mark alone is enough to choose the decoding.
    CStdioFile file(path("u.txt"), CFile::modeRead);
    CString line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_TRUE(line == L"Ё");
}

TEST_F(CFileTest, StdioFileBufferFormKeepsTheNewline) {
    writeRaw("l.txt", "abcdef\r\ngh");
    CStdioFile file(path("l.txt"), CFile::modeRead);
    // Holds four characters and the terminator, so the first line arrives in two pieces, "abcd"
    // and "ef\n". The newline at the end of a piece tells the caller that the line is complete.
    TCHAR buf[5];
    ASSERT_NE(file.ReadString(buf, 5), nullptr);
    EXPECT_STREQ(buf, L"abcd");
    ASSERT_NE(file.ReadString(buf, 5), nullptr);
    EXPECT_STREQ(buf, L"ef\n");
    ASSERT_NE(file.ReadString(buf, 5), nullptr);
    EXPECT_STREQ(buf, L"gh");
    EXPECT_EQ(file.ReadString(buf, 5), nullptr);
    // Binary mode keeps the carriage return.
    CStdioFile binary(path("l.txt"), CFile::modeRead | CFile::typeBinary);
    CString line;
    EXPECT_TRUE(binary.ReadString(line));
    EXPECT_TRUE(line == L"abcdef\r");
}

}  // namespace
