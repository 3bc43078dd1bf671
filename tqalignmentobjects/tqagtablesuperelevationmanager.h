#pragma once
// The keeper of the superelevation norm tables: the folder their files are
// read from and the tables known by name. It starts empty (no folder, no
// tables) and lives as long as the module's application object.
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqAgTableSuperElevationManager {
public:
    TqAgTableSuperElevationManager();
    TqAgTableSuperElevationManager(const TqAgTableSuperElevationManager&) = delete;
    TqAgTableSuperElevationManager& operator=(const TqAgTableSuperElevationManager&) = delete;
    ~TqAgTableSuperElevationManager();

    const CString& folder() const { return m_strFolder; }
    int tableCount() const { return m_tableNames.length(); }
    // Forgets every table; the folder stays.
    void removeAll();

private:
    CString m_strFolder;
    ZcArray<CString> m_tableNames;
    ZcArray<CString> m_tableFiles;
};
