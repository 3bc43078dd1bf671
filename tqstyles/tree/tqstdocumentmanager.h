#pragma once
// The document manager's keys of the document (report table) tree: under
// "Documents" a root per module, a group root per kind of object, its tables
// node and one node per kind of report table.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;

// The manager of that tree: it builds and upgrades the four module branches
// of every drawing, finds the node of a report table kind, lists and redraws
// the report tables and keeps their names unique within a node. A node it
// must pass through that cannot be opened answers the null id (or false)
// and is reported, never ends the session.
class TqStDocumentManager {
public:
    static TqStDocumentManager& instance();

    static constexpr int kCurrentStyleVersionGeneral = 5;
    static constexpr int kCurrentStyleVersionCivil = 1;
    static constexpr int kCurrentStyleVersionAlignment = 1;
    static constexpr int kCurrentStyleVersionNetwork = 1;

    int createDatabase(ZcDbDatabase* db);
    int createModuleGeneral(ZcDbDatabase* db);
    int createModuleCivil(ZcDbDatabase* db);
    int createModuleAlignment(ZcDbDatabase* db);
    int createModuleNetwork(ZcDbDatabase* db);
    int fixDatabaseGeneral(ZcDbDatabase* db, const ZcDbObjectId& moduleRoot);
    int fixDatabaseCivil(ZcDbDatabase* db, const ZcDbObjectId& moduleRoot);
    int fixDatabaseAlignment(ZcDbDatabase* db, const ZcDbObjectId& moduleRoot);
    int fixDatabaseNetwork(ZcDbDatabase* db, const ZcDbObjectId& moduleRoot);

    ZcDbObjectId rootModuleGeneral(ZcDbDatabase* db);
    ZcDbObjectId rootModuleCivil(ZcDbDatabase* db);
    ZcDbObjectId rootModuleAlignment(ZcDbDatabase* db);
    ZcDbObjectId rootModuleNetwork(ZcDbDatabase* db);
    ZcDbObjectId rootCommon(ZcDbDatabase* db);
    ZcDbObjectId rootCurveEntity(ZcDbDatabase* db);
    ZcDbObjectId rootQuantityTakeoff(ZcDbDatabase* db);
    ZcDbObjectId rootCivilCommon(ZcDbDatabase* db);
    ZcDbObjectId rootAlignment(ZcDbDatabase* db);
    ZcDbObjectId rootProfile(ZcDbDatabase* db);
    ZcDbObjectId rootNetwork(ZcDbDatabase* db);
    ZcDbObjectId root(int type, ZcDbDatabase* db);
    int documentType(const ZcDbObjectId& id) const;

    bool getDocumentArray(int type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    bool getDocumentArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    void updateDocuments(int type, ZcDbDatabase* db);
    bool getDocumentArrayBySSGet(int type, ZcArray<ZcDbObjectId>& ids);
    int isNameExist(int type, const CString& name, ZcDbDatabase* db);
    CString nextName(int type, const CString& name, ZcDbDatabase* db);
    void renameTableData(int type, const CString& oldName, const CString& newName,
                         ZcDbDatabase* db);

    static const CString kNodeKey_Module_General_Root;
    static const CString kNodeKey_Common_Root;
    static const CString kNodeKey_Common_Tables;
    static const CString kNodeKey_Common_Table_EntityPoint;
    static const CString kNodeKey_Common_Table_EntityLine;
    static const CString kNodeKey_Common_Table_EntityArea;
    static const CString kNodeKey_Common_Table_EntitySummary;
    static const CString kNodeKey_Common_Table_LayerSummary;
    static const CString kNodeKey_Common_Table_Complex;
    static const CString kNodeKey_CurveEntity_Root;
    static const CString kNodeKey_CurveEntity_Tables;
    static const CString kNodeKey_CurveEntity_Table_Segment;
    static const CString kNodeKey_CurveEntity_Table_PointOn;
    static const CString kNodeKey_CurveEntity_Table_Intersection;
    static const CString kNodeKey_QuantityTakeoff_Root;
    static const CString kNodeKey_QuantityTakeoff_Tables;
    static const CString kNodeKey_QuantityTakeoff_Table_Summary;
    static const CString kNodeKey_QuantityTakeoff_Table_Detailed;
    static const CString kNodeKey_Module_Civil_Root;
    static const CString kNodeKey_Civil_Common_Root;
    static const CString kNodeKey_Civil_Common_Tables;
    static const CString kNodeKey_Civil_Common_Table_Pavement;
    static const CString kNodeKey_Civil_Common_Table_Architectural;
    static const CString kNodeKey_Civil_Common_Table_Landscape;
    static const CString kNodeKey_Module_Alignment_Root;
    static const CString kNodeKey_Alignment_Root;
    static const CString kNodeKey_Alignment_Tables;
    static const CString kNodeKey_Alignment_Table_Entity;
    static const CString kNodeKey_Alignment_Table_PI;
    static const CString kNodeKey_Alignment_Table_Segment;
    static const CString kNodeKey_Alignment_Table_AlongPoint;
    static const CString kNodeKey_Profile_Root;
    static const CString kNodeKey_Profile_Tables;
    static const CString kNodeKey_Profile_Table_Elevation;
    static const CString kNodeKey_Profile_Table_Entity;
    static const CString kNodeKey_Profile_Table_StationData;
    static const CString kNodeKey_Module_Network_Root;
    static const CString kNodeKey_Network_Root;
    static const CString kNodeKey_Network_Tables;
    static const CString kNodeKey_Network_Table_Entity;
    static const CString kNodeKey_Network_Table_Well;

private:
    TqStDocumentManager();
    ~TqStDocumentManager();
    TqStDocumentManager(const TqStDocumentManager&) = delete;
    TqStDocumentManager& operator=(const TqStDocumentManager&) = delete;

    ZcDbObjectId documentsRoot(ZcDbDatabase* db);
    ZcDbObjectId moduleRoot(ZcDbDatabase* db, const CString& key);
    ZcDbObjectId childOf(const ZcDbObjectId& parent, const CString& key);
    int createModule(ZcDbDatabase* db, int moduleCode, int version);
};

// The document manager, for the other modules (an unmangled export).
extern "C" TqStDocumentManager* tqstDocumentManager();
