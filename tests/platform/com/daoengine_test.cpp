/*
 * Tests CompactDatabase on the DBEngine object, called by name through IDispatch. The fixture maps
 * drive V: to a fresh temporary folder and creates the engine, and compact() turns a thrown
 * _com_error into an HRESULT that tests can compare. Source and result are built and read directly
 * with SQLite, so the checks do not depend on the engine itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "com/ado.h"
#include "com/com.h"
#include "com/dispatch.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;

class DBEngine : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        std::string t = (fs::temp_directory_path() / "dbengine-XXXXXX").string();
        // mkdtemp replaces the X's inside t, so folder can only be taken from t after this call.
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::setDriveRoot(L'V', wc::pathText(folder));
        IUnknown* unknown = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_DBEngine, nullptr, CLSCTX_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&unknown)),
                  S_OK);
        ASSERT_EQ(unknown->QueryInterface(IID_DBEngine, reinterpret_cast<void**>(&engine)), S_OK);
        // QueryInterface added a reference for engine, so the one from creation can go.
        unknown->Release();
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT has ended SetUp early, and engine is still null then.
        if (engine) engine->Release();
        wc::setDriveRoot(L'V', L"");
        std::error_code ec;
        fs::remove_all(folder, ec);
        CoUninitialize();
    }
    HRESULT compact(const wchar_t* from, const wchar_t* to) {
        try {
            tqcom::callMethod(engine, L"CompactDatabase",
                              {_variant_t(from), _variant_t(to), vtMissing, vtMissing, vtMissing});
            return S_OK;
        } catch (const _com_error& e) {
            return e.Error();
        }
    }
    fs::path folder;
    IDispatch* engine = nullptr;
};

TEST_F(DBEngine, CompactsADatabaseNamedByValue) {
    // A name that would mean something inside a connection text.
    const fs::path source = folder / "a;Data Source=b.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    // 2000 rows of 500 characters are written and all but 10 deleted. The freed pages stay in the
    // file, so a compacted copy has to be smaller.
    sqlite3_exec(
        db,
        "CREATE TABLE t(v TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
        "WHERE i<2000) INSERT INTO t SELECT printf('%0500d', i) FROM n; DELETE FROM t WHERE rowid "
        "> 10;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(compact(L"V:\\a;Data Source=b.db", L"V:\\out.db"), S_OK);
    EXPECT_LT(fs::file_size(folder / "out.db"), fs::file_size(source));
    // If the name were cut at its semicolon, b.db would be the file opened or created.
    EXPECT_FALSE(fs::exists(folder / "b.db"));
    ASSERT_EQ(sqlite3_open((folder / "out.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 10);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(DBEngine, ANonDatabaseFailsAndStaysAsItWas) {
    std::ofstream(folder / "notes.mdb") << "plain text";
    EXPECT_EQ(compact(L"V:\\notes.mdb", L"V:\\out.db"), adErrProviderFailed);
    EXPECT_EQ(compact(L"V:\\missing.mdb", L"V:\\out2.db"), adErrProviderFailed);
    std::ifstream in(folder / "notes.mdb");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "plain text");
}

}  // namespace
