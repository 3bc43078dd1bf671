/*
 * Checks settings kept as registry values under one open key. An object is first given a key path,
 * which opens the key and decides whether the product's own path goes in front; reads and writes
 * then go through the open handle and fail once it is closed. Numbers are stored as text, so
 * several tests look at the stored form as well as at the value read back. The registry root is a
 * temporary folder made for each test and removed after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>

#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbssettingsregistry.h"
#include "wincore/codepage.h"

namespace {

class SettingsRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tqbsreg-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::Registry::setRoot(wc::fromUtf8(folder.string()));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The stored type and text of a value, read past the class.
    static std::pair<DWORD, std::wstring> stored(const CString& keyPath, const wchar_t* name) {
        // Going through the registry calls directly shows what is really stored, where the class's
        // own read could hide a matching mistake in its write.
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.GetString(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return {REG_NONE, L""};
        DWORD type = 0;
        // With no data buffer and no size, the call fills in just the type; the text is fetched
        // separately below.
        RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr);
        std::wstring text = wc::Registry::readText(key, name).value_or(L"");
        RegCloseKey(key);
        return {type, text};
    }
    std::filesystem::path folder;
};

TEST_F(SettingsRegistry, TheProductKeyIsPutInFrontOnce) {
    const CString product = tqbsRegistryProductKey();
    TqBsSettingsRegistry r;
    ASSERT_EQ(r.SetSettingsKey(L"Grid", 1), 1);
    EXPECT_EQ(r.keyPath(), product + L"Grid");
    // A path that already starts with the product key is left as it is, so passing a full path
    // does not double the prefix.
    ASSERT_EQ(r.SetSettingsKey((product + L"Grid").GetString(), 1), 1);
    EXPECT_EQ(r.keyPath(), product + L"Grid");
    // With 0 as the second argument the path is used as given, outside the product key.
    ASSERT_EQ(r.SetSettingsKey(L"Software\\Other", 0), 1);
    EXPECT_EQ(r.keyPath(), CString(L"Software\\Other"));
}

TEST_F(SettingsRegistry, ValuesAreStoredAsTextOfTheirTypes) {
    TqBsSettingsRegistry r;
    ASSERT_EQ(r.SetSettingsKey(L"Types", 1), 1);
    // Unsigned numbers pass through signed text: UINT_MAX is stored as -1 and must turn back into
    // UINT_MAX on reading.
    EXPECT_EQ(r.WriteSettingsInteger(L"max", UINT_MAX), 1);
    EXPECT_EQ(r.WriteSettingsInteger(L"int", -42), 1);
    // Twenty decimals are enough to identify the double nearest to 0.1, so the exact comparison
    // further down holds without a tolerance.
    EXPECT_EQ(r.WriteSettingsDouble(L"tenth", 0.1), 1);
    EXPECT_EQ(r.WriteSettingsString(L"plain", CString(L"Дорога"), 0), 1);
    // The last argument selects the expandable type. The text is stored with %TEMP% still in it.
    EXPECT_EQ(r.WriteSettingsString(L"expand", CString(L"%TEMP%\\x"), 1), 1);
    const CString key = r.keyPath();
    struct Case {
        const wchar_t* name;
        DWORD type;
        const wchar_t* text;
    } cases[] = {{L"max", REG_EXPAND_SZ, L"-1"},
                 {L"int", REG_EXPAND_SZ, L"-42"},
                 {L"tenth", REG_EXPAND_SZ, L"0.10000000000000000555"},
                 {L"plain", REG_SZ, L"Дорога"},
                 {L"expand", REG_EXPAND_SZ, L"%TEMP%\\x"}};
    for (const Case& c : cases) {
        const auto [type, text] = stored(key, c.name);
        EXPECT_EQ(type, c.type) << wc::toUtf8(c.name);
        EXPECT_EQ(text, c.text) << wc::toUtf8(c.name);
    }
    unsigned int u = 0;
    EXPECT_EQ(r.ReadSettingsInteger(L"max", u), 1);
    EXPECT_EQ(u, UINT_MAX);
    double d = 0;
    EXPECT_EQ(r.ReadSettingsDouble(L"tenth", d), 1);
    EXPECT_EQ(d, 0.1);
    CString s;
    EXPECT_EQ(r.ReadSettingsString(L"plain", s), 1);
    EXPECT_EQ(s, CString(L"Дорога"));
    int i = 7;
    EXPECT_EQ(r.ReadSettingsInteger(L"missing", i), 0);
    EXPECT_EQ(i, 7);
}

TEST_F(SettingsRegistry, InitKeepsDefaultsOutsideTheLimits) {
    TqBsSettingsRegistry r;
    ASSERT_EQ(r.SetSettingsKey(L"Init", 1), 1);
    r.WriteSettingsInteger(L"n", 50);
    r.WriteSettingsDouble(L"x", 2.5);
    int i = 1;
    // Success does not mean the variable changed: 50 is above the limit 10, so i stays 1 while the
    // call still answers 1. The missing string at the end behaves the same way.
    EXPECT_EQ(r.InitSettingsInteger(L"n", i, 0, 10), 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(r.InitSettingsInteger(L"n", i, 0, 0), 1);
    EXPECT_EQ(i, 50);
    unsigned int u = 3;
    // The lower limit is negative while the value is unsigned. Compared as unsigned, -5 would
    // become a huge number and the 50 accepted below would be rejected. The two calls also show
    // that the upper limit is inclusive.
    r.InitSettingsInteger(L"n", u, -5, 49);
    EXPECT_EQ(u, 3u);
    r.InitSettingsInteger(L"n", u, -5, 50);
    EXPECT_EQ(u, 50u);
    double d = 0;
    r.InitSettingsDouble(L"x", d, 3, 4);
    EXPECT_EQ(d, 0.0);
    r.InitSettingsDouble(L"x", d, 2, 3);
    EXPECT_EQ(d, 2.5);
    CString s = L"default";
    EXPECT_EQ(r.InitSettingsString(L"missing", s), 1);
    EXPECT_EQ(s, CString(L"default"));
}

TEST_F(SettingsRegistry, ACopyHasAHandleOfItsOwn) {
    auto* original = new TqBsSettingsRegistry();
    ASSERT_EQ(original->SetSettingsKey(L"Copy", 1), 1);
    TqBsSettingsRegistry copy(*original);
    TqBsSettingsRegistry assigned;
    assigned = *original;
    // The original goes away before the copies are used. Had they shared its handle, closing it
    // would leave both without a usable key.
    delete original;
    EXPECT_EQ(copy.isKeyOpen(), 1);
    EXPECT_EQ(copy.WriteSettingsInteger(L"v", 1), 1);
    EXPECT_EQ(assigned.WriteSettingsInteger(L"w", 2), 1);
    int v = 0;
    // Separate handles still lead to the same key: the value was written through the other copy.
    EXPECT_EQ(assigned.ReadSettingsInteger(L"v", v), 1);
    EXPECT_EQ(v, 1);
}

TEST_F(SettingsRegistry, AClosedKeyReadsAndWritesNothing) {
    TqBsSettingsRegistry r;
    int i = 3;
    EXPECT_EQ(r.ReadSettingsInteger(L"v", i), 0);
    EXPECT_EQ(r.WriteSettingsInteger(L"v", 1), 0);
    // Opening and then closing must bring the object back to the state of a new one, in which
    // writes answer 0.
    r.SetSettingsKey(L"K", 1);
    r.CloseSettingsKey();
    EXPECT_EQ(r.WriteSettingsInteger(L"v", 1), 0);
    EXPECT_EQ(i, 3);
}

}  // namespace
