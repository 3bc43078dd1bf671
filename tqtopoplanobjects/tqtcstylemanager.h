#pragma once
// TqTcStyleManager: the module's two branches of a drawing's style tree,
// "General" (general markers, labels and tables, semantic, object and
// material data, the general settings) and "Topoplan" (2D slope styles and
// the topographic plan settings). It builds a missing branch, brings an
// older one up to the current style version on every load, and answers for
// a style type its node, the node's standard style, a style by name, the
// node's expression storage and the settings' default style; for a style
// object, its type. It keeps nothing: everything is in the drawing, so any
// number of managers may be made on the stack.
#include "tqtopoplanobjects/tqtcglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTableStyle;
class ZcDbDatabase;

class TqTcStyleManager {
public:
    // The style versions of the branches, kept as their root node's data.
    static constexpr int kCurrentStyleVersionGeneral = 6;
    static constexpr int kCurrentStyleVersionTopoplan = 1;

    static constexpr const wchar_t* kNodeKey_General_Root = L"General";
    static constexpr const wchar_t* kNodeKey_General_Settings = L"General_Settings";
    static constexpr const wchar_t* kNodeKey_General_Object_Styles = L"General_Object_Styles";
    static constexpr const wchar_t* kNodeKey_General_Object_Marker = L"General_Object_Marker";
    static constexpr const wchar_t* kNodeKey_General_Label_Styles = L"General_Label_Styles";
    static constexpr const wchar_t* kNodeKey_General_Label_Note = L"General_Label_Note";
    static constexpr const wchar_t* kNodeKey_General_Label_Two_Points = L"General_Label_Two_Points";
    static constexpr const wchar_t* kNodeKey_General_Label_Tangent = L"General_Label_Tangent";
    static constexpr const wchar_t* kNodeKey_General_Label_Curve = L"General_Label_Curve";
    static constexpr const wchar_t* kNodeKey_General_Label_SO = L"General_Label_SO";
    static constexpr const wchar_t* kNodeKey_General_Label_Point_On = L"General_Label_Point_On";
    static constexpr const wchar_t* kNodeKey_General_Table_Styles = L"General_Table_Styles";
    static constexpr const wchar_t* kNodeKey_General_Table_Entity_Point =
        L"General_Table_Entity_Point";
    static constexpr const wchar_t* kNodeKey_General_Table_Entity_Line =
        L"General_Table_Entity_Line";
    static constexpr const wchar_t* kNodeKey_General_Table_Entity_Area =
        L"General_Table_Entity_Area";
    static constexpr const wchar_t* kNodeKey_General_Table_Entity_Summary =
        L"General_Table_Entity_Summary";
    static constexpr const wchar_t* kNodeKey_General_Table_Layer_Summary =
        L"General_Table_Layer_Summary";
    static constexpr const wchar_t* kNodeKey_General_Table_Segment = L"General_Table_Segment";
    static constexpr const wchar_t* kNodeKey_General_Table_Point_On = L"General_Table_Point_On";
    static constexpr const wchar_t* kNodeKey_General_Table_Intersection =
        L"General_Table_Intersection";
    static constexpr const wchar_t* kNodeKey_General_Table_QTO_Summary =
        L"General_Table_QTO_Summary";
    static constexpr const wchar_t* kNodeKey_General_Table_QTO_Detailed =
        L"General_Table_QTO_Detailed";
    static constexpr const wchar_t* kNodeKey_General_Table_Complex = L"General_Table_Complex";
    static constexpr const wchar_t* kNodeKey_General_Table_Complex_Styles =
        L"General_Table_Complex_Styles";
    static constexpr const wchar_t* kNodeKey_General_Table_Data_Source =
        L"General_Table_Data_Source";
    static constexpr const wchar_t* kNodeKey_General_Semantic_Data = L"General_Semantic_Data";
    static constexpr const wchar_t* kNodeKey_General_Semantic_Data_Registry =
        L"General_Semantic_Data_Registry";
    static constexpr const wchar_t* kNodeKey_General_Semantic_Data_Group =
        L"General_Semantic_Data_Group";
    static constexpr const wchar_t* kNodeKey_General_Object_Data = L"General_Object_Data";
    static constexpr const wchar_t* kNodeKey_General_Quantity_Data = L"General_Quantity_Data";
    static constexpr const wchar_t* kNodeKey_General_Quantity_Data_Registry =
        L"General_Quantity_Data_Registry";
    static constexpr const wchar_t* kNodeKey_General_Quantity_Data_Group =
        L"General_Quantity_Data_Group";
    static constexpr const wchar_t* kNodeKey_Topoplan_Root = L"Topoplan";
    static constexpr const wchar_t* kNodeKey_Topoplan_Settings = L"Topoplan_Settings";
    static constexpr const wchar_t* kNodeKey_Slope2d_Root = L"Slope2d_Root";
    static constexpr const wchar_t* kNodeKey_Slope2d_Styles = L"Slope2d_Styles";

    TqTcStyleManager() = default;
    TqTcStyleManager(const TqTcStyleManager&) {}
    TqTcStyleManager& operator=(const TqTcStyleManager&) { return *this; }
    virtual ~TqTcStyleManager();

    // Both branches; the Topoplan one only when the General one succeeded.
    // 1 when both did.
    int createDatabase(ZcDbDatabase* database);
    // Builds the branch, or brings an existing one up to date; 1 on success,
    // 0 when a node that the work needs does not open (what was made stays,
    // and the next load repeats the rest: the version is written last).
    int createDatabaseGeneral(ZcDbDatabase* database);
    int createDatabaseTopoplan(ZcDbDatabase* database);

    // The branch roots under the style tree root; null when missing.
    ZcDbObjectId rootGeneral(ZcDbDatabase* database) const;
    ZcDbObjectId rootTopoplan(ZcDbDatabase* database) const;
    // The settings objects of the branches; null when missing.
    ZcDbObjectId settingsGeneral(ZcDbDatabase* database) const;
    ZcDbObjectId settingsTopoplan(ZcDbDatabase* database) const;

    // The node of a style type (for 51 and 71 the registry entry); null for
    // a type without a node or a node that is missing. A parent node that
    // does not open stops the module.
    ZcDbObjectId styleRoot(int type, ZcDbDatabase* database) const;
    // Entries of the type's node; a node that does not open stops the module.
    ZcDbObjectId styleStandard(int type, ZcDbDatabase* database) const;
    ZcDbObjectId styleByName(int type, const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId styleExpressionStorage(int type, ZcDbDatabase* database) const;
    // The default style of a type as the settings keep it; null for types
    // the settings keep none of.
    ZcDbObjectId styleDefault(int type, ZcDbDatabase* database) const;
    // The style type of a style object or tree node; 0 when it has none.
    TqTc::StyleType styleType(const ZcDbObjectId& id) const;
    // "Неизвестный стиль" and ".htm" for types without a text.
    static CString styleTypeString(int type);
    static CString styleHelpTheme(int type);

    // Makes the style `name` of a type in its node when the node has no
    // entry of that name (case aside); the id made, else null. Each kind
    // below is also made by a member of its own.
    ZcDbObjectId createDefault(int type, const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralMarkerObjectStyle(const CString& name,
                                                       ZcDbDatabase* database) const;
    // The label styles of 31 to 36. The node gets its expression storage
    // also when the style was there.
    ZcDbObjectId createDefaultGeneralLabelStyleNote(const CString& name,
                                                    ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralLabelStyleTwoPoints(const CString& name,
                                                         ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralLabelStyleTangent(const CString& name,
                                                       ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralLabelStyleCurve(const CString& name,
                                                     ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralLabelStyleSO(const CString& name,
                                                  ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralLabelStylePointOn(const CString& name,
                                                       ZcDbDatabase* database) const;
    // A table style of a table type (41 to 48, 73, 74, 81), then the node's
    // expression storage (41, 42, 43, 45, 48, 73, 74) and its default
    // expressions (41, 42, 43, 45, 48). Null for any other type.
    ZcDbObjectId createDefaultGeneralTableStyle(int type, const CString& name,
                                                ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSlope2dObjectStyle(const CString& name, ZcDbDatabase* database) const;
    // Groups are made by the commands that fill them: nothing here, null.
    ZcDbObjectId createDefaultGeneralSemanticSet(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultGeneralQuantityGroup(const CString& name,
                                                   ZcDbDatabase* database) const;
    // The registries of node 50 and 70, under their registry keys; the id
    // made, else null.
    ZcDbObjectId createDefaultGeneralSemanticRegistry(ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultQuantityDataRegistry(ZcDbDatabase* database) const;
    // An object data property set of node 60.
    ZcDbObjectId createDefaultGeneralPropertySet(const CString& name, ZcDbDatabase* database) const;
    // The point-object table styles "Ведомости геоточек" and "Ведомости
    // опорных точек" (not flagged as factory styles).
    ZcDbObjectId createAdditionalTableStyleEntityPointGeoPointsStyle(ZcDbDatabase* database) const;
    ZcDbObjectId createAdditionalTableStyleEntityPointRedPointsStyle(ZcDbDatabase* database) const;
    // The four slope styles beside the standard one, of the four slope types.
    void createAdditionalSlope2dObjectStyles(ZcDbDatabase* database) const;
    // A default label style of type 31 to 36 (its texts, use of scale, type
    // text, factory flag) or table style of a table type (filled by its
    // table class), outside any drawing: the caller owns it. Null for other
    // types.
    static TqDbLabelStyle* createDefaultLabelStyle(int type, const CString& name);
    static TqDbTableStyle* createDefaultTableStyle(int type, const CString& name);
    // The node's expression storage, made when it has none.
    void createDefaultExpressStorage(const ZcDbObjectId& node, ZcDbDatabase* database) const;
    // The default expressions of a type ("Объем" for 42 and 43) added to the
    // node's storage, each only once.
    void createDefaultExpressStorageExpression(int type, const ZcDbObjectId& node,
                                               ZcDbDatabase* database) const;

    // The data sources of complex tables ordered by key; `ids` untouched
    // without their node.
    void getAllTableDataSources(ZcDbObjectIdArray& ids, ZcDbDatabase* database) const;

private:
    ZcDbObjectId createDefaultGeneralLabelStyle(int type, const CString& name,
                                                ZcDbDatabase* database) const;
    int fixDatabaseOldStylesGeneral(ZcDbDatabase* database, const ZcDbObjectId& generalId);
    int fixDatabaseOldStylesTopoplan(ZcDbDatabase* database, const ZcDbObjectId& topoplanId);
};
