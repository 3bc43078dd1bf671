#pragma once
// The networks module's part of the per-drawing style tree: it builds the
// branch when a drawing is loaded (converting the older "Net" layout),
// creates the factory label, table and trench table styles, and answers the
// module's lookups into the tree. The keys of the nodes and the names of the
// additional label styles are fixed here: stored drawings and the other
// modules find the branch by them. It keeps nothing itself.
#include "tqnetworkobjects/tqntglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTableStyle;
class TqDbTreeNode;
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

    // ---- Lookups. A node or style that is missing, or a node that does not
    // open, gives the null id: outside modules ask on drawings without the
    // tree, which is no reason to stop the host.
    // "Network_Root" under the drawing's style root.
    static ZcDbObjectId root(ZcDbDatabase* database);
    // "Network", "Trench" and "Network_Settings" under the module root.
    static ZcDbObjectId rootNetwork(ZcDbDatabase* database);
    static ZcDbObjectId trenchRoot(ZcDbDatabase* database);
    static ZcDbObjectId settings(ZcDbDatabase* database);
    // The node of a kind; null for other kinds.
    static ZcDbObjectId styleRoot(TqNt::StyleType type, ZcDbDatabase* database);
    // The kind's "Стандартный".
    static ZcDbObjectId styleStandard(TqNt::StyleType type, ZcDbDatabase* database);
    // The kind's default style as the drawing's network settings name it.
    static ZcDbObjectId styleDefault(TqNt::StyleType type, ZcDbDatabase* database);
    // The kind's style of the name, else its "Стандартный".
    static ZcDbObjectId styleByName(TqNt::StyleType type, const CString& name,
                                    ZcDbDatabase* database);
    // The expression storage of the kind's node.
    static ZcDbObjectId styleExpressionStorage(TqNt::StyleType type, ZcDbDatabase* database);
    // The kind of a style, expression storage or node of the branch (by exact
    // class and case-sensitive key); 0 for anything else.
    static TqNt::StyleType styleType(const ZcDbObjectId& id);
    // "Неизвестный стиль" and the empty text for kinds without their own.
    static CString styleTypeString(TqNt::StyleType type);
    static CString styleHelpTheme(TqNt::StyleType type);
    // The key and caption of a kind's node; empty for other kinds.
    static CString styleNodeKey(TqNt::StyleType type);
    static CString styleNodeCaption(TqNt::StyleType type);

    // ---- Creation. Factory styles never replace a style of the same name.
    // Builds the branch of a new drawing, converts the older "Net" layout
    // and completes what an older drawing lacks; 1, or 0 when a node it
    // must change does not open (what was made stays).
    static int createDatabase(ZcDbDatabase* database);
    // A new factory style of a label kind 31-35, table kind 51-52 or trench
    // table kind 321-323 under the name; null when the name is taken, the
    // node is missing or the kind has no factory.
    static ZcDbObjectId createDefault(TqNt::StyleType type, const CString& name,
                                      ZcDbDatabase* database);
    // New factory styles, not stored (the caller owns them); null for other kinds.
    static TqDbLabelStyle* createDefaultLabelStyle(TqNt::StyleType type, const CString& name);
    static TqDbTableStyle* createDefaultTableStyle(TqNt::StyleType type, const CString& name);
    static TqDbTableStyle* createAdditionalTableStyle(TqNt::StyleType type, const CString& name);

protected:
    static TqDbTableStyle* createDefaultTableStyleEntity(const CString& name);
    static TqDbTableStyle* createDefaultTableStyleWell(const CString& name);
    static ZcDbObjectId createDefaultNetworkLabelStyle(TqNt::StyleType type, const CString& name,
                                                       ZcDbDatabase* database);
    static ZcDbObjectId createDefaultNetworkTableStyle(TqNt::StyleType type, const CString& name,
                                                       ZcDbDatabase* database);
    static ZcDbObjectId createAdditionalNetworkTableStyle(TqNt::StyleType type, const CString& name,
                                                          ZcDbDatabase* database);
    static ZcDbObjectId createDefaultTrenchTableStyle(TqNt::StyleType type, const CString& name,
                                                      ZcDbDatabase* database);
    static ZcDbObjectId createDefaultNetworkObjectStyle(const CString& name,
                                                        ZcDbDatabase* database);
    // "Тип сети", "Пикет целый" and "Пикет дробный", each when missing.
    static void createAdditionalNetworkLabelStyles(ZcDbDatabase* database);
    // A new expression storage owned by the node (open for write) when it has none.
    static void createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database);
    // The table nodes under "Network" and their four factory styles.
    static int createTableNodes(const ZcDbObjectId& network, ZcDbDatabase* database);

    // The factory layouts of the five label kinds, named, without the
    // style-wide switches, type text or creation stamp.
    static TqDbLabelStyle* createDefaultLabelStyleVertex(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleSegment(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStylePointOn(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleCase(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleIntersection(const CString& name);
    // The additional point-on-network styles, finished.
    static TqDbLabelStyle* createDefaultLabelStyleNetworkType();
    static TqDbLabelStyle* createDefaultLabelStyleStationInteger();
    static TqDbLabelStyle* createDefaultLabelStyleStationDouble();
};
