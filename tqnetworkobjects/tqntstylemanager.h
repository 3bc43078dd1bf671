#pragma once
// The networks module's part of the per-drawing style tree: the keys of its
// nodes and the names of its additional label styles. So far the manager
// builds no tree and its lookups answer the null id; the network styles,
// label styles and table styles come with the tree.
#include "tqnetworkobjects/tqntglobals.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqNtStyleManager {
public:
    static constexpr const wchar_t* kNodeKey_Module_Root = L"Network_Root";
    static constexpr const wchar_t* kNodeKey_Network_Root = L"Network";
    static constexpr const wchar_t* kNodeKey_Network_Object_Styles = L"Network_Object_Styles";
    static constexpr const wchar_t* kNodeKey_Network_Label_Styles = L"Network_Label_Styles";
    static constexpr const wchar_t* kNodeKey_Network_Label_Station = L"Network_Label_Station";
    static constexpr const wchar_t* kNodeKey_Network_Label_Vertex = L"Network_Label_Vertex";
    static constexpr const wchar_t* kNodeKey_Network_Label_Segment = L"Network_Label_Segment";
    static constexpr const wchar_t* kNodeKey_Network_Label_Point_On = L"Network_Label_Point_On";
    static constexpr const wchar_t* kNodeKey_Network_Label_Case = L"Network_Label_Case";
    static constexpr const wchar_t* kNodeKey_Network_Label_Intersection =
        L"Network_Label_Intersection";
    static constexpr const wchar_t* kNodeKey_Network_Table_Styles = L"Network_Table_Styles";
    static constexpr const wchar_t* kNodeKey_Network_Table_Entity = L"Network_Table_Entity";
    static constexpr const wchar_t* kNodeKey_Network_Table_Well = L"Network_Table_Well";
    static constexpr const wchar_t* kNodeKey_Profile_Root = L"Profile";
    static constexpr const wchar_t* kNodeKey_View_Root = L"View";
    static constexpr const wchar_t* kNodeKey_Trench_Root = L"Trench";
    static constexpr const wchar_t* kNodeKey_Trench_Table_Styles = L"Trench_Table_Styles";
    static constexpr const wchar_t* kNodeKey_Trench_Table_Segment = L"Trench_Table_Segment";
    static constexpr const wchar_t* kNodeKey_Trench_Table_Ditch = L"Trench_Table_Ditch";
    static constexpr const wchar_t* kNodeKey_Trench_Table_Summary = L"Trench_Table_Summary";
    static constexpr const wchar_t* kNodeKey_Network_Settings = L"Network_Settings";

    // The additional label styles of the point-on-network collection.
    static constexpr const wchar_t* s_strNameNetworkType = L"Тип сети";
    static constexpr const wchar_t* s_strNameStationInteger = L"Пикет целый";
    static constexpr const wchar_t* s_strNameStationDouble = L"Пикет дробный";

    // Builds nothing yet; 1.
    int createDatabase(ZcDbDatabase* database);
    // The null id until the tree is built.
    ZcDbObjectId styleRoot(TqNt::StyleType type, ZcDbDatabase* database) const;
    ZcDbObjectId styleStandard(TqNt::StyleType type, ZcDbDatabase* database) const;
};
