/*
 * Keeps the settings of a connection together with the one Database that recordsets use through
 * it. Whether that pointer is set is the whole of the open or closed state.
 */
#pragma once
// The connection object of the ADO stand-in (adoconnection.cpp), which
// recordsets open over.
#include <memory>
#include <string>

#include "adodatabase.h"
#include "adoobject.h"

// Not exported: the library's sources call these directly, not through its
// symbol table.
#pragma GCC visibility push(hidden)
namespace tqcom::ado::detail {

class ConnectionObject : public AdoObject<_Connection> {
public:
    ConnectionObject() : AdoObject<_Connection>(IID__Connection) {}

    // Derived from m_db, with no separate flag to keep in step.
    long GetState() override { return m_db ? adStateOpen : adStateClosed; }
    ConnectModeEnum GetMode() override { return m_mode; }
    void PutMode(ConnectModeEnum mode) override;
    CursorLocationEnum GetCursorLocation() override { return m_location; }
    void PutCursorLocation(CursorLocationEnum location) override;
    _bstr_t GetDataSource() override { return _bstr_t(m_dataSource.c_str()); }
    void PutDataSource(const _bstr_t& path) override;
    _bstr_t GetConnectionString() override { return _bstr_t(m_connectionString.c_str()); }
    HRESULT Open(const _bstr_t& connectionString, const _bstr_t&, const _bstr_t&, long) override;
    HRESULT Close() override;
    PropertiesPtr GetProperties() override;

    // Hands out a share of ownership: SQLite is closed by the Database destructor, so a recordset
    // holding this pointer keeps the database open after the connection object lets go.
    std::shared_ptr<Database> database() const { return m_db; }
    CursorLocationEnum location() const { return m_location; }
    // The index must be 0 or 1, the two slots of m_lock; it is not checked here.
    long lockProperty(int which) const { return m_lock[which]; }
    void setLockProperty(int which, long value);

private:
    void applyBusyTimeout();

    // Null while the connection is closed.
    std::shared_ptr<Database> m_db;
    ConnectModeEnum m_mode = adModeUnknown;
    CursorLocationEnum m_location = adUseServer;
    std::wstring m_dataSource;
    std::wstring m_connectionString;
    long m_lock[2] = {0, 0};
};

}  // namespace tqcom::ado::detail
#pragma GCC visibility pop
