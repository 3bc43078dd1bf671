#pragma once
// The host's services to the database layer: the working database and file
// lookup.
#include <string>
#include <vector>

#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;

class ZcDbHostApplicationServices : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbHostApplicationServices);

    ZcDbDatabase* workingDatabase() const { return m_working; }
    void setWorkingDatabase(ZcDbDatabase* db) { m_working = db; }
    // Finds a support file by name in the support folders; `found` receives
    // the full path. A name with a folder part is taken as it is.
    Zcad::ErrorStatus findFile(std::wstring& found, const ZCHAR* fileName,
                               ZcDbDatabase* db = nullptr) const;
    void setSupportFolders(std::vector<std::wstring> folders) { m_folders = std::move(folders); }
    const std::vector<std::wstring>& supportFolders() const { return m_folders; }
    // The host's product key under HKEY_LOCAL_MACHINE, where the installer
    // keeps the product's name ("ProductName") among other values.
    const ZCHAR* getMachineRegistryProductRootKey() const {
        return L"Software\\Braskel\\Dozuv\\R23";
    }
    // The root folder of the current user's files, ending with a separator
    // ($HOME/.dozuv/ unless set). Its "Support" folder is searched after the
    // support folders, so files the user writes there are found by name.
    Zcad::ErrorStatus getRoamableRootFolder(const ZCHAR*& folder);
    void setRoamableRootFolder(std::wstring folder);

private:
    ZcDbDatabase* m_working = nullptr;
    std::vector<std::wstring> m_folders;
    std::wstring m_root;
};

ZcDbHostApplicationServices* zcdbHostApplicationServices();
// The working database.
ZcDbDatabase* zcdbCurDwg();
