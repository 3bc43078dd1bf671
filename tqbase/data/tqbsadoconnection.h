#pragma once
// One ADO connection to a database file, for the command modules outside the
// system; recordsets open over it (tqbase/tqbsadorecordset.h).
#include "com/ado.h"
#include "wincore/cstring.h"

class TqBsADOConnection {
public:
    TqBsADOConnection();
    // Copies share the ADO object; each copy closes it when its own flag is set.
    TqBsADOConnection(const TqBsADOConnection& that) = default;
    TqBsADOConnection& operator=(const TqBsADOConnection& that) = default;
    virtual ~TqBsADOConnection();

    // 1 when the file was opened, 0 on any failure (nothing is shown or
    // written). A null name opens the file named last.
    int open(const wchar_t* fileName, CursorLocationEnum cursorLocation = adUseClient,
             ConnectModeEnum connectMode = adModeUnknown);
    void close();
    int isOpen() const { return m_bOpen; }
    _ConnectionPtr& connection() { return m_pConnection; }

    // The provider text of the connection string. The file itself is given
    // to the connection as a value, never inside this text.
    static const wchar_t* const kProvider;

private:
    CString m_strFileName;
    int m_bOpen;
    _ConnectionPtr m_pConnection;
};
