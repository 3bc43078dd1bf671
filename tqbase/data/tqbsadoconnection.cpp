#include "tqbase/tqbsadoconnection.h"

const wchar_t* const TqBsADOConnection::kProvider = L"Provider=Microsoft.ACE.OLEDB.12.0;";

TqBsADOConnection::TqBsADOConnection() : m_bOpen(0) {}

TqBsADOConnection::~TqBsADOConnection() {
    close();
}

int TqBsADOConnection::open(const wchar_t* fileName, CursorLocationEnum cursorLocation,
                            ConnectModeEnum connectMode) {
    try {
        // The object held before is released, not closed; it no longer
        // stands for this object's connection, so the flag goes with it.
        m_bOpen = 0;
        m_pConnection.CreateInstance(CLSID_Connection);
        if (fileName) m_strFileName = fileName;
        // The path is handed over as a value: inside the connection string a
        // ";" in it would start a new property and change the connection.
        CString connectionString = kProvider;
        connectionString += L"user id=;password=;";
        m_pConnection->PutDataSource(_bstr_t(m_strFileName.GetString()));
        m_pConnection->PutMode(connectMode);
        m_pConnection->PutCursorLocation(cursorLocation);
        m_pConnection->Open(_bstr_t(connectionString.GetString()), _bstr_t(L""), _bstr_t(L""), -1);
        PropertiesPtr properties = m_pConnection->GetProperties();
        properties->GetItem(_variant_t(L"Jet OLEDB:Lock Delay"))->PutValue(_variant_t(10, VT_INT));
        properties->GetItem(_variant_t(L"Jet OLEDB:Lock Retry"))->PutValue(_variant_t(1, VT_INT));
        m_bOpen = 1;
        return 1;
    } catch (...) {
        return 0;
    }
}

void TqBsADOConnection::close() {
    if (!m_bOpen) return;
    try {
        m_pConnection->Close();
        m_pConnection = nullptr;
        m_bOpen = 0;
    } catch (...) {
    }
}
