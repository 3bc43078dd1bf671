#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"

#include <climits>

#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "wincore/files.h"

namespace {

void superElevationDeleteTables(ZcArray<TqAgTableSuperElevation*>& tables) {
    for (int i = 0; i < tables.length(); ++i) delete tables[i];
    tables.setLogicalLength(0);
}

// The file name without its last extension.
CString superElevationFileStem(const CString& fileName) {
    const int dot = fileName.ReverseFind(L'.');
    return dot > 0 ? fileName.Left(dot) : fileName;
}

}  // namespace

TqAgTableSuperElevationManager::TqAgTableSuperElevationManager() {
    m_tables.setGrowLength(8);
    m_backup.setGrowLength(8);
}

TqAgTableSuperElevationManager::~TqAgTableSuperElevationManager() {
    superElevationDeleteTables(m_tables);
    superElevationDeleteTables(m_backup);
}

void TqAgTableSuperElevationManager::removeAll() {
    superElevationDeleteTables(m_tables);
}

CString TqAgTableSuperElevationManager::filePath(const CString& name) const {
    return m_strPath + name + L".xml";
}

void TqAgTableSuperElevationManager::reload() {
    removeAll();
    WIN32_FIND_DATAW found;
    const CString pattern = m_strPath + L"*.xml";
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const CString fileName(found.cFileName);
        auto* table = new TqAgTableSuperElevation(fileName);
        m_tables.append(table);
        if (!table->load(m_strPath + fileName)) {
            delete table;
            m_tables.removeLast();
            continue;
        }
        // The stored name becomes a file name at the next save, rename or
        // delete; one that is not a plain file name gives way to the file's.
        if (!isNameCorrect(table->name())) table->setName(superElevationFileStem(fileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

TqAgTableSuperElevation* TqAgTableSuperElevationManager::getTable(int index) const {
    if (index < 0 || index >= m_tables.length()) return nullptr;
    return m_tables[index];
}

TqAgTableSuperElevation* TqAgTableSuperElevationManager::getTable(const CString& name) const {
    return getTable(getTableIndex(name));
}

int TqAgTableSuperElevationManager::getTableIndex(const CString& name) const {
    for (int i = 0; i < m_tables.length(); ++i)
        if (m_tables[i]->name().CompareNoCase(name) == 0) return i;
    return -1;
}

int TqAgTableSuperElevationManager::isNameExist(const CString& name) const {
    return getTableIndex(name) >= 0 ? 1 : 0;
}

void TqAgTableSuperElevationManager::getTableNames(ZcArray<CString>& names) const {
    for (int i = 0; i < m_tables.length(); ++i) names.append(m_tables[i]->name());
}

CString TqAgTableSuperElevationManager::getNextName(const CString& name) const {
    CString candidate = name;
    for (int i = 1; isNameExist(candidate) && i < INT_MAX; ++i)
        candidate.Format(L"%s (%d)", name.GetString(), i);
    return candidate;
}

int TqAgTableSuperElevationManager::isNameCorrect(const CString& name) {
    if (name.IsEmpty() || name == CString(L".") || name == CString(L"..")) return 0;
    if (name.FindOneOf(L"<>:\"/\\|?*") >= 0) return 0;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 0x20 || name[i] == 0x7f) return 0;
    return 1;
}

TqAgTableSuperElevation* TqAgTableSuperElevationManager::createTable(const CString& name) {
    auto* table = new TqAgTableSuperElevation(name);
    m_tables.append(table);
    return table;
}

int TqAgTableSuperElevationManager::save(const TqAgTableSuperElevation* table) const {
    if (!table || !isNameCorrect(table->name())) return 0;
    return table->save(filePath(table->name()));
}

// 1 and nothing changed for the own name in any case; 0 and nothing changed
// for a taken or unusable name; otherwise the table takes the name and the
// answer is that of moving its file (0 also when there was no file, or when
// the old name was not usable as a file name, whose file is not touched).
int TqAgTableSuperElevationManager::setTableName(TqAgTableSuperElevation* table,
                                                 const CString& name) {
    if (!table) return 0;
    if (table->name().CompareNoCase(name) == 0) return 1;
    if (isNameExist(name) || !isNameCorrect(name)) return 0;
    const bool oldUsable = isNameCorrect(table->name()) != 0;
    const CString from = filePath(table->name());
    const CString to = filePath(name);
    table->setName(name);
    if (!oldUsable) return 0;
    return MoveFileW(from, to) ? 1 : 0;
}

int TqAgTableSuperElevationManager::deleteTable(int index, int deleteFile) {
    if (index < 0 || index >= m_tables.length()) return 0;
    TqAgTableSuperElevation* table = m_tables[index];
    // Whether the file went is not looked at: the table goes all the same.
    if (deleteFile && isNameCorrect(table->name())) DeleteFileW(filePath(table->name()));
    delete table;
    m_tables.removeAt(index);
    return 1;
}

int TqAgTableSuperElevationManager::deleteTable(TqAgTableSuperElevation* table, int deleteFile) {
    for (int i = 0; i < m_tables.length(); ++i)
        if (m_tables[i] == table) return deleteTable(i, deleteFile);
    return 0;
}

void TqAgTableSuperElevationManager::backupMake() {
    superElevationDeleteTables(m_backup);
    for (int i = 0; i < m_tables.length(); ++i)
        m_backup.append(new TqAgTableSuperElevation(*m_tables[i]));
}

void TqAgTableSuperElevationManager::backupRestore() {
    superElevationDeleteTables(m_tables);
    for (int i = 0; i < m_backup.length(); ++i)
        m_tables.append(new TqAgTableSuperElevation(*m_backup[i]));
}
