#pragma once
// The superelevation norm tables of one folder, one XML file each named
// after its table: loads them, finds them by name (without regard to case),
// creates, renames, saves and deletes them, and keeps a copy of the whole
// list so that a series of edits can be taken back. The folder is set from
// outside and ends with a path separator.
//
// A table's name becomes a file name in that folder, so file operations
// take it only as one plain path component; names that could reach outside
// the folder are refused.
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqAgTableSuperElevation;

class TqAgTableSuperElevationManager {
public:
    TqAgTableSuperElevationManager();
    TqAgTableSuperElevationManager(const TqAgTableSuperElevationManager&) = delete;
    TqAgTableSuperElevationManager& operator=(const TqAgTableSuperElevationManager&) = delete;
    ~TqAgTableSuperElevationManager();

    const CString& path() const { return m_strPath; }
    // Loads nothing.
    void setPath(const CString& path) { m_strPath = path; }
    // The tables of the folder's ".xml" files that load; the list is
    // replaced, edits not saved are lost.
    void reload();

    int getTableCount() const { return m_tables.length(); }
    // Null outside the list.
    TqAgTableSuperElevation* getTable(int index) const;
    TqAgTableSuperElevation* getTable(const CString& name) const;
    int getTableIndex(const CString& name) const;
    int isNameExist(const CString& name) const;
    // Appends, in list order.
    void getTableNames(ZcArray<CString>& names) const;

    // The name, or "name (i)" with the first i that no table has.
    CString getNextName(const CString& name) const;
    // 1 for a name usable as a file name of the folder: not empty, not "."
    // or "..", no control character and none of < > : " / \ | ? *.
    static int isNameCorrect(const CString& name);

    // A new table of default rows in the list; nothing is written.
    TqAgTableSuperElevation* createTable(const CString& name);
    // The table's save to its file; 0 for a name unusable as a file name.
    int save(const TqAgTableSuperElevation* table) const;
    // 1 when renamed with its file; see the source for the cases of 0.
    int setTableName(TqAgTableSuperElevation* table, const CString& name);
    // Removes the table from the list, with its file when `deleteFile` is
    // non-zero; 0 for an index outside the list or a table not in it.
    int deleteTable(int index, int deleteFile);
    int deleteTable(TqAgTableSuperElevation* table, int deleteFile);

    // Copies of every table, replacing the previous copies.
    void backupMake();
    // The list replaced by copies of the backup (empty without one).
    void backupRestore();
    // Forgets every table; the folder and the backup stay.
    void removeAll();

private:
    CString filePath(const CString& name) const;

    CString m_strPath;
    ZcArray<TqAgTableSuperElevation*> m_tables;
    ZcArray<TqAgTableSuperElevation*> m_backup;
};
