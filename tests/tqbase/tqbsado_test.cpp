/*
 * Exercises TqBsADOConnection and TqBsADORecordset against a database file built afresh for each
 * test. The fixture starts COM, makes a temporary folder, opens one connection and runs its SQL
 * through recordsets, so a test begins with the pipes rows K1 0.3, K2 0.5, V1 0.2 and K3 0.5 and
 * with a table that has no rows. Tests open recordsets over that shared connection or over the
 * file's path, and countWhere reads written changes back through a recordset of its own. Most
 * calls answer 1 or 0, while others raise _com_error, which errorOf turns into a code to compare.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "com/com.h"
#include "tqbase/tqbsadoconnection.h"
#include "tqbase/tqbsadorecordset.h"
#include "wincore/codepage.h"

namespace {

// A database built through the stand-in itself: an empty file is an empty
// SQLite database, and statements run as recordset sources.
class TqBsAdo : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // folder can be taken from it only afterwards.
        std::string t = (std::filesystem::temp_directory_path() / "tqbsado-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        // In a connection string the semicolon would end the path and Mode=Read would become a
        // setting of its own. The writes below succeed only if the whole name is taken as the
        // path.
        file = wc::fromUtf8((folder / "plan;Mode=Read.db").string());
        // The file must exist before open, which does not create a missing one; the temporary
        // stream closes it at the end of this statement.
        std::ofstream(folder / "plan;Mode=Read.db");
        ASSERT_EQ(conn.open(file.c_str()), 1);
        const wchar_t* setup[] = {
            L"CREATE TABLE pipes(id INTEGER PRIMARY KEY, name TEXT, d REAL, scheme BLOB)",
            L"CREATE TABLE empty(id INTEGER PRIMARY KEY, name TEXT)",
            L"INSERT INTO pipes(name, d) VALUES ('K1', 0.3), ('K2', 0.5)",
            L"INSERT INTO pipes(name, d) VALUES ('V1', 0.2), ('K3', 0.5)"};
        for (const wchar_t* sql : setup) {
            TqBsADORecordset r;
            // Statements that write need a lock that allows writing.
            ASSERT_EQ(r.open(sql, &conn, adOpenStatic, adLockOptimistic, adCmdText), 1)
                << wc::toUtf8(sql);
        }
    }
    // The connection is closed before its file is removed, and COM is released last.
    void TearDown() override {
        conn.close();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        CoUninitialize();
    }
    // A value that is not a string gives a marker that no test expects, so a null field shows up
    // as a plain mismatch. SysStringLen takes the length from the string itself, not from a
    // terminator.
    static std::wstring text(const _variant_t& v) {
        return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"<not text>";
    }
    // Returns the code of a raised _com_error, or S_OK when nothing was raised; exceptions of
    // other types pass through.
    static HRESULT errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const _com_error& e) {
            return e.Error();
        }
        return S_OK;
    }
    // Opens its own read-only recordset, so it does not see edits that are still pending in the
    // caller's. An empty filter counts the whole table, which is 4 right after setup.
    long countWhere(const wchar_t* filter) {
        TqBsADORecordset r;
        EXPECT_EQ(r.open(CString(L"pipes"), &conn, adOpenStatic, adLockReadOnly, adCmdTable), 1);
        r.applyFilter(filter);
        return r.recordCount();
    }

    std::filesystem::path folder;
    std::wstring file;
    TqBsADOConnection conn;
};

TEST_F(TqBsAdo, TheConnectionOpensAPathWithASemicolonAndReopensByANullName) {
    EXPECT_EQ(conn.isOpen(), 1);
    conn.close();
    EXPECT_EQ(conn.isOpen(), 0);
    conn.close();
    // A null name reopens the path kept from the earlier open; the second close before it changes
    // nothing.
    EXPECT_EQ(conn.open(nullptr), 1);
    EXPECT_EQ(conn.connection()->GetState(), adStateOpen);
}

TEST_F(TqBsAdo, AMissingOrForeignFileGivesZeroAndIsNotCreated) {
    TqBsADOConnection other;
    EXPECT_EQ(other.open(wc::fromUtf8((folder / "none.accdb").string()).c_str()), 0);
    EXPECT_EQ(other.isOpen(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.accdb"));
    std::ofstream(folder / "text.accdb")
        << "not a database at all, but long enough to look like a header";
    EXPECT_EQ(other.open(wc::fromUtf8((folder / "text.accdb").string()).c_str()), 0);
    TqBsADOConnection never;
    never.close();
    EXPECT_EQ(never.isOpen(), 0);
}

TEST_F(TqBsAdo, DestroyingAnOpenObjectClosesTheConnection) {
    // This second reference outlives the wrapper, so the state can still be read and shows that
    // the destructor closed the connection and did not merely let go of it.
    _ConnectionPtr shared;
    {
        TqBsADOConnection own;
        ASSERT_EQ(own.open(file.c_str()), 1);
        shared = own.connection();
        EXPECT_EQ(shared->GetState(), adStateOpen);
    }
    EXPECT_EQ(shared->GetState(), adStateClosed);
}

TEST_F(TqBsAdo, ACopySharesTheConnection) {
    TqBsADOConnection copy(conn);
    EXPECT_EQ(copy.isOpen(), 1);
    EXPECT_EQ(copy.connection().GetInterfacePtr(), conn.connection().GetInterfacePtr());
}

TEST_F(TqBsAdo, OpeningOverAClosedConnectionGivesZero) {
    TqBsADOConnection closed;
    TqBsADORecordset r;
    EXPECT_EQ(r.open(CString(L"pipes"), &closed, adOpenStatic, adLockOptimistic, adCmdTable), 0);
    EXPECT_EQ(r.isOpen(), 0);
    // A failed open leaves no recordset object behind.
    EXPECT_EQ(r.recordset().GetInterfacePtr(), nullptr);
    EXPECT_EQ(r.open(CString(L"pipes"), nullptr, adOpenStatic, adLockOptimistic, adCmdTable), 0);
}

TEST_F(TqBsAdo, OpeningOverAFileReusesTheSourceAndTheFile) {
    TqBsADORecordset r;
    ASSERT_EQ(
        r.open(L"pipes", file.c_str(), adUseClient, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    EXPECT_EQ(r.recordCount(), 4);
    r.close();
    // After close, null for both the source and the file reuses the ones given to the first open.
    ASSERT_EQ(r.open(nullptr, nullptr, adUseClient, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    EXPECT_EQ(r.recordCount(), 4);
    EXPECT_EQ(r.fieldCount(), 4);
    EXPECT_EQ(r.fieldName(1), CString(L"name"));
}

TEST_F(TqBsAdo, FieldsAreReadByNameAndPositionAndNullComesBackAsNull) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    // Field names match regardless of case.
    EXPECT_EQ(text(r.fieldValue(L"NAME")), L"K1");
    // Positions count from 0: id 0, name 1, d 2, scheme 3. The L suffix picks the overload that
    // takes a position.
    EXPECT_EQ(static_cast<double>(r.fieldValue(2L)), 0.3);
    _variant_t v;
    // The setup never fills scheme, so it reads as VT_NULL and raises nothing.
    r.getFieldValue(3, v);
    EXPECT_EQ(v.vt, VT_NULL);
    COleVariant o;
    r.getFieldValue(1, o);
    EXPECT_EQ(o.vt, VT_BSTR);
    EXPECT_EQ(errorOf([&] { r.fieldValue(L"nosuch"); }), adErrItemNotFound);
    EXPECT_EQ(errorOf([&] { r.fieldValue(9L); }), adErrItemNotFound);
}

TEST_F(TqBsAdo, MovesPositionsAndChangesReachTheFile) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    r.moveLast();
    // Record positions count from 1, unlike fields: the last of four rows is 4, and moving by -2
    // gives 2, the row K2.
    EXPECT_EQ(r.getAbsolutePosition(), 4);
    r.move(-2);
    EXPECT_EQ(r.getAbsolutePosition(), 2);
    r.setAbsolutePosition(99);  // swallowed
    EXPECT_EQ(r.getAbsolutePosition(), 2);
    // Changes K2 from 0.5 to 0.4; the filters at the end look for the new value.
    r.setFieldValue(L"d", _variant_t(0.4));
    r.update();
    r.addNew();
    // The new row is current after addNew, so these values go to it and not to K2.
    r.setFieldValue(1, COleVariant(L"N1"));
    r.setFieldValue(L"d", COleVariant(0.1));
    r.updateAll();
    EXPECT_EQ(r.recordCount(), 5);
    r.moveFirst();
    // The deleted K1 stays the current position until a move, so moveNext lands on K2 and does not
    // skip it.
    EXPECT_EQ(r.deleteRecord(adAffectCurrent), 1);
    r.moveNext();
    EXPECT_EQ(text(r.fieldValue(L"name")), L"K2");
    r.moveLast();
    // The first step past the last row only sets EOF; the next one has nowhere to go and raises.
    r.moveNext();
    EXPECT_EQ(r.isEOF(), 1);
    EXPECT_EQ(errorOf([&] { r.moveNext(); }), adErrNoCurrentRecord);
    // Each count comes from a recordset opened anew, so it shows what reached the table: N1 added,
    // K2 changed, K1 gone.
    EXPECT_EQ(countWhere(L"name = 'N1' AND d = 0.1"), 1);
    EXPECT_EQ(countWhere(L"name = 'K2' AND d = 0.4"), 1);
    EXPECT_EQ(countWhere(L"name = 'K1'"), 0);
}

TEST_F(TqBsAdo, BlobsGoInChunksAndAnEmptyFieldReadsAsZero) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    // A recognisable value, so the checks can show that a null BLOB returns 0 and leaves the
    // output variant alone.
    COleVariant untouched(7L);
    EXPECT_EQ(r.getFieldBLOB(L"scheme", untouched), 0);
    EXPECT_EQ(untouched.vt, VT_I4);
    EXPECT_EQ(untouched.lVal, 7);
    // Two calls before one update: the first chunk is 1, 2, 3 and the second 100, 101, 102. The
    // second is added to the first and does not replace it.
    for (BYTE start : {BYTE(1), BYTE(100)}) {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 3);
        for (LONG k = 0; k < 3; ++k) {
            BYTE b = static_cast<BYTE>(start + k);
            SafeArrayPutElement(sa, &k, &b);
        }
        VARIANT raw;
        VariantInit(&raw);
        raw.vt = VT_ARRAY | VT_UI1;
        // The array now belongs to raw. COleVariant makes its own copy, so VariantClear can free
        // this one while chunk stays valid.
        raw.parray = sa;
        COleVariant chunk(raw);
        VariantClear(&raw);
        r.setFieldBLOB(3, chunk);
    }
    r.update();
    r.moveNext();
    r.moveFirst();
    COleVariant out;
    ASSERT_EQ(r.getFieldBLOB(3, out), 1);
    ASSERT_EQ(out.vt, VT_ARRAY | VT_UI1);
    const BYTE expected[] = {1, 2, 3, 100, 101, 102};
    for (LONG k = 0; k < 6; ++k) {
        BYTE b = 0;
        SafeArrayGetElement(out.parray, &k, &b);
        EXPECT_EQ(b, expected[k]) << k;
    }
}

TEST_F(TqBsAdo, FilterAndSortTextsAreStoredAndReused) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    // K1 has the right name but only 0.3, and V1 fails the name pattern, which leaves K2 and K3.
    EXPECT_EQ(r.applyFilter(L"name LIKE 'K*' AND d >= 0.5"), 1);
    EXPECT_EQ(r.recordCount(), 2);
    // An empty text removes the filter, whereas a null one further down applies the stored text
    // again.
    EXPECT_EQ(r.applyFilter(L""), 1);
    EXPECT_EQ(r.recordCount(), 4);
    EXPECT_EQ(r.applyFilter(L"d < 0.4"), 1);
    // Clears the filter behind the wrapper's back, so the two rows counted next, K1 and V1, can
    // only come from the stored text d < 0.4.
    r.recordset()->PutFilter(_variant_t(L""));
    EXPECT_EQ(r.applyFilter(nullptr), 1);
    EXPECT_EQ(r.recordCount(), 2);
    // The filter is still on, so only K1 at 0.3 and V1 at 0.2 are sorted, largest first.
    EXPECT_EQ(r.applySort(L"d DESC, name"), 1);
    EXPECT_EQ(text(r.fieldValue(L"name")), L"K1");
    r.recordset()->PutSort(_bstr_t(L""));
    EXPECT_EQ(r.applySort(nullptr), 1);
    EXPECT_EQ(text(r.fieldValue(L"name")), L"K1");
    r.moveNext();
    EXPECT_EQ(text(r.fieldValue(L"name")), L"V1");
}

TEST_F(TqBsAdo, QuotesAndSemicolonsInCriteriaCannotChangeTheStatement) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    // Text after the criterion makes the whole filter fail; its valid first half is not applied
    // alone.
    EXPECT_EQ(r.applyFilter(L"name = 'x'; DELETE FROM pipes"), 0);
    // Doubled quotes stand for quotes inside the literal, so this compares name with the one text
    // x' OR 'a'='a. The filter is valid and matches no row.
    EXPECT_EQ(r.applyFilter(L"name = 'x'' OR ''a''=''a'"), 1);
    EXPECT_EQ(r.recordCount(), 0);
    EXPECT_EQ(r.applySort(L"name; DROP TABLE pipes"), 0);
    EXPECT_EQ(r.find(L"name = 'K1'; DROP TABLE pipes", 0, adSearchForward), 0);
    TqBsADORecordset sql;
    EXPECT_EQ(sql.open(CString(L"SELECT * FROM pipes; DROP TABLE pipes"), &conn, adOpenStatic,
                       adLockReadOnly, adCmdText),
              0);
    EXPECT_EQ(countWhere(L""), 4);
}

TEST_F(TqBsAdo, FindReportsAMissInBothDirections) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    EXPECT_EQ(r.find(L"d = 0.5", 0, adSearchForward), 1);
    EXPECT_EQ(text(r.fieldValue(L"name")), L"K2");
    // The search starts at K2, row 2, and goes towards row 1, while V1 is row 3. A backward miss
    // does not end at EOF.
    EXPECT_EQ(r.find(L"name = 'V1'", 0, adSearchBackward), 0);  // behind the start
    EXPECT_EQ(r.isEOF(), 0);
    r.moveLast();
    // From row 4 the same search passes V1 on its way back.
    EXPECT_EQ(r.find(L"name = 'V1'", 0, adSearchBackward), 1);
    EXPECT_EQ(r.find(L"name = 'Z9'", 0, adSearchForward), 0);
}

TEST_F(TqBsAdo, IndexAndSeekNeedACursorThatSupportsThem) {
    TqBsADORecordset client;
    ASSERT_EQ(
        client.open(CString(L"pipes"), &conn, adOpenKeyset, adLockOptimistic, adCmdTableDirect), 1);
    // Table-direct access is not enough: this recordset refuses the index, its index name stays
    // empty, and seek answers 0 without raising.
    EXPECT_EQ(client.setCurrentIndex(L"PrimaryKey"), 0);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(client.recordset()->GetIndex())), L"");
    EXPECT_EQ(client.seek(_variant_t(2L), adSeekFirstEQ), 0);

    TqBsADORecordset server;
    ASSERT_EQ(server.open(L"pipes", file.c_str(), adUseServer, adOpenKeyset, adLockOptimistic,
                          adCmdTableDirect),
              1);
    ASSERT_EQ(server.setCurrentIndex(L"PrimaryKey"), 1);
    // Keys were numbered from 1 in the order of insertion, so 3 is V1. A key that does not exist,
    // such as 42, gives 0 and leaves the recordset at EOF.
    EXPECT_EQ(server.seek(_variant_t(3L), adSeekFirstEQ), 1);
    EXPECT_EQ(text(server.fieldValue(L"name")), L"V1");
    EXPECT_EQ(server.seek(_variant_t(42L), adSeekFirstEQ), 0);
    EXPECT_EQ(server.isEOF(), 1);
    EXPECT_EQ(server.setCurrentIndex(L"nosuch"), 0);
}

TEST_F(TqBsAdo, DeletingOnAnEmptyRecordsetGivesZero) {
    TqBsADORecordset r;
    ASSERT_EQ(r.open(CString(L"empty"), &conn, adOpenKeyset, adLockOptimistic, adCmdTable), 1);
    EXPECT_EQ(r.recordCount(), 0);
    EXPECT_EQ(r.isEOF(), 1);
    // With no current row the delete answers 0 and raises nothing.
    EXPECT_EQ(r.deleteRecord(adAffectCurrent), 0);
}

TEST_F(TqBsAdo, ANeverOpenedRecordsetRaisesOrAnswersZero) {
    TqBsADORecordset r;
    r.close();
    r.setAbsolutePosition(1);
    EXPECT_EQ(r.isOpen(), 0);
    // These calls go straight to the missing recordset object, so the null smart pointer raises
    // E_POINTER. The calls after the loop report the same state as 0, and callers must handle both
    // ways.
    const std::function<void()> raising[] = {[&] { r.recordCount(); },    [&] { r.fieldCount(); },
                                             [&] { r.moveFirst(); },      [&] { r.isEOF(); },
                                             [&] { r.fieldValue(L"x"); }, [&] { r.addNew(); },
                                             [&] { r.update(); },         [&] { r.fields(); }};
    for (const auto& call : raising) EXPECT_EQ(errorOf(call), E_POINTER);
    EXPECT_EQ(r.deleteRecord(adAffectCurrent), 0);
    EXPECT_EQ(r.setCurrentIndex(L"PrimaryKey"), 0);
    EXPECT_EQ(r.seek(_variant_t(1L), adSeekFirstEQ), 0);
    EXPECT_EQ(r.find(L"id = 1", 0, adSearchForward), 0);
    EXPECT_EQ(r.applyFilter(L"id = 1"), 0);
    EXPECT_EQ(r.applySort(L"id"), 0);
}

}  // namespace
