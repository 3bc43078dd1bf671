/*
 * Checks reading and writing of INI files through the Windows profile functions. Tests put exact
 * bytes into a file in a temporary folder, call the functions on it, and compare either the value
 * read back or the bytes of the whole file. The byte comparisons matter because encoding, line
 * ends and untouched lines are part of what is promised. A file without a mark is read as code
 * page 1251; one with a UTF-8 or UTF-16 mark keeps that encoding.
 */
#include "wincore/profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "wincore/winerror.h"
#include "wincoretestfolder.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // Replaces the whole file. Binary mode keeps CR and LF exactly as given, and the temporary
    // stream closes the file before the function returns.
    void write(const std::string& bytes) {
        std::ofstream(folder.native() / "t.ini", std::ios::binary) << bytes;
    }
    std::string bytes() {
        std::ifstream in(folder.native() / "t.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The default is a text no test file contains, which tells a missing key from one whose value
    // is empty.
    std::wstring get(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"<def>") {
        wchar_t buf[256];
        GetPrivateProfileStringW(section, key, def, buf, 256, file.c_str());
        return buf;
    }

    // Must stay declared before file, whose initialiser calls it, since members are initialised in
    // order of declaration.
    WincoreTestFolder folder;
    std::wstring file = folder.win(L"t.ini");
};

TEST_F(ProfileTest, ReadsByWindowsRules) {
    // Code page 1251: "Ось" is CE F1 FC.
    write(
        "; comment=not a key\r\n"
        "[General]\r\n"
        "  Name  =  \xCE\xF1\xFC X  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Empty=\r\n"
        "Count= 42abc\r\n"
        "Neg=-5\r\n"
        "Hex=0x1A\r\n"
        "a=b=c\r\n"
        "no equals sign\r\n"
        ";Hidden=1\r\n"
        "[ Other ]\n"
        "name=second\n");
    // Names match without regard to case. Outer blanks are trimmed from a value, but one enclosing
    // pair of quotes is removed and protects the blanks inside it. The first equals sign splits
    // the line, so a=b=c is key a with value b=c; a line without one is no key.
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    } cases[] = {
        {L"general", L"NAME", L"Ось X"},    {L"General", L"Quoted", L"  spaced  "},
        {L"General", L"Single", L"x"},      {L"General", L"Empty", L""},
        {L"General", L"a", L"b=c"},         {L"General", L"Hidden", L"<def>"},
        {L"General", L"comment", L"<def>"}, {L"OTHER", L"Name", L"second"},
        {L"Missing", L"Name", L"<def>"},    {L"General", L"no equals sign", L"<def>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(c.section, c.key), c.expected) << static_cast<const void*>(c.key);
    EXPECT_EQ(get(L"General", L"Missing", L"dflt  "), L"dflt");  // trailing blanks of a default go
    EXPECT_EQ(get(L"General", L"Missing", nullptr), L"");
    // Digits are read up to the first other character, so 42abc gives 42. A value with no leading
    // number gives 0; the default of 7 is only for a missing key.
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Count", 7, file.c_str()), 42u);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Name", 7, file.c_str()), 0u);
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntW(L"General", L"Neg", 7, file.c_str())), -5);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Hex", 7, file.c_str()), 26u);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Nothing", 7, file.c_str()), 7u);
}

TEST_F(ProfileTest, ListsSectionsAndKeysAndCutsToTheBuffer) {
    write("[A]\nx=1\ny=2\n[B]\n[a]\nz=3\n");
    wchar_t buf[32];
    // A null section lists the section names. [a] repeats [A] in another case and is listed once,
    // and the count of 4 covers A, B and their terminators but not the extra null that ends the
    // list.
    DWORD n = GetPrivateProfileStringW(nullptr, nullptr, L"", buf, 32, file.c_str());
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::wstring(buf, n + 1), std::wstring(L"A\0B\0", 4) + L'\0');
    // With sections of the same name only the first is read, so z is not listed.
    n = GetPrivateProfileStringW(L"a", nullptr, L"", buf, 32, file.c_str());
    EXPECT_EQ(std::wstring(buf, n), std::wstring(L"x\0y\0", 4));
    // A buffer of one element has room for the terminator alone.
    n = GetPrivateProfileStringW(L"A", L"x", L"", buf, 1, file.c_str());
    EXPECT_EQ(n, 0u);
    write("[S]\nk=abcdef\n");
    // Four elements hold three characters and the terminator, and the count tells how many
    // characters were copied.
    n = GetPrivateProfileStringW(L"S", L"k", L"", buf, 4, file.c_str());
    EXPECT_EQ(n, 3u);
    EXPECT_STREQ(buf, L"abc");
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFileAndSurviveARestart) {
    write("; settings\r\n[View]\r\nScale=1\r\n\r\n[Other]\r\nx=1\r\n");
    // The key is found despite its case, and the file's own spelling of section and key stays.
    EXPECT_TRUE(WritePrivateProfileStringW(L"view", L"SCALE", L"2", file.c_str()));
    // A new key goes after the last key of its section, ahead of the blank line that separates it
    // from the next; a new section, as in the call below, goes to the end of the file.
    EXPECT_TRUE(WritePrivateProfileStringW(L"View", L"Mode", L"Пикет", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"New", L"k", L"v", file.c_str()));
    EXPECT_EQ(bytes(),
              "; settings\r\n[View]\r\nScale=2\r\nMode=\xCF\xE8\xEA\xE5\xF2\r\n\r\n"
              "[Other]\r\nx=1\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(get(L"VIEW", L"mode"), L"Пикет");
    // Deleting a key, then a whole section.
    EXPECT_TRUE(WritePrivateProfileStringW(L"View", L"Scale", nullptr, file.c_str()));
    EXPECT_EQ(get(L"View", L"Scale"), L"<def>");
    // A null key removes the section with its header and all its keys.
    EXPECT_TRUE(WritePrivateProfileStringW(L"other", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(get(L"Other", L"x"), L"<def>");
    EXPECT_EQ(bytes(), "; settings\r\n[View]\r\nMode=\xCF\xE8\xEA\xE5\xF2\r\n\r\n[New]\r\nk=v\r\n");
    // Deleting what is not there changes nothing.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Nope", L"k", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"Nope", nullptr, nullptr, file.c_str()));
}

TEST_F(ProfileTest, AMarkedFileKeepsItsEncoding) {
    write("\xEF\xBB\xBF[Ось]\nКлюч=значение\n");
    EXPECT_EQ(get(L"ОСЬ", L"ключ"), L"значение");
    EXPECT_TRUE(WritePrivateProfileStringW(L"Ось", L"Ёж", L"ℕ", file.c_str()));
    // The added letter ℕ does not exist in code page 1251, so the mark has to decide the encoding.
    // Writing also turns the LF line ends into CR LF.
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[Ось]\r\nКлюч=значение\r\nЁж=ℕ\r\n");
    // The length is passed because the text contains null bytes. FF FE marks little-endian UTF-16,
    // in which 16 04 is U+0416, the letter Ж.
    write(std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x16\x04\n\0", 18));
    EXPECT_EQ(get(L"s", L"K"), L"Ж");
}

TEST_F(ProfileTest, NewFilesAreCodePage1251AndRefuseStructureBreakingText) {
    EXPECT_TRUE(WritePrivateProfileStringW(L"Раздел", L"Ключ", L"Да", file.c_str()));
    EXPECT_EQ(bytes(), "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=\xC4\xE0\r\n");
    // Written as it stands, this value would end its line and open a new section on the next read.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"a\r\n[Injected]", file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // On reading, the key would end at its equals sign; likewise a bracket in a section name,
    // below, would close the header early.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"a=b", L"v", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringW(L"S]", L"k", L"v", file.c_str()));
    EXPECT_EQ(get(L"Injected", L"k"), L"<def>");
    // A missing file is created, a missing folder is not.
    EXPECT_FALSE(
        WritePrivateProfileStringW(L"S", L"k", L"v", folder.win(L"missing\\t.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace

namespace {

// Bytes the file's encoding cannot read stay as they are in every line the
// write does not touch; what the encoding cannot hold is refused.
TEST_F(ProfileTest, UntouchedLinesKeepTheirBytesAndUnstorableTextIsRefused) {
    // Both are std::string built with explicit lengths where needed, as the UTF-16 rows contain
    // null bytes.
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        // 1251 has no character at 0x98.
        {"; \x98\r\n[S]\r\nk=\x98\x98\r\n", "; \x98\r\n[S]\r\nk=\x98\x98\r\nn=v\r\n"},
        // Invalid UTF-8 in a marked file.
        {"\xEF\xBB\xBF[S]\r\nbad=\xFF\xC0\x80\r\n",
         "\xEF\xBB\xBF[S]\r\nbad=\xFF\xC0\x80\r\nn=v\r\n"},
        // A lone surrogate in a UTF-16 file.
        {std::string("\xFF\xFE[\0S\0]\0\n\0x\0=\0\x00\xD8\n\0", 18),
         std::string("\xFF\xFE[\0S\0]\0\r\0\n\0x\0=\0\x00\xD8\r\0\n\0n\0=\0v\0\r\0\n\0", 32)},
        // A UTF-16 file ending in half a character: the lone byte reads as
        // nothing and is dropped, not left to shift what is written after it.
        {std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0X", 17),
         std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0n\0=\0v\0\r\0\n\0", 32)},
        // A mark inside a line is text there; LF ends become CR LF.
        {"[S]\n\xEF\xBB\xBFodd\n", "[S]\r\n\xEF\xBB\xBFodd\r\nn=v\r\n"},
    };
    // Every row gets the same new key, so before and after may differ only by that line, by line
    // ends and by a dropped half character.
    for (const Case& c : cases) {
        write(c.before);
        EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"n", L"v", file.c_str()));
        EXPECT_EQ(bytes(), c.after);
    }
    // 1251 cannot hold these; UTF-8 holds every character but no lone surrogate.
    write("[S]\r\nk=1\r\n");
    // Each text is tried as value, key and section name, since all three end up in the file.
    for (const wchar_t* value : {L"日本", L"\U0001F600"}) {
        EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", value, file.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_FALSE(WritePrivateProfileStringW(L"S", value, L"1", file.c_str()));
        EXPECT_FALSE(WritePrivateProfileStringW(value, L"k", L"1", file.c_str()));
    }
    // A refused write leaves the file's bytes alone.
    EXPECT_EQ(bytes(), "[S]\r\nk=1\r\n");
    write("\xEF\xBB\xBF[S]\r\n");
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"日本 \U0001F600", file.c_str()));
    // Half of a surrogate pair, which UTF-8 has no valid form for.
    const std::wstring lone(1, wchar_t(0xDC00));
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", lone.c_str(), file.c_str()));
    // The value from the accepted write survives the refused one.
    EXPECT_EQ(get(L"S", L"k"), L"日本 \U0001F600");
}

}  // namespace
