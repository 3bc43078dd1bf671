// ADO over SQLite (com/ado.h): the connection and recordset objects made by
// their names, and the database engine's compaction. The objects are built
// of the sources beside: adoconnection.cpp, adorecordset*.cpp and
// adofields.cpp over adodatabase.cpp and adostore.cpp.
#include "com/ado.h"

#include <sqlite3.h>

#include <string>

#include "com/comruntime.h"
#include "internal/adoconnection.h"
#include "internal/adoobject.h"
#include "internal/adorecordset.h"
#include "wincore/winpath.h"

namespace tqcom::ado::detail {

std::wstring fromBstr(const _bstr_t& b) {
    const wchar_t* p = static_cast<const wchar_t*>(b);
    return p ? std::wstring(p, b.length()) : std::wstring();
}

namespace {

struct Registration {
    Registration() {
        tqcom::registerClass(L"ADODB.Connection", CLSID_Connection,
                             [] { return static_cast<IUnknown*>(new ConnectionObject()); });
        tqcom::registerClass(L"ADODB.Recordset", CLSID_Recordset,
                             [] { return static_cast<IUnknown*>(new RecordsetObject()); });
    }
} const registration;

}  // namespace

}  // namespace tqcom::ado::detail

HRESULT tqcomCompactDatabase(const std::wstring& sourcePath, const std::wstring& targetPath) {
    const std::string source = wc::resolvePath(sourcePath).string();
    const std::string target = wc::resolvePath(targetPath).string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return adErrProviderFailed;
    }
    // The target is bound as a value, never spliced into the statement.
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    sqlite3_close_v2(db);
    return rc == SQLITE_DONE ? S_OK : adErrProviderFailed;
}
