#pragma once
// TqPfStyleManager: the profiles module's part of a drawing's style tree,
// the nodes "Profile" and "View" below the alignments module's node: it
// builds the tree of a new drawing with the standard styles of every kind
// whose class exists (the band styles and the band set come with their
// classes), brings the trees of older drawings up to the current version,
// keeps the module's settings under "Profile", and answers the lookups the
// module's classes make: the node of a kind, its standard and default
// style, its expression storage, the kind of a style object.
#include "tqprofileobjects/tqpfglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTableStyle;
class TqDbTreeNode;
class ZcDbDatabase;

class TqPfStyleManager {
public:
    // Every kind of style and every node of the module's tree.
    using Kind = TqPf::StyleType;
    using enum TqPf::StyleType;

    // The version of the tree that createDatabase leaves in the data of
    // the "Profile" node.
    static constexpr int kCurrentStyleVersion = 3;

    // The keys of the nodes; "Profile_Settings" names the settings object
    // kept in the "Profile" node.
    static const CString kNodeKey_Module_Root;
    static const CString kNodeKey_Profile_Root;
    static const CString kNodeKey_Profile_Object_Styles;
    static const CString kNodeKey_Profile_Label_Styles;
    static const CString kNodeKey_Profile_Label_Set;
    static const CString kNodeKey_Profile_Label_Station;
    static const CString kNodeKey_Profile_Label_PVI;
    static const CString kNodeKey_Profile_Label_Tangent;
    static const CString kNodeKey_Profile_Label_Curve;
    static const CString kNodeKey_Profile_Label_HGP;
    static const CString kNodeKey_Profile_Label_VGP;
    static const CString kNodeKey_Profile_Label_StationData;
    static const CString kNodeKey_Profile_Table_Styles;
    static const CString kNodeKey_Profile_Table_Elevation;
    static const CString kNodeKey_Profile_Table_Entity;
    static const CString kNodeKey_Profile_Table_StationData;
    static const CString kNodeKey_Profile_Station_Data_Set;
    static const CString kNodeKey_Profile_Settings;
    static const CString kNodeKey_View_Root;
    static const CString kNodeKey_View_Object_Styles;
    static const CString kNodeKey_View_Label_Styles;
    static const CString kNodeKey_View_Label_StationElevation;
    static const CString kNodeKey_View_Label_Depth;
    static const CString kNodeKey_View_Band_Styles;
    static const CString kNodeKey_View_Band_Set;
    static const CString kNodeKey_View_Band_Profile;
    static const CString kNodeKey_View_Band_VG;
    static const CString kNodeKey_View_Band_HG;
    static const CString kNodeKey_View_Band_SD;
    static const CString kNodeKey_View_Band_Error;

    TqPfStyleManager() = default;
    TqPfStyleManager(const TqPfStyleManager&) = default;
    TqPfStyleManager& operator=(const TqPfStyleManager&) = default;
    virtual ~TqPfStyleManager();

    // Builds the tree of a drawing without one (moving "Profile" and "View"
    // of older drawings below "Alignments_Root" first), or upgrades the tree
    // it has; the standard styles of the kinds whose classes exist, the
    // settings, version 3. 1 when it ran to the end, 0 when a node it starts
    // from does not open. The styles of a new tree are made through
    // createDefault.
    int createDatabase(ZcDbDatabase* database);
    // The alignments module's style node ("Alignments_Root", else the style
    // tree root); null without a style tree.
    static ZcDbObjectId root(ZcDbDatabase* database);
    static ZcDbObjectId profileRoot(ZcDbDatabase* database);
    static ZcDbObjectId viewRoot(ZcDbDatabase* database);
    // The node of a kind; null for a kind without a node or when it is
    // missing. A parent node that does not open is reported as fatal.
    static ZcDbObjectId styleRoot(int kind, ZcDbDatabase* database);
    // The style named "Стандартный" in the kind's node; a node that does not
    // open is reported as fatal and answers null.
    static ZcDbObjectId styleStandard(int kind, ZcDbDatabase* database);
    // The same without a report: null when the node is missing or does not
    // open (the defaults of new objects take no style then).
    static ZcDbObjectId styleStandardIfAny(int kind, ZcDbDatabase* database);
    // The expression storage of the kind's node; null without the module's
    // style root. A node that does not open is reported as fatal.
    static ZcDbObjectId styleExpressionStorage(int kind, ZcDbDatabase* database);
    // The caption of a kind; "Неизвестный стиль" for containers and others.
    static CString styleTypeString(int kind);
    // The help page of a kind; empty for containers and others.
    static CString styleHelpTheme(int kind);

    // The settings object kept under "Profile_Settings"; null without it.
    static ZcDbObjectId settings(ZcDbDatabase* database);
    // The default style of the kind as the settings hold it; null without
    // settings or when they do not open.
    static ZcDbObjectId styleDefault(int kind, ZcDbDatabase* database);
    // The kind of a style object or tree node: by class, label and table
    // styles and expression storages by the node that owns them, nodes by
    // their key (exact text); 0 for anything else or an id that does not open.
    static int styleType(const ZcDbObjectId& id);

    // A style of the kind under the name in the kind's node, made by the
    // kind's creator below: 20, 31, 32-38, 41-43, 50, 70, 81, 82 and 91-96.
    // The null id for other kinds, a name already taken or a node that does
    // not open.
    ZcDbObjectId createDefault(int kind, const CString& name, ZcDbDatabase* database) const;
    // A new label style of kinds 32-38, 81 and 82 (null for others), named,
    // typed and stamped as a factory style, its texts not scaled; not yet in
    // a drawing.
    static TqDbLabelStyle* createDefaultLabelStyle(int kind, const CString& name);
    // The profile labels' layouts (kinds 32-38), named, before the marks of
    // a factory style.
    static TqDbLabelStyle* createDefaultLabelStyleStation(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStylePVI(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleTangent(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleCurve(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleHGP(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleVGP(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleStationData(const CString& name);
    // The view labels' layouts (kinds 81 and 82), named, before the marks
    // of a factory style.
    static TqDbLabelStyle* createDefaultLabelStyleStationElevation(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleDepth(const CString& name);
    // A new table style of kinds 41-43 (null for others), named, typed and
    // stamped; not yet in a drawing.
    static TqDbTableStyle* createDefaultTableStyle(int kind, const CString& name);

protected:
    // The creators of createDefault, one per kind: each opens the kind's
    // node for write and, when the name is free there, enters a new style of
    // its class (named, typed, stamped as a factory style) under the name;
    // its id, else null. A derived manager may make a kind its own way.
    virtual ZcDbObjectId createDefaultProfileObjectStyle(const CString& name,
                                                         ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileLabelSet(const CString& name,
                                                      ZcDbDatabase* database) const;
    // Label kinds 32-38, 81 and 82, built by createDefaultLabelStyle; the
    // node gets its expression storage. Null for other kinds.
    virtual ZcDbObjectId createDefaultProfileLabelStyle(int kind, const CString& name,
                                                        ZcDbDatabase* database) const;
    // Table kinds 41-43, built by createDefaultTableStyle; the nodes of 42
    // and 43 get their expression storage. Null for other kinds.
    virtual ZcDbObjectId createDefaultProfileTableStyle(int kind, const CString& name,
                                                        ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileStationDataSet(const CString& name,
                                                            ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewObjectStyle(const CString& name,
                                                             ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandSet(const CString& name,
                                                         ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandStyleProfile(const CString& name,
                                                                  ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandStyleVG(const CString& name,
                                                             ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandStyleHG(const CString& name,
                                                             ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandStyleSD(const CString& name,
                                                             ZcDbDatabase* database) const;
    virtual ZcDbObjectId createDefaultProfileViewBandStyleError(const CString& name,
                                                                ZcDbDatabase* database) const;
    // The node's expression storage, made when it has none.
    static void createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database);
    // Brings the tree of an older drawing to the current version; 1 when it
    // ran to the end, 0 when "Profile" (or a node it needs) does not open.
    int fixDatabaseOldStyles(ZcDbDatabase* database, const ZcDbObjectId& profileNodeId);
};
