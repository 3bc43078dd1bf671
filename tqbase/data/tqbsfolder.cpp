/*
 * Keeps a tree of named folders in memory and moves it to and from an archive. A folder deletes
 * its sub-folders with itself, so deleting the root frees the whole tree. Items live in two
 * parallel arrays, numbers and names, where one index means one item, so adding, removing and
 * sorting must touch both. Lookups by name ignore case and take the first match. Serialize writes
 * the tree recursively and load reads it back field by field in the same order, so the two must
 * change together.
 */
#include "tqbase/tqbsfolder.h"

#include <utility>

#include "afx/carchiveexception.h"
#include "afx/cexception.h"

IMPLEMENT_SERIAL(TqBsFolder, CObject, 1)

int TqBsFolder::kObjectVersion = 1;

TqBsFolder::TqBsFolder() : m_pParent(nullptr) {}

TqBsFolder::TqBsFolder(const CString& name) : m_pParent(nullptr), m_strName(name) {}

TqBsFolder::~TqBsFolder() {
    folderRemoveAll();
    m_arrItemNumbers.RemoveAll();
    m_arrItemNames.RemoveAll();
}

// Valid indexes run from 0 to the count less one; anything else, and so any index into an empty
// folder, raises the invalid-argument exception.
void TqBsFolder::checkFolderIndex(int index) const {
    if (index < 0 || index >= folderCount()) AfxThrowInvalidArgException();
}

void TqBsFolder::checkItemIndex(int index) const {
    if (index < 0 || index >= itemCount()) AfxThrowInvalidArgException();
}

TqBsFolder* TqBsFolder::folderAdd(const CString& name) {
    auto* folder = new TqBsFolder(name);
    folderAdd(folder);
    return folder;
}

// Takes ownership: the folder must come from new and must not sit in another tree, or it would be
// deleted twice.
void TqBsFolder::folderAdd(TqBsFolder* folder) {
    folder->setParent(this);
    m_arrFolders.Add(folder);
}

// With deleteFolder zero the folder is only taken out of the array, and the caller becomes
// responsible for deleting it.
void TqBsFolder::folderRemoveAt(int index, int deleteFolder) {
    checkFolderIndex(index);
    if (deleteFolder) delete static_cast<TqBsFolder*>(m_arrFolders[index]);
    m_arrFolders.RemoveAt(index);
}

int TqBsFolder::folderRemoveByName(const CString& name, int deleteFolder) {
    for (int k = 0; k < folderCount(); ++k) {
        if (folder(k)->m_strName.CompareNoCase(name) == 0) {
            folderRemoveAt(k, deleteFolder);
            return 1;
        }
    }
    return 0;
}

// CObArray holds bare pointers and deletes nothing itself, so the objects go first and the array
// is emptied afterwards. Each delete runs the sub-folder's destructor, which clears its own level
// the same way.
void TqBsFolder::folderRemoveAll() {
    for (INT_PTR k = 0; k < m_arrFolders.GetSize(); ++k)
        delete static_cast<TqBsFolder*>(m_arrFolders[k]);
    m_arrFolders.RemoveAll();
}

TqBsFolder* TqBsFolder::folder(int index) {
    checkFolderIndex(index);
    return static_cast<TqBsFolder*>(m_arrFolders[index]);
}

TqBsFolder* TqBsFolder::folder(const CString& name) {
    for (int k = 0; k < folderCount(); ++k)
        if (folder(k)->m_strName.CompareNoCase(name) == 0) return folder(k);
    return nullptr;
}

TqBsFolder* TqBsFolder::folder(const CStringArray& path) {
    return lookUp(path, 0);
}

// The path begins with this folder's name; elements before it are skipped.
TqBsFolder* TqBsFolder::lookUp(const CStringArray& path, INT_PTR first) {
    const INT_PTR size = path.GetSize();
    for (INT_PTR k = first; k < size; ++k) {
        if (m_strName.CompareNoCase(path[k]) != 0) continue;
        if (k == size - 1) return this;
        // When the next element names no sub-folder the loop goes on, since this folder's name may
        // occur again later in the path.
        if (TqBsFolder* sub = folder(path[k + 1])) return sub->lookUp(path, k + 1);
    }
    return nullptr;
}

void TqBsFolder::setFolder(int index, TqBsFolder* folder) {
    checkFolderIndex(index);
    m_arrFolders[index] = folder;
}

int TqBsFolder::itemAdd(int number, const CString& name) {
    // Numbers are kept unsigned and cast back on reading, so a negative number survives: -1 is
    // stored as 4294967295 and itemNumber returns -1.
    m_arrItemNumbers.Add(static_cast<UINT>(number));
    return static_cast<int>(m_arrItemNames.Add(name));
}

void TqBsFolder::itemRemoveAt(int index) {
    checkItemIndex(index);
    m_arrItemNumbers.RemoveAt(index);
    m_arrItemNames.RemoveAt(index);
}

int TqBsFolder::itemRemoveByNumber(int number) {
    const int index = itemIndexByNumber(number);
    if (index < 0) return 0;
    itemRemoveAt(index);
    return 1;
}

int TqBsFolder::itemRemoveByName(const CString& name) {
    for (int k = 0; k < itemCount(); ++k) {
        if (m_arrItemNames[k].CompareNoCase(name) == 0) {
            itemRemoveAt(k);
            return 1;
        }
    }
    return 0;
}

void TqBsFolder::itemRemoveAll() {
    m_arrItemNumbers.RemoveAll();
    m_arrItemNames.RemoveAll();
}

int TqBsFolder::itemNumber(int index) {
    checkItemIndex(index);
    return static_cast<int>(m_arrItemNumbers[index]);
}

void TqBsFolder::setItemNumber(int index, int number) {
    checkItemIndex(index);
    m_arrItemNumbers[index] = static_cast<UINT>(number);
}

CString TqBsFolder::itemName(int index) {
    checkItemIndex(index);
    return m_arrItemNames[index];
}

void TqBsFolder::setItemName(int index, const CString& name) {
    checkItemIndex(index);
    m_arrItemNames[index] = name;
}

int TqBsFolder::itemIndexByNumber(int number) {
    // The argument gets the same cast as the stored numbers, so negative ones are found too. With
    // duplicates the lowest index is returned.
    for (int k = 0; k < itemCount(); ++k)
        if (m_arrItemNumbers[k] == static_cast<UINT>(number)) return k;
    return -1;
}

// An exchange sort by the ordinal comparison: capitals before small letters.
void TqBsFolder::itemSort() {
    const int n = itemCount();
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (m_arrItemNames[i].Compare(m_arrItemNames[j]) > 0) {
                // Name and number are swapped together, or items would take each other's numbers.
                // The names b, B, a come out as B, a, b.
                std::swap(m_arrItemNames[i], m_arrItemNames[j]);
                std::swap(m_arrItemNumbers[i], m_arrItemNumbers[j]);
            }
        }
    }
}

void TqBsFolder::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        load(ar, 0);
        return;
    }
    ar << kObjectVersion;
    ar.WriteCString(m_strName);
    ar << folderCount();
    // Sub-folders are written in place, without class information, which is why load creates each
    // one itself.
    for (int k = 0; k < folderCount(); ++k) folder(k)->Serialize(ar);
    m_arrItemNames.Serialize(ar);
    // The names array already writes its own length; this second count lets load check that both
    // arrays agree.
    ar << itemCount();
    for (int k = 0; k < itemCount(); ++k) ar << static_cast<unsigned>(m_arrItemNumbers[k]);
}

// Counts come from the file: folders and numbers are read one at a time, so
// nothing is allocated ahead of the bytes that are really there, and the
// nesting depth is bounded.
void TqBsFolder::load(CArchive& ar, int depth) {
    // The root is depth 0, so a folder at depth 256 is still read and one at 257 raises the
    // exception before it reads anything.
    if (depth > kMaxArchiveDepth)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    int version = 0;
    ar >> version;
    if (version != kObjectVersion) return;
    m_strName = ar.ReadCString();
    int count = 0;
    ar >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // Loading replaces the present sub-folders instead of adding to them.
    folderRemoveAll();
    for (int k = 0; k < count; ++k) {
        auto* sub = new TqBsFolder();
        // A folder joins the tree before it reads, so that a failed read
        // leaves what was read in place and nothing leaks.
        folderAdd(sub);
        sub->load(ar, depth + 1);
    }
    CStringArray names;
    names.Serialize(ar);
    int numberCount = 0;
    ar >> numberCount;
    // The two item arrays stay equal in length.
    if (numberCount < 0 || numberCount != names.GetSize())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    CUIntArray numbers;
    for (int k = 0; k < numberCount; ++k) {
        unsigned number = 0;
        ar >> number;
        numbers.Add(number);
    }
    // The items are replaced only after both arrays have been read in full, so an exception while
    // reading them leaves the old items paired.
    m_arrItemNames.Copy(names);
    m_arrItemNumbers.Copy(numbers);
}
