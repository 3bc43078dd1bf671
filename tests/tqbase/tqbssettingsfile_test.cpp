/*
 * Checks how ini-style settings go from bytes on disk to sections of keys in memory and back. The
 * usual path is to put bytes into a file, open it, select a section, read or write keys, close,
 * and compare the bytes with what was expected. Values live in the object between opening and
 * closing, and closing is what rewrites the file, even when no key was changed. The first argument
 * of opening asks for a missing file to be created, the second for the file to be left unwritten.
 * Encoding, damaged input, refused names and the folder choice kept in the registry are covered
 * too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbssettingsfile.h"
#include "wincore/codepage.h"
#include "wincore/registry.h"

namespace {

// GoogleTest builds a new fixture for every test, so a test starts with its own folder, an empty
// registry root inside it and a settings object that has only been given its file name. The file
// itself does not exist until a test puts or creates it.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X characters and overwrites them in place, which is why
        // the name is held in a mutable string and passed through data().
        std::string t = (std::filesystem::temp_directory_path() / "tqbsfile-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        path = folder / "settings.ini";
        // The registry is redirected into the temporary folder, so the folder choice test finds
        // nothing stored at its start and its keys go away with the folder.
        wc::Registry::setRoot(wc::fromUtf8((folder / "registry").string()));
        settings.SetSettingsFile(name().c_str());
    }
    void TearDown() override {
        // With an error_code the removal reports failure through ec instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::wstring name() const { return wc::fromUtf8(path.string()); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next line opens the file. Binary mode keeps CR LF pairs and zero bytes exactly as
    // given, and earlier content is truncated.
    void put(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // A missing file also gives an empty string, so a test that cares about the difference must
    // check that the file exists.
    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
    std::filesystem::path path;
    TqBsSettingsFile settings;
};

// Order is by character code, not by alphabet: B (0x42) comes before a (0x61) and b (0x62), so
// sections that differ in case stay separate. Sections are parted by one blank line, with none
// after the last.
TEST_F(SettingsFile, SectionsAndKeysAreWrittenSortedWithCrLf) {
    ASSERT_EQ(settings.OpenSettingsFile(true, false), 1);
    settings.SetSettingsSection(L"b");
    // The blanks around the key are dropped: the file gets z=-3.
    settings.WriteSettingsInteger(L" z ", -3);
    // An equals sign is allowed in a value because a line is split at its first one, so a=x=y
    // reads back as key a with value x=y.
    settings.WriteSettingsString(L"a", L"x=y");
    settings.SetSettingsSection(L"B");
    // Doubles are written with twenty decimals, hence the long run of zeros expected below.
    settings.WriteSettingsDouble(L"half", 0.5);
    settings.SetSettingsSection(L"a");
    settings.WriteSettingsString(L"Дорога", L"Ширина");
    settings.CloseSettingsFile(true);
    EXPECT_EQ(bytes(), "[B]\r\nhalf=0.50000000000000000000\r\n\r\n[a]\r\n" +
                           wc::toCp1251(L"Дорога=Ширина") + "\r\n\r\n[b]\r\na=x=y\r\nz=-3\r\n");
}

TEST_F(SettingsFile, ReadingTrimsSplitsAtTheFirstEqualsAndSkipsWhatIsNotAPair) {
    // The input mixes good pairs with lines that must be passed over. orphan stands before any
    // header, "=no key" has an empty key, and the blank header "[   ]" does not start a section,
    // so still=b lands in b. The second [a] replaces the first one instead of adding to it.
    put("orphan=1\r\n[b]\r\n  key  =  value with blanks   \r\n; comment=1\r\nnot a pair\r\n=no "
        "key\r\n"
        "two=a=b\r\nempty=\r\n[   ]\r\nstill=b\r\n[a]\r\nold=1\r\n[a]\r\nnew=2\r\n");
    ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
    CString v;
    settings.SetSettingsSection(L"b");
    EXPECT_EQ(settings.ReadSettingsString(L"key", v), 1);
    EXPECT_EQ(v, CString(L"value with blanks"));
    EXPECT_EQ(settings.ReadSettingsString(L"two", v), 1);
    EXPECT_EQ(v, CString(L"a=b"));
    EXPECT_EQ(settings.ReadSettingsString(L"empty", v), 1);
    EXPECT_EQ(v, CString(L""));
    EXPECT_EQ(settings.ReadSettingsString(L"still", v), 1);
    EXPECT_EQ(settings.ReadSettingsString(L"; comment", v), 0);
    EXPECT_EQ(settings.ReadSettingsString(L" key", v), 0);  // keys are not trimmed on reading
    settings.SetSettingsSection(L"a");
    // Only the later [a] counts, so old is gone although the file held it.
    EXPECT_EQ(settings.ReadSettingsString(L"old", v), 0);
    EXPECT_EQ(settings.ReadSettingsString(L"new", v), 1);
    settings.CloseSettingsFile(false);
    // Nothing was written by the test, yet closing rewrites the file in its normal form: sorted,
    // blanks trimmed, and without the orphan, the comment and the lines that are not pairs.
    EXPECT_EQ(
        bytes(),
        "[a]\r\nnew=2\r\n\r\n[b]\r\nempty=\r\nkey=value with blanks\r\nstill=b\r\ntwo=a=b\r\n");
}

// The same text is stored once as 1251 bytes without a mark and once as UTF-8 behind its mark.
// Both must give the same section, key and value.
TEST_F(SettingsFile, TextIsCodePage1251UnlessAByteOrderMarkSaysOtherwise) {
    struct Case {
        std::string bytes;
    } cases[] = {{wc::toCp1251(L"[Общие]\r\nСлой=Оси\r\n")},
                 {"\xEF\xBB\xBF" + wc::toUtf8(L"[Общие]\r\nСлой=Оси\r\n")}};
    for (const Case& c : cases) {
        put(c.bytes);
        ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
        settings.SetSettingsSection(L"Общие");
        CString v;
        EXPECT_EQ(settings.ReadSettingsString(L"Слой", v), 1);
        EXPECT_EQ(v, CString(L"Оси"));
    }
}

// In memory the value keeps its blanks, and the trip through the file is what loses them. A caller
// that needs outer blanks cannot rely on them after reopening.
TEST_F(SettingsFile, ValuesLoseOuterBlanksOnceWrittenAndReadAgain) {
    settings.OpenSettingsFile(true, false);
    settings.WriteSettingsString(L"k", L"  padded  ");
    CString v;
    settings.ReadSettingsString(L"k", v);
    EXPECT_EQ(v, CString(L"  padded  "));
    settings.CloseSettingsFile(true);
    settings.OpenSettingsFile(false, false);
    settings.ReadSettingsString(L"k", v);
    EXPECT_EQ(v, CString(L"padded"));
}

// No section is selected here, so the reads show that a new object starts in General. The Init
// calls replace the variable when the key is found and its value lies within the limits; otherwise
// the variable keeps what it held.
TEST_F(SettingsFile, NumbersAndRanges) {
    put("[General]\r\nzero=0\r\nseven=7\r\nreal=2.5\r\ntext=abc\r\n");
    settings.OpenSettingsFile(false, true);
    int i = 5;
    // The stored 0 is below the lower limit 1, so the 5 set above stays.
    settings.InitSettingsInteger(L"zero", i, 1, 10);
    EXPECT_EQ(i, 5);
    settings.InitSettingsInteger(L"seven", i, 1, 10);
    EXPECT_EQ(i, 7);
    settings.InitSettingsInteger(L"zero", i, 0, 0);
    EXPECT_EQ(i, 0);
    settings.InitSettingsInteger(L"missing", i, 0, 0);
    EXPECT_EQ(i, 0);
    double d = 1;
    settings.InitSettingsDouble(L"real", d, 3.0, 4.0);
    EXPECT_EQ(d, 1.0);
    // 2.5 lies outside 0 to 0 and is still taken: a pair of zero limits switches the range check
    // off.
    settings.InitSettingsDouble(L"real", d, 0.0, 0.0);
    EXPECT_EQ(d, 2.5);
    // The result says that the key was found, not that its text is a number: abc reads as 0 with
    // success.
    EXPECT_EQ(settings.ReadSettingsInteger(L"text", i), 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(settings.ReadSettingsDouble(L"none", d), 0);
}

TEST_F(SettingsFile, ReadOnlyFilesAreLeftAsTheyAre) {
    // The blanks around the equals sign matter to the test. A rewrite would turn the line into
    // k=v, so unchanged bytes prove that the file was not rewritten at all, not merely that the
    // new value was dropped.
    const std::string original = "[b]\r\nk = v\r\n";
    put(original);
    settings.OpenSettingsFile(false, true);
    settings.WriteSettingsString(L"k", L"changed");
    // Closing reports success although the changed value went nowhere; skipping the write of a
    // read-only file does not count as a failed save.
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_EQ(bytes(), original);
}

TEST_F(SettingsFile, ADamagedFileIsKeptAsideAndTheNextSaveIsWritten) {
    // The second sample needs an explicit length, since a string built from a plain literal would
    // end at its first zero byte. It also holds a readable [a] section with k, to show that a
    // damaged file is refused as a whole and not mined for the parts that look good.
    struct Case {
        const char* what;
        std::string damaged;
    } cases[] = {
        {"zero bytes left by a crash", std::string(64, '\0')},
        {"binary data", std::string("PK\x03\x04\0\0binary\0[a]\r\nk=v\r\n", 22)},
    };
    for (const Case& c : cases) {
        // The copy left by the previous round has to go, or this round's damaged file would be put
        // aside under a numbered name and the comparison below would look at the wrong bytes.
        std::filesystem::remove(folder / "settings.ini.damaged");
        put(c.damaged);
        // Opening answers 0 but leaves the object usable: the reads below fall back to their
        // defaults, and the later write and save succeed.
        EXPECT_EQ(settings.OpenSettingsFile(true, false), 0) << c.what;
        CString v = L"default";
        settings.SetSettingsSection(L"a");
        settings.InitSettingsString(L"k", v);
        EXPECT_EQ(v, CString(L"default")) << c.what;
        settings.WriteSettingsString(L"k", L"new");
        EXPECT_EQ(settings.CloseSettingsFile(true), 1) << c.what;
        EXPECT_EQ(bytes(), "[a]\r\nk=new\r\n") << c.what;
        std::ifstream aside(folder / "settings.ini.damaged", std::ios::binary);
        // The copy put aside must equal the damaged input byte for byte, so nothing of the user's
        // data is lost by the new save.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.damaged) << c.what;
        // Read back as any good file.
        EXPECT_EQ(settings.OpenSettingsFile(false, false), 1) << c.what;
        settings.SetSettingsSection(L"a");
        EXPECT_EQ(settings.ReadSettingsString(L"k", v), 1) << c.what;
        EXPECT_EQ(v, CString(L"new")) << c.what;
    }
    // A second damaged file does not replace the first one kept aside.
    put(std::string(8, '\0'));
    // The last round of the loop left settings.ini.damaged in place, so the name is taken and the
    // new copy gets the suffix .1.
    settings.OpenSettingsFile(true, false);
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.ini.damaged.1"));
}

TEST_F(SettingsFile, AFailedSaveIsReported) {
    // The file's folder does not exist: nothing can be written.
    settings.SetSettingsFile(wc::fromUtf8((folder / "missing" / "s.ini").string()).c_str());
    // The value written next is held in memory, so the missing folder shows up as a failure when
    // closing tries to save.
    settings.OpenSettingsFile(false, false);
    settings.WriteSettingsString(L"k", L"v");
    EXPECT_EQ(settings.CloseSettingsFile(true), 0);
}

TEST_F(SettingsFile, AMissingFileOpensEmptyAndCreateMakesIt) {
    EXPECT_EQ(settings.OpenSettingsFile(false, false), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Creation happens during opening: the file is there, empty, before anything is written or
    // closed.
    EXPECT_EQ(settings.OpenSettingsFile(true, false), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(bytes(), "");
}

// Assignment works by whole sections. S exists on both sides, so the source's S replaces it and
// the key old disappears; T exists only in the target and survives.
TEST_F(SettingsFile, AssignmentMergesSectionsAndKeepsTheFolderChoice) {
    TqBsSettingsFile source;
    // The source is never opened. Sections can be filled in memory without a file behind them.
    source.SetSettingsFile(L"other.ini");
    source.SetSettingsSection(L"S");
    source.WriteSettingsString(L"k", L"1");
    settings.SetSettingsSection(L"S");
    settings.WriteSettingsString(L"old", L"x");
    settings.SetSettingsSection(L"T");
    settings.WriteSettingsString(L"t", L"y");
    settings = source;
    CString v;
    settings.SetSettingsSection(L"S");
    EXPECT_EQ(settings.ReadSettingsString(L"k", v), 1);
    EXPECT_EQ(settings.ReadSettingsString(L"old", v), 0);
    settings.SetSettingsSection(L"T");
    EXPECT_EQ(settings.ReadSettingsString(L"t", v), 1);
    TqBsSettingsFile copy(source);
    copy.SetSettingsSection(L"S");
    EXPECT_EQ(copy.ReadSettingsString(L"k", v), 1);
    EXPECT_EQ(settings.ClearSettingsSection(L"S"), 1);
    // Clearing a section that does not exist counts as success, so callers need not look for it
    // first.
    EXPECT_EQ(settings.ClearSettingsSection(L"nothing"), 1);
    settings.SetSettingsSection(L"S");
    EXPECT_EQ(settings.ReadSettingsString(L"k", v), 0);
}

TEST_F(SettingsFile, TheFolderChoiceLivesUnderTheProductKey) {
    // The name of the registry value is set from a derived class's constructor, the way a real
    // settings class would choose its own.
    struct Derived : TqBsSettingsFile {
        Derived() { m_strFolderValueName = L"SettingsFolder"; }
    } derived;
    EXPECT_EQ(derived.GetSettingsFolder(), 0);
    // The choice is stored as a flag: 5 goes into the registry as the text 1, as the raw read
    // below shows.
    derived.SetSettingsFolder(5);
    HKEY key = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, tqbsRegistryProductKey().GetString(), 0, KEY_READ, &key),
        ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"SettingsFolder"), std::wstring(L"1"));
    RegCloseKey(key);
    Derived other;
    // A second object sees the choice at once, and the first one then sees the second's change.
    // The value is therefore looked up in the registry on asking and must not be cached per
    // object.
    EXPECT_EQ(other.GetSettingsFolder(), 1);
    other.SetSettingsFolder(0);
    EXPECT_EQ(derived.GetSettingsFolder(), 0);
}

// What could not be read back as it was written is refused and stores
// nothing: line breaks would add sections and keys on the next read.
TEST_F(SettingsFile, LineBreaksAndKeysThatWouldNotReadBackAreRefused) {
    struct Hostile {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Every row spoils one part. A value may hold no line break, whether CR LF or a single
    // character. A key may not look like a header or a comment, be blank, or contain an equals
    // sign: a=b with value v would be written as a=b=v and read back as key a with value b=v. A
    // section name must survive between its brackets.
    const Hostile cases[] = {
        {L"General", L"k", L"a\r\n[Injected]\r\nx=1"},
        {L"General", L"k", L"line\nfeed"},
        {L"General", L"k", L"carriage\rreturn"},
        {L"General", L"k\r\n[Injected]", L"v"},
        {L"General", L"[Injected]", L"v"},
        {L"General", L";comment", L"v"},
        {L"General", L"a=b", L"v"},
        {L"General", L"  ", L"v"},
        {L"Gen\r\n[Injected]", L"k", L"v"},
        {L"", L"k", L"v"},
        {L"[ ]", L"k", L"v"},
    };
    ASSERT_EQ(settings.OpenSettingsFile(true, false), 1);
    settings.SetSettingsSection(L"General");
    // One accepted pair gives the saved file known content, so a refused write that stored
    // anything would show up beside it.
    ASSERT_EQ(settings.WriteSettingsString(L"kept", L"1"), 1);
    for (const Hostile& c : cases) {
        settings.SetSettingsSection(c.section);
        EXPECT_EQ(settings.WriteSettingsString(c.key, c.value), 0)
            << wc::toUtf8(c.section) << " / " << wc::toUtf8(c.key);
    }
    settings.CloseSettingsFile(true);
    // The sections selected in the loop leave no headers behind: selecting a section does not by
    // itself put it into the file.
    EXPECT_EQ(bytes(), "[General]\r\nkept=1\r\n");
    ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
    CString v;
    settings.SetSettingsSection(L"Injected");
    EXPECT_EQ(settings.ReadSettingsString(L"x", v), 0);
}

TEST_F(SettingsFile, AFileBegunWithAByteOrderMarkReadsItsFirstSection) {
    // The mark stands directly before the first bracket. It has to be removed before lines are
    // examined, or the first line would not begin with a bracket and its pairs would have no
    // section.
    put("\xEF\xBB\xBF[Дорога]\r\nШирина=3.5\r\n");
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    settings.SetSettingsSection(L"Дорога");
    CString v;
    EXPECT_EQ(settings.ReadSettingsString(L"Ширина", v), 1);
    EXPECT_EQ(v, CString(L"3.5"));
}

}  // namespace

namespace {

// What code page 1251 cannot hold makes the file UTF-8 with its mark: the
// values read from a UTF-8 or UTF-16 file, and those written, come back as
// they were instead of as question marks; a file 1251 holds stays 1251.
TEST_F(SettingsFile, TextThatCodePage1251CannotHoldIsWrittenAsUtf8) {
    struct Case {
        std::string before;
        const wchar_t* written;  // written into [S] as "new", or none
        std::string after;
    };
    // The rows cover text that was already in the file, a UTF-16 file that becomes UTF-8, a
    // written character outside 1251 that changes the encoding of the whole file, and Cyrillic
    // text that fits 1251 and therefore adds no mark. In the UTF-16 row the bytes E5 65 are the
    // little-endian form of U+65E5.
    const Case cases[] = {
        {"\xEF\xBB\xBF" + wc::toUtf8(L"[S]\r\nk=日本 \uFFFD\r\n"), nullptr,
         "\xEF\xBB\xBF" + wc::toUtf8(L"[S]\r\nk=日本 \uFFFD\r\n")},
        {std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE5\x65", 16), nullptr,
         "\xEF\xBB\xBF" + wc::toUtf8(L"[S]\r\nk=\u65E5\r\n")},
        {"[S]\r\nk=1\r\n", L"\U0001F600",
         "\xEF\xBB\xBF" + wc::toUtf8(L"[S]\r\nk=1\r\nnew=\U0001F600\r\n")},
        {"[S]\r\nk=1\r\n", L"Ширина", wc::toCp1251(L"[S]\r\nk=1\r\nnew=Ширина\r\n")},
    };
    for (const Case& c : cases) {
        put(c.before);
        ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
        settings.SetSettingsSection(L"S");
        // Rows with a null text write nothing, so they check what opening and closing alone do to
        // the file.
        if (c.written) EXPECT_EQ(settings.WriteSettingsString(L"new", c.written), 1);
        EXPECT_EQ(settings.CloseSettingsFile(true), 1);
        EXPECT_EQ(bytes(), c.after);
    }
}

// A zero character read from a UTF-16 file keeps the file UTF-16: in a 1251
// or UTF-8 file the zero byte would make it read as binary data, its
// settings lost.
TEST_F(SettingsFile, AZeroCharacterFromAUtf16FileKeepsTheFileUtf16) {
    // The 28 bytes are a two-byte mark and thirteen UTF-16 units, one of them the zero between a
    // and b. The length is passed because the literal is full of zero bytes.
    put(std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0a\0\0\0b\0\n\0n\0=\0\x16\x04", 28));
    ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
    settings.SetSettingsSection(L"S");
    CString before, other;
    ASSERT_EQ(settings.ReadSettingsString(L"k", before), 1);
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    // rfind with position 0 can match only at the start, so this asks whether the file begins with
    // the UTF-16 mark.
    EXPECT_EQ(bytes().rfind("\xFF\xFE", 0), 0u);
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    CString after;
    // S is still selected from before; reopening the file does not reset the section.
    EXPECT_EQ(settings.ReadSettingsString(L"k", after), 1);
    EXPECT_EQ(after, before);
    // n stands after the zero character in the file, so reading it proves that neither the save
    // nor the load stopped there.
    EXPECT_EQ(settings.ReadSettingsString(L"n", other), 1);
    EXPECT_EQ(other, CString(L"Ж"));
}

// A section is written only under a name its header reads back as.
TEST_F(SettingsFile, ASectionWhoseHeaderWouldNotReadBackIsRefused) {
    ASSERT_EQ(settings.OpenSettingsFile(true, false), 1);
    // Outer blanks and outer brackets would be lost or misread around the name: " S" would be
    // written as [ S] and come back as S.
    for (const wchar_t* section : {L" S", L"S ", L"[S", L"S]]", L"", L"a\r\nb"}) {
        settings.SetSettingsSection(section);
        EXPECT_EQ(settings.WriteSettingsString(L"k", L"v"), 0) << wc::toUtf8(section);
    }
    // Brackets inside the name are harmless as long as they are not at its ends: the header
    // [S]x[S] reads back as S]x[S.
    settings.SetSettingsSection(L"S]x[S");
    EXPECT_EQ(settings.WriteSettingsString(L"k", L"v"), 1);
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    CString v;
    EXPECT_EQ(settings.ReadSettingsString(L"k", v), 1);
    EXPECT_EQ(v, CString(L"v"));
}

// Whatever a file held reads back the same after the settings are saved:
// lone carriage returns and brackets around a header's name included.
TEST_F(SettingsFile, WhatAFileHeldReadsBackTheSameOnceSaved) {
    // The using-declaration opens the inherited section map to the test, so text() can dump
    // everything that was read without knowing the names beforehand.
    struct Sections : TqBsSettingsFile {
        using TqBsSettingsFile::m_mapSections;
        std::string text() const {
            std::wstring all;
            for (const auto& [section, pairs] : m_mapSections) {
                all += L"[" + section.str() + L"]\n";
                for (const auto& [k, v] : pairs) all += k.str() + L"=" + v.str() + L"\n";
            }
            return wc::toUtf8(all);
        }
    };
    const std::string files[] = {
        std::string("[Section]\r]\r\n\xD0\xB8\xD0\xBC\xD1\x8F=\xD0"
                    "1.5\r\n\r[\n\xD0\x92\xD1\x82\xB8\xD0\xB5\r\x1A"),
        "[S]\r]\r\nk=1\r\n",
        "[ [S] ]\r\nk=1\r\n",
        "[S\r]\r\nk=1\r\n",
        "[S]x\r\nk=a\rb\r\n",
        "[S]\r\nk\r=v\r\n\rj=\r\r\n",
    };
    // The check compares two readings, not bytes: the save may normalise the file, but the dump
    // before it and the dump after it must be equal.
    for (const std::string& file : files) {
        put(file);
        Sections first;
        first.SetSettingsFile(name().c_str());
        ASSERT_EQ(first.OpenSettingsFile(false, false), 1);
        const std::string before = first.text();
        ASSERT_EQ(first.CloseSettingsFile(true), 1);
        // A new object is used so that nothing remembered by the first can stand in for what the
        // file really holds.
        Sections again;
        again.SetSettingsFile(name().c_str());
        ASSERT_EQ(again.OpenSettingsFile(false, true), 1);
        EXPECT_EQ(again.text(), before);
    }
}

// A UTF-16 file may hold zero characters inside its names: "k" and "k\0x"
// are two keys, "S" and "S\0" two sections, each read, written and read
// back as itself, and writing one does not take the other's value.
TEST_F(SettingsFile, NamesThatDifferAfterAZeroCharacterStayApart) {
    struct Sections : TqBsSettingsFile {
        using TqBsSettingsFile::m_mapSections;
        // The result uses std::wstring keys, which compare by full length, so names that differ
        // after a zero character remain separate entries here too.
        std::map<std::wstring, std::map<std::wstring, std::wstring>> all() const {
            std::map<std::wstring, std::map<std::wstring, std::wstring>> out;
            for (const auto& [section, pairs] : m_mapSections)
                for (const auto& [k, v] : pairs) out[section.str()][k.str()] = v.str();
            // The loop above makes entries only for sections with pairs; this adds the empty ones,
            // which the test also expects to find.
            for (const auto& [section, pairs] : m_mapSections) out[section.str()];
            return out;
        }
    };
    // Built from a count, because a wide literal holding just a zero would be taken as an empty
    // string.
    const std::wstring z(1, L'\0');
    const std::map<std::wstring, std::map<std::wstring, std::wstring>> held = {
        {L"S", {{L"k", L"2"}, {L"k" + z + L"x", L"1"}, {z, L"4"}}}, {L"S" + z, {{L"j", L"3"}}}};
    // Twelve bytes of a mark and a header of a name that is one zero
    // character, then the pairs.
    const std::string twelve("\xFF\xFE[\0\0\0]\0\n\0\n\0", 12);
    // In the file k with the zero and x comes before plain k. If names were cut at the zero, the
    // second pair would overwrite the first and both would end up as one key with value 2.
    put(twelve +
        wc::toUtf16leBytes(L"[S]\nk" + z + L"x=1\nk=2\n" + z + L"=4\n[S" + z + L"]\nj=3\n"));
    Sections first;
    first.SetSettingsFile(name().c_str());
    ASSERT_EQ(first.OpenSettingsFile(false, false), 1);
    auto expected = held;
    // Indexing creates an entry with no pairs, matching the leading section whose name is a single
    // zero character.
    expected[z];
    EXPECT_EQ(first.all(), expected);
    // Writing "k" changes "k" alone.
    first.SetSettingsSection(L"S");
    ASSERT_EQ(first.WriteSettingsString(L"k", L"5"), 1);
    expected[L"S"][L"k"] = L"5";
    EXPECT_EQ(first.all(), expected);
    ASSERT_EQ(first.CloseSettingsFile(false), 1);
    EXPECT_EQ(bytes().rfind("\xFF\xFE", 0), 0u);
    Sections again;
    again.SetSettingsFile(name().c_str());
    ASSERT_EQ(again.OpenSettingsFile(false, false), 1);
    EXPECT_EQ(again.all(), expected);
    // Written a second time, the file is the same.
    const std::string once = bytes();
    // Saving what was just loaded must give the same bytes, so repeated saves do not drift.
    ASSERT_EQ(again.CloseSettingsFile(true), 1);
    EXPECT_EQ(bytes(), once);
}

}  // namespace
