#pragma once
// A named folder of sub-folders and numbered, named items; a tree of them is
// found again by the path of names from the root down. Its archive record is
// the one format of folder trees in the system.
#include "afx/carchive.h"
#include "afx/cobarray.h"
#include "afx/cobject.h"
#include "afx/cstringarray.h"
#include "afx/cuintarray.h"
#include "wincore/cstring.h"

class TqBsFolder : public CObject {
    DECLARE_SERIAL(TqBsFolder)
public:
    static int kObjectVersion;
    // Nesting deeper than this in an archive is taken for a damaged record.
    static constexpr int kMaxArchiveDepth = 256;

    TqBsFolder();
    explicit TqBsFolder(const CString& name);
    ~TqBsFolder() override;
    TqBsFolder(const TqBsFolder&) = delete;
    TqBsFolder& operator=(const TqBsFolder&) = delete;

    TqBsFolder* parent() const { return m_pParent; }
    void setParent(TqBsFolder* parent) { m_pParent = parent; }
    CString name() const { return m_strName; }
    void setName(const CString& name) { m_strName = name; }

    int folderCount() const { return static_cast<int>(m_arrFolders.GetSize()); }
    TqBsFolder* folderAdd(const CString& name);
    void folderAdd(TqBsFolder* folder);
    void folderRemoveAt(int index, int deleteFolder);
    int folderRemoveByName(const CString& name, int deleteFolder);
    void folderRemoveAll();
    TqBsFolder* folder(int index);
    TqBsFolder* folder(const CString& name);
    TqBsFolder* folder(const CStringArray& path);
    void setFolder(int index, TqBsFolder* folder);

    int itemCount() const { return static_cast<int>(m_arrItemNumbers.GetSize()); }
    int itemAdd(int number, const CString& name);
    void itemRemoveAt(int index);
    int itemRemoveByNumber(int number);
    int itemRemoveByName(const CString& name);
    void itemRemoveAll();
    int itemNumber(int index);
    void setItemNumber(int index, int number);
    CString itemName(int index);
    void setItemName(int index, const CString& name);
    int itemIndexByNumber(int number);
    void itemSort();

    void Serialize(CArchive& ar) override;

private:
    void load(CArchive& ar, int depth);
    void checkFolderIndex(int index) const;
    void checkItemIndex(int index) const;
    TqBsFolder* lookUp(const CStringArray& path, INT_PTR first);

    TqBsFolder* m_pParent;
    CString m_strName;
    CObArray m_arrFolders;
    CUIntArray m_arrItemNumbers;
    CStringArray m_arrItemNames;
};
