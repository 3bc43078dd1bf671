/*
 * Tests ADO-style connection, recordset and field objects that work over an SQLite file. The
 * fixture fills a fresh database through plain SQLite calls, the tests open it with connect() and
 * table(), and count() looks at the file again over a connection of its own, so a check on what
 * was written does not rest on the code under test. Failures arrive as _com_error, which errorOf()
 * turns into a result code to compare. The tests go from opening, filtering, sorting and seeking
 * to each cursor type, the storage of dates and other values, and the rules for what may be
 * written.
 */
#include <gtest/gtest.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "com/ado.h"
#include "com/com.h"
#include "wincore/codepage.h"

namespace {

// A database file in a fresh folder, filled with plain SQLite so that the
// stand-in is checked against what SQLite itself stores.
class Ado : public ::testing::Test {
protected:
    // Leaves a database that the tests know by heart. CoInitialize here is paired with
    // CoUninitialize in TearDown.
    void SetUp() override {
        CoInitialize(nullptr);
        std::string t = (std::filesystem::temp_directory_path() / "ado-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and `t`
        // holds the folder's real name afterwards.
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        // The name holds a semicolon and a Provider= part. Pasted into a connection string it
        // would be read as further settings, so opening works only when the path is handled as a
        // value.
        file = folder / "roads; Provider=x.db";
        // The records get ids 1 to 5 in this order, and the tests below count on it. Two names
        // differ by case alone, one holds an apostrophe and a semicolon, one width is NULL, and
        // `drawing` is NULL throughout.
        exec(
            "CREATE TABLE roads(id INTEGER PRIMARY KEY, name TEXT, lanes INTEGER, width REAL, "
            "drawing BLOB);"
            "CREATE INDEX byName ON roads(name);"
            "INSERT INTO roads(name, lanes, width) VALUES ('Lenina', 4, 14.5), ('mira', 2, 7.0), "
            "('Sadovaya', 6, 21.0), ('o''Brien;x', 2, 6.5), ('Mira', 3, NULL);"
            "CREATE TABLE \"we\"\"ird\"(v TEXT); INSERT INTO \"we\"\"ird\" VALUES ('ok');");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        CoUninitialize();
    }
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // whatever the file holds.
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Pastes `table` into the SQL as it stands, which is what lets callers add a condition, as in
    // count("roads WHERE lanes = 2"). Returns -1 when the query cannot be prepared or gives no
    // row, a number that no real count can be.
    int count(const std::string& table) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        // Also reached when the prepare failed: finalizing a null statement does nothing.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }
    std::wstring path() const { return wc::fromUtf8(file.string()); }
    // The path goes in through PutDataSource, and the string given to Open names just the provider
    // and an empty user and password. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    _ConnectionPtr connect() {
        _ConnectionPtr c;
        EXPECT_EQ(c.CreateInstance(L"ADODB.Connection"), S_OK);
        c->PutDataSource(_bstr_t(path().c_str()));
        c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;user id=;password=;"), _bstr_t(L""),
                _bstr_t(L""), -1);
        return c;
    }
    // By default opens a whole table by its name, with a client cursor and an optimistic lock, so
    // that the records can be changed. Callers pass adCmdText to run SQL, or adCmdTableDirect with
    // adUseServer to be able to seek.
    _RecordsetPtr table(_ConnectionPtr& c, const wchar_t* source = L"roads",
                        long options = adCmdTable, CursorLocationEnum location = adUseClient) {
        _RecordsetPtr r;
        EXPECT_EQ(r.CreateInstance(CLSID_Recordset), S_OK);
        r->PutCursorLocation(location);
        r->Open(_variant_t(source), _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())),
                adOpenKeyset, adLockOptimistic, options);
        return r;
    }
    // Takes the length from the BSTR itself, so a NUL inside a text would show in a comparison. A
    // value of another type gives a marker that matches no stored text, rather than being
    // converted.
    static std::wstring text(const _variant_t& v) {
        return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"<not text>";
    }
    // The names of the records in the order they stand.
    static std::vector<std::wstring> names(_RecordsetPtr& r) {
        // An empty recordset returns before MoveFirst, which ADO refuses when there are no
        // records. Otherwise the recordset is left past its last record, and callers that go on
        // with it have to move first.
        std::vector<std::wstring> out;
        if (r->GetRecordCount() == 0) return out;
        r->MoveFirst();
        while (!r->GetEndOfFile()) {
            out.push_back(text(r->GetFields()->GetItem(_variant_t(L"name"))->GetValue()));
            r->MoveNext();
        }
        return out;
    }
    // S_OK here means that nothing was thrown. An exception of another type is not caught and
    // fails the test.
    static HRESULT errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const _com_error& e) {
            return e.Error();
        }
        return S_OK;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(Ado, ConnectionOpensTheFileGivenAsAValueEvenWithASemicolonInItsName) {
    _ConnectionPtr c = connect();
    EXPECT_EQ(c->GetState(), adStateOpen);
    _RecordsetPtr r = table(c);
    EXPECT_EQ(r->GetRecordCount(), 5);
    // The columns are id, name, lanes, width and drawing.
    EXPECT_EQ(r->GetFields()->GetCount(), 5);
}

TEST_F(Ado, ConnectionStringsThatCarryAFileOrAnUnknownProviderAreRefused) {
    // One string names a file itself, one names an unknown provider and one names no provider. A
    // good data source is set before each Open, so the string is the sole ground for refusal.
    const wchar_t* bad[] = {L"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/tmp/other.db;",
                            L"Provider=Other;", L"user id=;"};
    for (const wchar_t* s : bad) {
        _ConnectionPtr c;
        c.CreateInstance(CLSID_Connection);
        c->PutDataSource(_bstr_t(path().c_str()));
        EXPECT_NE(errorOf([&] { c->Open(_bstr_t(s), _bstr_t(L""), _bstr_t(L""), -1); }), S_OK) << s;
        EXPECT_EQ(c->GetState(), adStateClosed);
    }
}

TEST_F(Ado, AFileThatIsNotADatabaseOrIsMissingFailsAndIsLeftAsItWas) {
    const std::filesystem::path notDb = folder / "notes.mdb";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before its size is taken.
    std::ofstream(notDb, std::ios::binary) << "Standard Jet DB: not really, this is plain text.";
    const auto before = std::filesystem::file_size(notDb);
    _ConnectionPtr c;
    c.CreateInstance(CLSID_Connection);
    c->PutDataSource(_bstr_t(wc::fromUtf8(notDb.string()).c_str()));
    EXPECT_EQ(
        errorOf([&] { c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), L"", L"", -1); }),
        adErrProviderFailed);
    EXPECT_EQ(std::filesystem::file_size(notDb), before);

    const std::filesystem::path missing = folder / "missing.mdb";
    c->PutDataSource(_bstr_t(wc::fromUtf8(missing.string()).c_str()));
    EXPECT_NE(
        errorOf([&] { c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), L"", L"", -1); }),
        S_OK);
    // A plain sqlite3_open makes a missing file, so its absence shows that Open asks for an
    // existing one.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Ado, AFileLockedByAnotherConnectionFailsToOpen) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps readers out too. SQLite itself opens files lazily, so Open
    // can notice the lock only if it reads from the file before it reports success.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE roads SET lanes = 9;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    _ConnectionPtr c;
    c.CreateInstance(CLSID_Connection);
    c->PutDataSource(_bstr_t(path().c_str()));
    EXPECT_NE(
        errorOf([&] { c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), L"", L"", -1); }),
        S_OK);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same connection object opens once the lock is gone: the failed attempt has not spoiled
    // it.
    EXPECT_EQ(
        errorOf([&] { c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), L"", L"", -1); }),
        S_OK);
}

TEST_F(Ado, LockPropertiesAreKeptAndUnknownPropertiesAreNotFound) {
    _ConnectionPtr c = connect();
    PropertiesPtr p = c->GetProperties();
    // Written under a lower-case name and read back below in mixed case: properties are looked up
    // without regard to case and keep what was put in them.
    p->GetItem(_variant_t(L"jet oledb:lock delay"))->PutValue(_variant_t(10, VT_INT));
    p->GetItem(_variant_t(L"Jet OLEDB:Lock Retry"))->PutValue(_variant_t(1, VT_INT));
    EXPECT_EQ(static_cast<long>(p->GetItem(_variant_t(L"Jet OLEDB:Lock Delay"))->GetValue()), 10);
    EXPECT_EQ(errorOf([&] { p->GetItem(_variant_t(L"Data Source")); }), adErrItemNotFound);
}

TEST_F(Ado, TableNamesAreQuotedIdentifiers) {
    _ConnectionPtr c = connect();
    // The name goes in with its single quotation mark. The mark has to be doubled on the way into
    // SQL, as the CREATE TABLE in SetUp does, or the identifier would end early.
    _RecordsetPtr r = table(c, L"we\"ird");
    EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(0L))->GetValue()), L"ok");
    // Not a table: as SQL it is refused, and nothing was dropped.
    _RecordsetPtr s;
    s.CreateInstance(CLSID_Recordset);
    EXPECT_NE(errorOf([&] {
                  // Quoted as one identifier, this is just a table that does not exist. Put
                  // between quotation marks without doubling the one inside, it would close the
                  // name and run the DROP.
                  s->Open(_variant_t(L"roads\"; DROP TABLE roads; --"),
                          _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenKeyset,
                          adLockOptimistic, adCmdTable);
              }),
              S_OK);
    EXPECT_EQ(count("roads"), 5);
}

TEST_F(Ado, CallerSqlIsExactlyOneStatement) {
    _ConnectionPtr c = connect();
    // The closing semicolon and the comment after it do not count as a second statement.
    _RecordsetPtr r =
        table(c, L"SELECT name FROM roads WHERE lanes = 2 ORDER BY name; -- the end", adCmdText);
    EXPECT_EQ(r->GetRecordCount(), 2);
    _RecordsetPtr s;
    s.CreateInstance(CLSID_Recordset);
    EXPECT_EQ(errorOf([&] {
                  s->Open(_variant_t(L"SELECT 1; DROP TABLE roads"),
                          _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenKeyset,
                          adLockOptimistic, adCmdText);
              }),
              adErrInvalidArgument);
    EXPECT_EQ(count("roads"), 5);
    EXPECT_EQ(s->GetState(), adStateClosed);
    // The result of SQL is read-only.
    EXPECT_EQ(errorOf([&] { r->AddNew(); }), adErrFeatureNotAvailable);
}

TEST_F(Ado, FiltersFollowTheCriteriaGrammar) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    // Each filter replaces the one before, without clearing it in between. Text compares without
    // case, so 'MIRA' finds two records, and LIKE takes both * and % as wildcards. "= NULL" picks
    // the records without a value, where SQL's own comparison would match nothing. The doubled
    // apostrophes in the second-last filters stand for one each, so 'x'' OR ''1''=''1' is a single
    // odd text that no record has.
    struct Case {
        const wchar_t* filter;
        std::vector<std::wstring> names;
    } cases[] = {
        {L"lanes = 2 AND width > 6.8", {L"mira"}},
        {L"name = 'MIRA'", {L"mira", L"Mira"}},
        {L"lanes >= 4 OR name LIKE 'o*'", {L"Lenina", L"Sadovaya", L"o'Brien;x"}},
        {L"(lanes = 2 OR lanes = 3) AND width = NULL", {L"Mira"}},
        {L"width <> NULL AND [name] LIKE '%a%'", {L"Lenina", L"mira", L"Sadovaya"}},
        {L"name = 'o''Brien;x'", {L"o'Brien;x"}},
        {L"name = 'x'' OR ''1''=''1'", {}},
        {L"", {L"Lenina", L"mira", L"Sadovaya", L"o'Brien;x", L"Mira"}},
    };
    for (const Case& k : cases) {
        r->PutFilter(_variant_t(k.filter));
        EXPECT_EQ(names(r), k.names) << std::string(wc::toUtf8(k.filter));
        EXPECT_EQ(r->GetRecordCount(), static_cast<long>(k.names.size()));
    }
}

TEST_F(Ado, MalformedCriteriaAreRefusedAndNeverReachTheDatabase) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    // A filter that leaves two records comes first, so the count in the loop can tell a refused
    // filter from one that was applied or that cleared the old one.
    r->PutFilter(_variant_t(L"lanes = 2"));
    const wchar_t* bad[] = {L"name = 'x'; DROP TABLE roads",
                            L"nosuch = 1",
                            L"lanes == 2",
                            L"lanes = ",
                            L"name = 'open",
                            L"(lanes = 2",
                            L"lanes = 2 AND",
                            L"lanes LIKE 2"};
    for (const wchar_t* f : bad) {
        EXPECT_EQ(errorOf([&] { r->PutFilter(_variant_t(f)); }), adErrInvalidArgument)
            << std::string(wc::toUtf8(f));
        EXPECT_EQ(r->GetRecordCount(), 2);  // the filter before stays
    }
    EXPECT_EQ(errorOf([&] { r->PutSort(_bstr_t(L"name; DROP TABLE roads")); }),
              adErrInvalidArgument);
    // A filter may join comparisons with OR, but Find takes a single one.
    EXPECT_EQ(errorOf([&] { r->Find(_bstr_t(L"lanes = 2 OR lanes = 3"), 0, adSearchForward); }),
              adErrInvalidArgument);
    EXPECT_EQ(count("roads"), 5);
}

TEST_F(Ado, SortOrdersWithoutCaseAndEmptySortRestoresTheStoredOrder) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    // By lanes the order is 6, 4, 3, 2, 2. The tie at 2 is settled by name, which puts mira before
    // o'Brien;x.
    r->PutSort(_bstr_t(L"lanes DESC, name ASC"));
    EXPECT_EQ(names(r),
              (std::vector<std::wstring>{L"Sadovaya", L"Lenina", L"Mira", L"mira", L"o'Brien;x"}));
    r->PutSort(_bstr_t(L"name"));
    // mira and Mira compare equal here, so just the two ends of the order are checked.
    const auto sorted = names(r);
    EXPECT_EQ(sorted.front(), L"Lenina");
    EXPECT_EQ(sorted.back(), L"Sadovaya");
    r->PutSort(_bstr_t(L""));
    EXPECT_EQ(names(r),
              (std::vector<std::wstring>{L"Lenina", L"mira", L"Sadovaya", L"o'Brien;x", L"Mira"}));
}

TEST_F(Ado, FindSearchesBothWaysAndAMissLeavesTheMatchingEnd) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    // With 0 records to skip the search begins at the current record; with 1 it begins after it.
    // From the first record the hit is 2; from 2 with a skip of 1 it is 4; from 4 nothing is left
    // and the recordset stands at its end.
    r->Find(_bstr_t(L"lanes = 2"), 0, adSearchForward);
    EXPECT_EQ(r->GetAbsolutePosition(), 2);
    r->Find(_bstr_t(L"lanes = 2"), 1, adSearchForward);
    EXPECT_EQ(r->GetAbsolutePosition(), 4);
    r->Find(_bstr_t(L"lanes = 2"), 1, adSearchForward);
    EXPECT_TRUE(r->GetEndOfFile());
    r->MoveLast();
    // Searches back from record 5 and stops at 3, the one with 6 lanes. The next search finds
    // nothing above 10, and a backward miss ends before the first record instead of past the last.
    r->Find(_bstr_t(L"lanes > 5"), 0, adSearchBackward);
    EXPECT_EQ(r->GetAbsolutePosition(), 3);
    r->Find(_bstr_t(L"lanes > 10"), 0, adSearchBackward);
    EXPECT_TRUE(r->GetBOF());
    EXPECT_FALSE(r->GetEndOfFile());
}

TEST_F(Ado, SeekUsesAnIndexOnATableOpenedDirectOnTheServer) {
    _ConnectionPtr c = connect();
    _RecordsetPtr client = table(c);
    // The same table through a client cursor offers no index; it takes the direct table option
    // with a server cursor, as below.
    EXPECT_FALSE(client->Supports(static_cast<CursorOptionEnum>(adIndex)));
    EXPECT_EQ(errorOf([&] { client->PutIndex(_bstr_t(L"byName")); }), adErrFeatureNotAvailable);

    _RecordsetPtr r = table(c, L"roads", adCmdTableDirect, adUseServer);
    EXPECT_TRUE(r->Supports(static_cast<CursorOptionEnum>(adIndex | adSeek)));
    // The index was created as byName, so index names match without case, and so does the key
    // searched for on the next line.
    r->PutIndex(_bstr_t(L"BYNAME"));
    r->Seek(_variant_t(L"sadovaya"), adSeekFirstEQ);
    ASSERT_FALSE(r->GetEndOfFile());
    EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(L"name"))->GetValue()), L"Sadovaya");
    r->Seek(_variant_t(L"Nevsky"), adSeekFirstEQ);
    EXPECT_TRUE(r->GetEndOfFile());
    // Nevsky is not stored. An exact seek leaves the recordset at its end, while this one goes to
    // the next key in index order, which after the two Miras is o'Brien;x.
    r->Seek(_variant_t(L"Nevsky"), adSeekAfterEQ);
    EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(L"name"))->GetValue()), L"o'Brien;x");
    // The table has no index created under this name: it stands for the table's own key, so 3
    // finds the record with that id.
    r->PutIndex(_bstr_t(L"PrimaryKey"));
    r->Seek(_variant_t(3L), adSeekFirstEQ);
    EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(L"name"))->GetValue()), L"Sadovaya");
    EXPECT_EQ(errorOf([&] { r->PutIndex(_bstr_t(L"nosuch")); }), adErrItemNotFound);
}

TEST_F(Ado, AddUpdateAndDeleteReachTheFile) {
    _ConnectionPtr c = connect();
    {
        _RecordsetPtr r = table(c);
        r->AddNew();
        r->GetFields()->GetItem(_variant_t(L"name"))->PutValue(_variant_t(L"Невский"));
        r->GetFields()->GetItem(_variant_t(L"lanes"))->PutValue(_variant_t(8L));
        r->Update();
        EXPECT_EQ(r->GetRecordCount(), 6);
        // The id was not set. SQLite gives one above the largest, 5 + 1, and the record shows it
        // straight after Update.
        EXPECT_EQ(static_cast<long>(r->GetFields()->GetItem(_variant_t(L"id"))->GetValue()), 6);
        r->MoveFirst();
        r->GetFields()->GetItem(_variant_t(L"width"))->PutValue(_variant_t(15.0));
        r->MoveNext();  // writes the change, as ADO does
        // Deletes mira, the second record. The MoveNext that follows has to land on Sadovaya, so a
        // deletion must not skip the record after it.
        r->Delete(adAffectCurrent);
        r->MoveNext();
        EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(L"name"))->GetValue()), L"Sadovaya");
    }
    // Five records plus one added less one deleted.
    EXPECT_EQ(count("roads"), 5);
    EXPECT_EQ(count("roads WHERE name = 'Невский' AND lanes = 8"), 1);
    EXPECT_EQ(count("roads WHERE name = 'Lenina' AND width = 15.0"), 1);
    EXPECT_EQ(count("roads WHERE name = 'mira'"), 0);
}

TEST_F(Ado, ChunksAppendAndReadBack) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    FieldPtr f = r->GetFields()->GetItem(_variant_t(L"drawing"));
    // A NULL blob has size 0 and gives VT_NULL rather than an empty array.
    EXPECT_EQ(f->GetActualSize(), 0);
    EXPECT_EQ(f->GetValue().vt, VT_NULL);
    for (int part = 0; part < 3; ++part) {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 1000);
        BYTE* data = nullptr;
        SafeArrayAccessData(sa, reinterpret_cast<void**>(&data));
        // Byte k of a part is part * 7 + k, cut to eight bits, so the parts begin with 0, 7 and 14
        // and a lost or swapped part would show.
        for (int k = 0; k < 1000; ++k) data[k] = static_cast<BYTE>(part * 7 + k);
        SafeArrayUnaccessData(sa);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_ARRAY | VT_UI1;
        v.parray = sa;
        // The false hands the array over instead of copying it: the temporary _variant_t owns it
        // from here and frees it, so there is no SafeArrayDestroy.
        f->AppendChunk(_variant_t(v, false));
    }
    r->Update();
    EXPECT_EQ(f->GetActualSize(), 3000);
    // Each GetChunk goes on where the last one stopped. The second asks for 5000 bytes, but 3000 -
    // 1500 = 1500 are left, and it gets those without an error.
    const _variant_t first = f->GetChunk(1500);
    const _variant_t second = f->GetChunk(5000);
    ASSERT_EQ(first.vt, VT_ARRAY | VT_UI1);
    LONG hi1 = 0, hi2 = 0;
    SafeArrayGetUBound(first.parray, 1, &hi1);
    SafeArrayGetUBound(second.parray, 1, &hi2);
    // The arrays start at index 0 and the bound is inclusive, so the length is the bound plus one.
    EXPECT_EQ(hi1 + 1, 1500);
    EXPECT_EQ(hi2 + 1, 1500);
    BYTE b = 0;
    LONG at = 1000;
    SafeArrayGetElement(first.parray, &at, &b);
    EXPECT_EQ(b, 7);  // the first byte of the second chunk
    EXPECT_EQ(count("roads WHERE length(drawing) = 3000"), 1);
}

TEST_F(Ado, MovesBeyondTheEndsAndMissingFieldsRaise) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    r->MoveLast();
    // One step past the last record is allowed and sets the end mark; the next step from there is
    // an error.
    r->MoveNext();
    EXPECT_TRUE(r->GetEndOfFile());
    EXPECT_EQ(errorOf([&] { r->MoveNext(); }), adErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { r->GetFields()->GetItem(_variant_t(L"name"))->GetValue(); }),
              adErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { r->GetFields()->GetItem(_variant_t(L"nosuch")); }), adErrItemNotFound);
    // Positions count from 1, so with five records 6 is out of range. Field indexes count from 0,
    // which makes index 1 below the name.
    EXPECT_EQ(errorOf([&] { r->PutAbsolutePosition(6); }), adErrInvalidArgument);
    r->PutAbsolutePosition(5);
    EXPECT_EQ(text(r->GetFields()->GetItem(_variant_t(1L))->GetValue()), L"Mira");
    // A smart pointer without an object raises E_POINTER at the arrow, so errorOf() catches it
    // like any other failure.
    _RecordsetPtr none;
    EXPECT_EQ(errorOf([&] { none->MoveFirst(); }), E_POINTER);
}

// A field asked for again, by name or by index, is the same field, and it
// reads the record the recordset stands on.
TEST_F(Ado, AFieldAskedForAgainIsTheSameFieldAndFollowsTheRecord) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    FieldsPtr fields = r->GetFields();
    FieldPtr byIndex = fields->GetItem(_variant_t(1L));
    FieldPtr byName = fields->GetItem(_variant_t(L"NAME"));
    // Compares the interface pointers themselves, not just what they read: both ways of asking
    // must lead to one object.
    EXPECT_EQ(byIndex.GetInterfacePtr(), byName.GetInterfacePtr());
    EXPECT_EQ(std::wstring(byName->GetName()), L"name");
    std::vector<std::wstring> read;
    for (r->MoveFirst(); !r->GetEndOfFile(); r->MoveNext()) {
        read.push_back(text(byIndex->GetValue()));
        EXPECT_EQ(text(fields->GetItem(_variant_t(1L))->GetValue()), read.back());
    }
    EXPECT_EQ(read,
              (std::vector<std::wstring>{L"Lenina", L"mira", L"Sadovaya", L"o'Brien;x", L"Mira"}));
    // With five columns the indexes run from 0 to 4; 5 and -1 lie just outside on either side.
    EXPECT_EQ(errorOf([&] { fields->GetItem(_variant_t(5L)); }), adErrItemNotFound);
    EXPECT_EQ(errorOf([&] { fields->GetItem(_variant_t(-1L)); }), adErrItemNotFound);
}

// Every kind of cursor, over a table and over SQL, read-only or not, shows
// the same records in the same order and answers the same moves.
TEST_F(Ado, EveryCursorTypeShowsTheSameRecords) {
    _ConnectionPtr c = connect();
    const std::vector<std::wstring> stored = {L"Lenina", L"mira", L"Sadovaya", L"o'Brien;x",
                                              L"Mira"};
    // Runs 5 cursor types by 2 locks by 2 sources, 20 recordsets in all. SCOPED_TRACE names the
    // combination in a failure message, which the checks do not tell by themselves.
    for (CursorTypeEnum type :
         {adOpenForwardOnly, adOpenStatic, adOpenKeyset, adOpenDynamic, adOpenUnspecified})
        for (LockTypeEnum lock : {adLockReadOnly, adLockOptimistic})
            for (const wchar_t* source : {L"roads", L"SELECT * FROM roads"}) {
                SCOPED_TRACE(testing::Message()
                             << "cursor " << type << " lock " << lock << " " << wc::toUtf8(source));
                _RecordsetPtr r;
                ASSERT_EQ(r.CreateInstance(CLSID_Recordset), S_OK);
                // The first letter chooses how the source is read: "roads" starts with r and is a
                // table name, while the other source is SQL.
                r->Open(_variant_t(source),
                        _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), type, lock,
                        source[0] == L'r' ? adCmdTable : adCmdText);
                // Fetched once and read after each move below, so the field has to follow the
                // current record.
                FieldPtr name = r->GetFields()->GetItem(_variant_t(L"name"));
                EXPECT_TRUE(!r->GetBOF() && !r->GetEndOfFile());
                EXPECT_EQ(text(name->GetValue()), L"Lenina");
                EXPECT_EQ(names(r), stored);
                // names() has walked past the last record, hence the end position. MoveLast has to
                // work from there, even for a forward-only cursor.
                EXPECT_EQ(r->GetAbsolutePosition(), adPosEOF);
                r->MoveLast();
                EXPECT_EQ(text(name->GetValue()), L"Mira");
                r->MovePrevious();
                EXPECT_EQ(text(name->GetValue()), L"o'Brien;x");
                EXPECT_EQ(r->GetAbsolutePosition(), 4);
                // From record 4 three steps back give record 1. Ten steps on overshoot the five
                // records and stop at the end, without an error.
                r->Move(-3);
                EXPECT_EQ(text(name->GetValue()), L"Lenina");
                r->Move(10);
                EXPECT_TRUE(r->GetEndOfFile());
                r->PutAbsolutePosition(3);
                EXPECT_EQ(text(name->GetValue()), L"Sadovaya");
                r->Find(_bstr_t(L"lanes = 2"), 1, adSearchForward);
                EXPECT_EQ(text(name->GetValue()), L"o'Brien;x");
                r->PutFilter(_variant_t(L"lanes = 2 OR lanes = 3"));
                EXPECT_EQ(r->GetRecordCount(), 3);
                EXPECT_EQ(names(r), (std::vector<std::wstring>{L"mira", L"o'Brien;x", L"Mira"}));
                r->MoveFirst();
                r->Find(_bstr_t(L"lanes = 3"), 0, adSearchForward);
                // Positions count within the filter: Mira is the fifth record stored but the third
                // of those shown.
                EXPECT_EQ(r->GetAbsolutePosition(), 3);
                // The widths are 7.0, 6.5 and NULL. SQLite ranks NULL below any number, so it
                // comes last in falling order.
                r->PutSort(_bstr_t(L"width DESC"));
                EXPECT_EQ(names(r), (std::vector<std::wstring>{L"mira", L"o'Brien;x", L"Mira"}));
                // The filter and the sort are kept apart, and both have to be emptied before the
                // stored order and count return.
                r->PutFilter(_variant_t(L""));
                r->PutSort(_bstr_t(L""));
                EXPECT_EQ(names(r), stored);
                EXPECT_EQ(r->GetRecordCount(), 5);
                r->Close();
            }
}

// A keyset cursor keeps keys and reads each record when it reaches it: a
// change another program makes after the open is seen; a record it deletes
// is no current record.
TEST_F(Ado, AKeysetCursorReadsRecordsByTheirKeys) {
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c);
    // exec() writes over a connection of its own while `r` stays open, so an open keyset cursor
    // must not hold a lock that keeps writers out. SQLite's = tells case apart here, so mira stays
    // and just record 5 goes.
    exec(
        "UPDATE roads SET lanes = 9 WHERE name = 'Sadovaya'; DELETE FROM roads WHERE name = "
        "'Mira'");
    FieldPtr lanes = r->GetFields()->GetItem(_variant_t(L"lanes"));
    // Record 3 is Sadovaya, stored with 6 lanes when the cursor was opened; 9 shows that the
    // record is read on arrival.
    r->PutAbsolutePosition(3);
    EXPECT_EQ(static_cast<long>(lanes->GetValue()), 9);
    // The deleted record's key is still in the cursor, so MoveLast reaches it without an error,
    // and the failure comes when the value is read.
    r->MoveLast();
    EXPECT_EQ(errorOf([&] { lanes->GetValue(); }), adErrNoCurrentRecord);
}

// The heap a forward-only read-only cursor uses does not grow with the
// number of records it passes over (SQLite's own page cache aside).
TEST_F(Ado, AForwardOnlyCursorHoldsOneRecordHoweverManyItPasses) {
    exec(
        "CREATE TABLE many(id INTEGER PRIMARY KEY, name TEXT, code INTEGER, width REAL, note TEXT);"
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 40000) "
        "INSERT INTO many SELECT x, 'Дорога ' || x, x % 7, x * 0.5, 'местного значения' FROM n");
    _ConnectionPtr c = connect();
    // The allocated heap of the whole process less what SQLite holds itself. Just differences of
    // this figure mean something, which is why peak() takes a reading before it opens anything.
    auto ours = [] { return static_cast<long long>(mallinfo2().uordblks) - sqlite3_memory_used(); };
    // The most heap the read of the first `limit` records takes, and the sum
    // of their codes.
    auto peak = [&](const wchar_t* source, long limit, long long* sum) {
        const long long before = ours();
        long long most = 0;
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        r->Open(_variant_t(source), _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())),
                adOpenForwardOnly, adLockReadOnly, adCmdText);
        FieldPtr code = r->GetFields()->GetItem(_variant_t(L"code"));
        *sum = 0;
        for (long k = 0; k < limit && !r->GetEndOfFile(); ++k) {
            *sum += static_cast<long>(code->GetValue());
            r->MoveNext();
            // Samples the heap at the first record and at every 500th after it, while the
            // recordset is still open. A reading after the loop alone would miss memory that had
            // been given back.
            if (k % 500 == 0) most = std::max(most, ours() - before);
        }
        return most;
    };
    long long small = 0, large = 0;
    const long long few = peak(L"SELECT * FROM many WHERE id <= 4000", 4000, &small);
    const long long many = peak(L"SELECT * FROM many", 40000, &large);
    long long expected = 0;
    // Works the sum out apart from the database: each code is the id modulo 7. It proves that all
    // the records were really read, so a low memory figure cannot come from stopping early.
    for (long x = 1; x <= 40000; ++x) expected += x % 7;
    EXPECT_EQ(large, expected);
    // Ten times the records may take at most 64 KB more. Keeping just two bytes for each of the
    // 36,000 extra records would already need 72,000 bytes and fail.
    EXPECT_LT(many, few + 64 * 1024) << "4,000 records: " << few << " bytes, 40,000: " << many;
}

// A date written through a field is ISO-8601 text that SQLite's own date
// functions read, and it comes back as the same date; truth values are 1/0.
TEST_F(Ado, DatesAreStoredAsIsoTextAndComeBackAsDates) {
    exec("CREATE TABLE events(id INTEGER PRIMARY KEY, at DATETIME, flag BOOLEAN)");
    // A day count whose fraction is the time: 0.5703125 of 86,400 seconds is 49,275 seconds, or
    // 13:41:15. The fraction is exact in binary, so no rounding blurs the text expected below.
    const double at = 45351.5703125;  // 2024-02-29 13:41:15
    _ConnectionPtr c = connect();
    {
        _RecordsetPtr r = table(c, L"events");
        r->AddNew();
        r->GetFields()->GetItem(_variant_t(L"at"))->PutValue(_variant_t(at, VT_DATE));
        r->GetFields()->GetItem(_variant_t(L"flag"))->PutValue(_variant_t(true));
        r->Update();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // date() and time() give NULL for text they cannot read, so their answers show that the stored
    // form is one SQLite knows. typeof() shows that it is text and not a number.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT date(at), time(at), typeof(at), at, flag FROM events",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    auto column = [&](int k) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, k)));
    };
    EXPECT_EQ(column(0), "2024-02-29");
    EXPECT_EQ(column(1), "13:41:15");
    EXPECT_EQ(column(2), "text");
    EXPECT_EQ(column(3), "2024-02-29 13:41:15");
    EXPECT_EQ(sqlite3_column_int(s, 4), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);

    _RecordsetPtr r = table(c, L"events");
    const _variant_t back = r->GetFields()->GetItem(_variant_t(L"at"))->GetValue();
    // The file holds a text and the integer 1; the date and truth types come from the columns
    // declared DATETIME and BOOLEAN.
    ASSERT_EQ(back.vt, VT_DATE);
    EXPECT_NEAR(back.date, at, 1e-8);
    const _variant_t flag = r->GetFields()->GetItem(_variant_t(L"flag"))->GetValue();
    ASSERT_EQ(flag.vt, VT_BOOL);
    EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
}

// What other programs store in a date column reads as a date: ISO text in
// its forms, day counts and Unix times; what is no date stays as it is.
TEST_F(Ado, ADateColumnReadsIsoTextDayCountsAndUnixTimes) {
    exec(
        "CREATE TABLE stamps(id INTEGER PRIMARY KEY, at DATE);"
        "INSERT INTO stamps(at) VALUES ('2024-02-29 13:30:00'), ('2024-02-29T13:30:00Z'), "
        "('2024-02-29T16:30:00+03:00'), ('2024-02-29 13:30:00.500'), ('2024-02-29'), "
        "(45351.5625), (1709213400), ('1899-12-29 06:00'), ('2024-02-30'), ('2023-02-29'), "
        "('24:00'), ('2024-02-29 25:00'), ('not a date'), (NULL)");
    // One line of expectations for each record inserted, in order. 13:30 is 48,600 of 86,400
    // seconds, or 0.5625; 16:30 at +03:00 is the same moment; and the Unix time 1709213400 is too.
    // The time before day 0 is counted away from zero: 06:00 on day -1 is -1.25, not -0.75. Days
    // and hours that do not exist stay text.
    struct Expect {
        VARTYPE vt;
        double date;
    } const expected[] = {
        {VT_DATE, 45351.5625}, {VT_DATE, 45351.5625},
        {VT_DATE, 45351.5625}, {VT_DATE, 45351.5625 + 0.5 / 86400},
        {VT_DATE, 45351},      {VT_DATE, 45351.5625},
        {VT_DATE, 45351.5625}, {VT_DATE, -1.25},
        {VT_BSTR, 0},          {VT_BSTR, 0},
        {VT_BSTR, 0},          {VT_BSTR, 0},
        {VT_BSTR, 0},          {VT_NULL, 0},
    };
    _ConnectionPtr c = connect();
    _RecordsetPtr r = table(c, L"SELECT at FROM stamps ORDER BY id", adCmdText);
    FieldPtr at = r->GetFields()->GetItem(_variant_t(L"at"));
    EXPECT_EQ(at->GetType(), VT_DATE);
    for (const Expect& e : expected) {
        ASSERT_FALSE(r->GetEndOfFile());
        const _variant_t v = at->GetValue();
        EXPECT_EQ(v.vt, e.vt) << "record " << r->GetAbsolutePosition();
        // The number is compared for dates alone; in the other lines of the list the 0 is a
        // filler.
        if (v.vt == VT_DATE)
            EXPECT_NEAR(v.date, e.date, 1e-9) << "record " << r->GetAbsolutePosition();
        r->MoveNext();
    }
    EXPECT_TRUE(r->GetEndOfFile());
}

// A field's type follows its column's declared type, not its first value;
// an expression's follows its values.
TEST_F(Ado, FieldTypesFollowTheDeclaredColumnTypes) {
    // The first record is all NULL, so the types read from it can come from nothing but the
    // declarations. The last column is declared without a type.
    exec(
        "CREATE TABLE typed(i INTEGER, b BIGINT, r REAL, t TEXT, d DATETIME, f BOOLEAN, n NUMERIC, "
        "x BLOB, u);"
        "INSERT INTO typed VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 3.5, 'a', '2024-01-01', 0, 7, x'00', 'u')");
    _ConnectionPtr c = connect();
    for (CursorTypeEnum type : {adOpenForwardOnly, adOpenStatic, adOpenKeyset}) {
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        r->Open(_variant_t(L"SELECT *, i + 1 AS e FROM typed"),
                _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), type, adLockReadOnly,
                adCmdText);
        FieldsPtr f = r->GetFields();
        // Pairs with the names on the next line by position: i, b, r and x. BIGINT gives VT_I8
        // although the value stored is a small 2.
        const VARTYPE expected[] = {VT_I4, VT_I8, VT_R8, VT_ARRAY | VT_UI1};
        const wchar_t* const names[] = {L"i", L"b", L"r", L"x"};
        EXPECT_EQ(f->GetItem(_variant_t(L"t"))->GetType(), VT_BSTR);
        EXPECT_EQ(f->GetItem(_variant_t(L"d"))->GetType(), VT_DATE);
        EXPECT_EQ(f->GetItem(_variant_t(L"f"))->GetType(), VT_BOOL);
        EXPECT_EQ(f->GetItem(_variant_t(L"n"))->GetType(), VT_R8);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(f->GetItem(_variant_t(names[k]))->GetType(), expected[k]) << type;
        // On to the second record, which has values: the undeclared column and the expression have
        // nothing else to take a type from.
        r->MoveNext();
        // Undeclared: the current value tells.
        EXPECT_EQ(f->GetItem(_variant_t(L"u"))->GetType(), VT_BSTR);
        EXPECT_EQ(f->GetItem(_variant_t(L"e"))->GetType(), VT_I4);
        EXPECT_EQ(f->GetItem(_variant_t(L"f"))->GetValue().vt, VT_BOOL);
    }
}

// A static cursor keeps what it has read in blocks of growing size: records
// on both sides of every block's end, and one record larger than a block,
// read back the same forwards and backwards.
TEST_F(Ado, AStaticCursorReadsBackRecordsAcrossItsBlocks) {
    // Each text is its id padded with zeros to 300 digits, so a record read from the wrong place
    // shows at once. hex() writes two digits for each of the 1,500,000 zero bytes, which makes the
    // text of record 15000 three million characters long.
    exec(
        "CREATE TABLE big(id INTEGER PRIMARY KEY, t TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO big SELECT i, printf('%0300d', i) FROM n;"
        "UPDATE big SET t = replace(hex(zeroblob(1500000)), '0', 'x') WHERE id = 15000");
    _ConnectionPtr c = connect();
    _RecordsetPtr r;
    r.CreateInstance(CLSID_Recordset);
    r->Open(_variant_t(L"SELECT id, t FROM big ORDER BY id"),
            _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenStatic, adLockReadOnly,
            adCmdText);
    FieldPtr id = r->GetFields()->GetItem(_variant_t(L"id"));
    FieldPtr t = r->GetFields()->GetItem(_variant_t(L"t"));
    auto expected = [](long i) {
        if (i == 15000) return std::wstring(3000000, L'x');
        std::wstring digits = std::to_wstring(i);
        return std::wstring(300 - digits.size(), L'0') + digits;
    };
    long read = 0;
    for (; !r->GetEndOfFile(); r->MoveNext()) {
        // Serves as the id expected as well as the count, so a skipped or repeated record fails at
        // the place where it happens.
        ++read;
        ASSERT_EQ(static_cast<long>(id->GetValue()), read);
        ASSERT_EQ(text(t->GetValue()), expected(read)) << read;
    }
    EXPECT_EQ(read, 20000);
    // The recordset stands past its end after the first loop. From here the same records are read
    // back down to the first, so the stored blocks are crossed in the other direction.
    r->MoveLast();
    for (long i = 20000; !r->GetBOF(); r->MovePrevious(), --i) {
        ASSERT_EQ(static_cast<long>(id->GetValue()), i);
        ASSERT_EQ(text(t->GetValue()), expected(i)) << i;
    }
    EXPECT_EQ(r->GetRecordCount(), 20000);
}

// Blocks a closed static cursor gave back serve the next one: each reads its
// own records, whether opened after another closed or beside one still open.
// A static cursor keeps its records packed and makes each field's value from
// there: every kind of value must come back as a cursor reading each record
// by its key gives it, and as it was stored.
TEST_F(Ado, AStaticCursorGivesEveryKindOfValueAsStored) {
    // Columns a, b and c have no declared type, so each value keeps the type it was inserted with.
    // The integers sit at the edges of 32 bits: -2147483648 still fits VT_I4, while 2147483648 and
    // -2147483649 lie one past it and need VT_I8.
    exec(
        "CREATE TABLE kinds(k INTEGER PRIMARY KEY, a, b, c);"
        "INSERT INTO kinds(a, b, c) VALUES (NULL, 5000000000, 'Дорога №1'),"
        "(-2147483648, 2.5, ''), ('a' || char(0) || 'b', x'00ff', 2147483648),"
        "(-2147483649, 'ünï', NULL),"
        "('ab' || 'ü' || char(0) || 'z', 'plain', 'ab' || char(0));");
    _ConnectionPtr c = connect();
    auto open = [&](CursorTypeEnum type, LockTypeEnum lock) {
        _RecordsetPtr r;
        EXPECT_EQ(r.CreateInstance(CLSID_Recordset), S_OK);
        r->Open(_variant_t(L"kinds"), _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())),
                type, lock, adCmdTable);
        return r;
    };
    // Read-only or not (its records can then be written back by their keys).
    for (LockTypeEnum lock : {adLockReadOnly, adLockOptimistic}) {
        SCOPED_TRACE(testing::Message() << "lock " << lock);
        // The two cursors walk the same records in step: one reads from what it has packed, the
        // other by key from the file. A difference between them points to the packing.
        _RecordsetPtr packed = open(adOpenStatic, lock);
        _RecordsetPtr byKey = open(adOpenKeyset, adLockReadOnly);
        std::vector<_variant_t> seen;
        while (!packed->GetEndOfFile()) {
            ASSERT_FALSE(byKey->GetEndOfFile());
            for (long k = 0; k < 4; ++k) {
                SCOPED_TRACE(testing::Message() << "field " << k);
                const _variant_t a = packed->GetFields()->GetItem(_variant_t(k))->GetValue();
                const _variant_t b = byKey->GetFields()->GetItem(_variant_t(k))->GetValue();
                ASSERT_EQ(a.vt, b.vt);
                // Texts are compared as strings and numbers with VarCmp. NULLs and byte arrays go
                // no further than the comparison of types above.
                if (a.vt == VT_BSTR)
                    EXPECT_EQ(text(a), text(b));
                else if (a.vt != VT_NULL && a.vt != (VT_ARRAY | VT_UI1))
                    EXPECT_EQ(VarCmp(&a, &b, 0), VARCMP_EQ);
                seen.push_back(a);
            }
            packed->MoveNext();
            byKey->MoveNext();
        }
        // Five records of four fields. The place of a value is record * 4 + field, both from 0:
        // seen[9] is field a of the third record, the text with a NUL inside.
        ASSERT_EQ(seen.size(), 20u);
        EXPECT_EQ(seen[1].vt, VT_NULL);
        EXPECT_EQ(seen[2].vt, VT_I8);
        EXPECT_EQ(seen[2].llVal, 5000000000LL);
        EXPECT_EQ(text(seen[3]), L"Дорога №1");
        EXPECT_EQ(seen[5].vt, VT_I4);
        EXPECT_EQ(seen[5].lVal, INT32_MIN);
        EXPECT_EQ(seen[6].vt, VT_R8);
        EXPECT_EQ(seen[6].dblVal, 2.5);
        EXPECT_EQ(text(seen[7]), L"");
        // A text's value ends at its first NUL character.
        EXPECT_EQ(text(seen[9]), L"a");
        EXPECT_EQ(seen[10].vt, VT_ARRAY | VT_UI1);
        EXPECT_EQ(seen[11].vt, VT_I8);
        EXPECT_EQ(seen[11].llVal, 2147483648LL);
        EXPECT_EQ(seen[13].vt, VT_I8);
        EXPECT_EQ(text(seen[14]), L"ünï");
        EXPECT_EQ(text(seen[17]), L"abü");
        EXPECT_EQ(text(seen[18]), L"plain");
        EXPECT_EQ(text(seen[19]), L"ab");
    }
}

// A field holds its recordset: kept after the collection and the recordset
// pointer are let go, and copied and queried in between, it still reads the
// current record; the recordset goes when its last field does.
TEST_F(Ado, AFieldKeepsItsRecordsetWhileHeld) {
    _ConnectionPtr c = connect();
    FieldPtr name;
    {
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        r->Open(_variant_t(L"SELECT name FROM roads ORDER BY id"),
                _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenStatic,
                adLockReadOnly, adCmdText);
        FieldsPtr fields = r->GetFields();
        // Declared outside the block, so this one pointer outlives the collection and the
        // recordset pointer, both let go at the closing brace.
        name = fields->GetItem(_variant_t(0L));
        FieldPtr again = fields->GetItem(_variant_t(L"NAME"));
        EXPECT_EQ(again.GetInterfacePtr(), name.GetInterfacePtr());
        IUnknown* unknown = nullptr;
        // A successful QueryInterface adds a reference, and the Release after it gives that back.
        // Leaving it out would upset the count checked at the end.
        ASSERT_EQ(again->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        unknown->Release();
    }
    const _variant_t first = name->GetValue();
    ASSERT_EQ(first.vt, VT_BSTR);
    EXPECT_FALSE(text(first).empty());
    // Two more owners, let go in turn: one reference is left.
    name->AddRef();
    name->AddRef();
    name->Release();
    // The pointer's own reference plus two, less one, makes 2, so this Release must leave 1. That
    // last one belongs to `name` and goes with its destructor; a higher number would mean that an
    // earlier owner was not let go.
    EXPECT_EQ(name->Release(), 1u);
    EXPECT_EQ(text(name->GetValue()), text(first));
}

// Reads static cursors first one after another, each closed before the next is opened, then two
// that are open together. Opposite orders give the records different places, so data left from
// another cursor would not pass as the right record.
TEST_F(Ado, StaticCursorsOneAfterAnotherReadTheirOwnRecords) {
    exec(
        "CREATE TABLE many(id INTEGER PRIMARY KEY, t TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO many SELECT i, printf('%0300d', i) FROM n;");
    _ConnectionPtr c = connect();
    auto open = [&](const wchar_t* order) {
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        r->Open(_variant_t((std::wstring(L"SELECT id, t FROM many ORDER BY id ") + order).c_str()),
                _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenStatic,
                adLockReadOnly, adCmdText);
        return r;
    };
    // Every record of `r` read in its order, from the first or the last.
    auto readAll = [](_RecordsetPtr& r, bool descending) {
        FieldPtr id = r->GetFields()->GetItem(_variant_t(L"id"));
        FieldPtr t = r->GetFields()->GetItem(_variant_t(L"t"));
        long read = 0;
        for (r->MoveFirst(); !r->GetEndOfFile(); r->MoveNext()) {
            ++read;
            // In falling order the first record read has id 20001 - 1 = 20000 and the last has 1.
            const long i = descending ? 20001 - read : read;
            const std::wstring digits = std::to_wstring(i);
            if (static_cast<long>(id->GetValue()) != i ||
                text(t->GetValue()) != std::wstring(300 - digits.size(), L'0') + digits)
                return -read;
        }
        return read;
    };
    for (bool descending : {false, true, false}) {
        _RecordsetPtr r = open(descending ? L"DESC" : L"ASC");
        EXPECT_EQ(readAll(r, descending), 20000) << descending;
        r->Close();
    }
    _RecordsetPtr first = open(L"DESC");
    _RecordsetPtr second = open(L"ASC");
    // The second cursor is read to its end while the first is open but still unread past its
    // start; the first must then give its own records in falling order.
    EXPECT_EQ(readAll(second, false), 20000);
    EXPECT_EQ(readAll(first, true), 20000);
}

// A query of one table that shows the table's key can change its records,
// written by that key; the same query over a read-only lock cannot.
TEST_F(Ado, AQueryOfOneTableWithItsKeyCanBeChanged) {
    _ConnectionPtr c = connect();
    for (CursorTypeEnum type : {adOpenForwardOnly, adOpenStatic, adOpenKeyset}) {
        // The pass before left the name changed, so it is put back for the check below.
        exec("UPDATE roads SET name = 'mira' WHERE id = 2");
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        // The name column is shown under another name and the key comes last, so a write has to
        // find the real column behind `n` and the key wherever it stands.
        r->Open(_variant_t(L"SELECT name AS n, lanes, id FROM roads WHERE lanes = 2 ORDER BY id"),
                _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), type, adLockOptimistic,
                adCmdText);
        EXPECT_TRUE(r->Supports(static_cast<CursorOptionEnum>(adUpdate | adAddNew | adDelete)));
        FieldPtr name = r->GetFields()->GetItem(_variant_t(L"n"));
        EXPECT_EQ(text(name->GetValue()), L"mira");
        name->PutValue(_variant_t(L"Мира"));
        r->Update();
        EXPECT_EQ(count("roads WHERE id = 2 AND name = 'Мира'"), 1) << type;
        // Just the name and the lanes are set. The id has to come from the database, and the
        // record counts as current after Update, which is what lets the Delete below hit it.
        r->AddNew();
        name->PutValue(_variant_t(L"Новая"));
        r->GetFields()->GetItem(_variant_t(L"lanes"))->PutValue(_variant_t(2L));
        r->Update();
        EXPECT_GT(static_cast<long>(r->GetFields()->GetItem(_variant_t(L"id"))->GetValue()), 5);
        r->Delete(adAffectCurrent);
        EXPECT_EQ(count("roads"), 5) << type;
        EXPECT_EQ(count("roads WHERE name = 'Новая'"), 0) << type;
        r->Close();
    }
    _RecordsetPtr r;
    r.CreateInstance(CLSID_Recordset);
    r->Open(_variant_t(L"SELECT id, name FROM roads"),
            _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenKeyset, adLockReadOnly,
            adCmdText);
    // This query shows the key too, so the read-only lock alone makes the write fail.
    EXPECT_EQ(
        errorOf([&] { r->GetFields()->GetItem(_variant_t(L"name"))->PutValue(_variant_t(L"x")); }),
        adErrFeatureNotAvailable);
}

// Joins, expressions, aggregates, compounds and queries without the key stay
// read-only.
TEST_F(Ado, QueriesThatAreNotOneTableWithItsKeyStayReadOnly) {
    _ConnectionPtr c = connect();
    // Each query breaks the rule in its own way: a second table in the FROM, a computed column in
    // place of the name, a missing key, a grouping, a UNION, or a subquery over another table.
    // Most still show an id, which by itself must not be enough to allow writing.
    const wchar_t* const queries[] = {
        L"SELECT r.id, s.name FROM roads r JOIN roads s ON s.id = r.id + 1",
        L"SELECT r.id, r.name FROM roads r, roads s WHERE s.id = r.id",
        L"SELECT roads.id, w.v AS name FROM roads, \"we\"\"ird\" w",
        L"SELECT id, upper(name) AS name FROM roads",
        L"SELECT id, name || '' AS name FROM roads",
        L"SELECT name, lanes FROM roads",
        L"SELECT id, max(name) AS name FROM roads GROUP BY id",
        L"SELECT id, name FROM roads WHERE lanes = 2 UNION ALL SELECT id, name FROM roads",
        L"SELECT id, name FROM roads WHERE name IN (SELECT v FROM \"we\"\"ird\")",
        L"SELECT id, (SELECT v FROM \"we\"\"ird\") AS name FROM roads",
    };
    for (const wchar_t* q : queries) {
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        r->Open(_variant_t(q), _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())),
                adOpenKeyset, adLockOptimistic, adCmdText);
        EXPECT_FALSE(r->Supports(static_cast<CursorOptionEnum>(adUpdate))) << wc::toUtf8(q);
        // Index 1 is the column shown second, which differs from query to query, so the write goes
        // by position and not by name.
        EXPECT_EQ(
            errorOf([&] { r->GetFields()->GetItem(_variant_t(1L))->PutValue(_variant_t(L"x")); }),
            adErrFeatureNotAvailable)
            << wc::toUtf8(q);
        EXPECT_EQ(errorOf([&] { r->AddNew(); }), adErrFeatureNotAvailable) << wc::toUtf8(q);
    }
    EXPECT_EQ(count("roads WHERE name = 'x'"), 0);
}

// A read-only recordset runs nothing that writes: not over its own
// read-only connection, not over a connection that could write.
TEST_F(Ado, AReadOnlyRecordsetRefusesCommandsThatWrite) {
    const std::string copy = (folder / "copy.db").string();
    const std::string attached = (folder / "attached.db").string();
    // VACUUM INTO and ATTACH could create files of their own, and an UPDATE with RETURNING gives
    // rows as a SELECT does, so asking whether a statement returns rows is not enough to refuse
    // it.
    const std::vector<std::string> commands = {
        "VACUUM INTO '" + copy + "'",
        "VACUUM",
        "ATTACH '" + attached + "' AS other",
        "DELETE FROM roads",
        "INSERT INTO roads(name) VALUES ('x')",
        "UPDATE roads SET lanes = 1 RETURNING id",
        "CREATE TABLE t(x)",
        "DROP TABLE roads",
        "PRAGMA user_version = 5",
        "BEGIN",
    };
    _ConnectionPtr c = connect();
    for (const std::string& command : commands) {
        const std::wstring sql = wc::fromUtf8(command);
        // Each command runs twice: over the connection made above, which could write, and over one
        // that the recordset opens for itself.
        for (bool own : {false, true}) {
            _RecordsetPtr r;
            r.CreateInstance(CLSID_Recordset);
            EXPECT_NE(errorOf([&] {
                          if (own) {
                              // Without a connection object the recordset needs the file as its
                              // own data source and a connection string in place of the pointer.
                              r->PutDataSource(_bstr_t(path().c_str()));
                              r->Open(_variant_t(sql.c_str()),
                                      _variant_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"),
                                      adOpenForwardOnly, adLockReadOnly, adCmdText);
                          } else {
                              r->Open(_variant_t(sql.c_str()),
                                      _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())),
                                      adOpenStatic, adLockReadOnly, adCmdText);
                          }
                      }),
                      S_OK)
                << command << (own ? " (own connection)" : "");
            EXPECT_EQ(r->GetState(), adStateClosed);
        }
        // Checked after each command, so a failure names the one that left a file, a lost or added
        // record, or a changed setting.
        EXPECT_FALSE(std::filesystem::exists(copy)) << command;
        EXPECT_FALSE(std::filesystem::exists(attached)) << command;
        EXPECT_EQ(count("roads"), 5) << command;
        EXPECT_EQ(count("pragma_user_version WHERE user_version = 0"), 1) << command;
    }
    // An attached file is refused whatever the lock.
    _RecordsetPtr r;
    r.CreateInstance(CLSID_Recordset);
    EXPECT_NE(errorOf([&] {
                  // commands[2] is the ATTACH, so changing the order of the list changes what is
                  // tested here.
                  r->Open(_variant_t(wc::fromUtf8(commands[2]).c_str()),
                          _variant_t(static_cast<IDispatch*>(c.GetInterfacePtr())), adOpenStatic,
                          adLockOptimistic, adCmdText);
              }),
              S_OK);
    EXPECT_FALSE(std::filesystem::exists(attached));
}

// The data source must be an existing file: SQLite's in-memory and
// temporary databases, folders and missing files are refused.
TEST_F(Ado, ADataSourceThatIsNotAnExistingFileIsRefused) {
    std::filesystem::create_directory(folder / "sub");
    const std::wstring sources[] = {L":memory:", L"", L" ", wc::fromUtf8((folder / "sub").string()),
                                    wc::fromUtf8((folder / "none.db").string())};
    for (const std::wstring& source : sources) {
        _ConnectionPtr c;
        c.CreateInstance(CLSID_Connection);
        c->PutDataSource(_bstr_t(source.c_str()));
        EXPECT_NE(
            errorOf([&] { c->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), L"", L"", -1); }),
            S_OK)
            << wc::toUtf8(source);
        EXPECT_EQ(c->GetState(), adStateClosed);
        _RecordsetPtr r;
        r.CreateInstance(CLSID_Recordset);
        // The same sources once more through a recordset that opens its own connection, since that
        // way in takes the path separately from the connection object.
        r->PutDataSource(_bstr_t(source.c_str()));
        EXPECT_NE(errorOf([&] {
                      r->Open(_variant_t(L"SELECT 1"),
                              _variant_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), adOpenStatic,
                              adLockReadOnly, adCmdText);
                  }),
                  S_OK)
            << wc::toUtf8(source);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / " "));
    // A refused open must not have made the missing file either.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db"));
}

}  // namespace
