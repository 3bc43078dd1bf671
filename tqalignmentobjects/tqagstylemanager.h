#pragma once
// The alignments module's style manager: the keeper of the alignment branch
// of a drawing's style tree. The keys and captions of the branch's nodes and
// the names of the additional label styles are fixed here, because stored
// drawings and the other modules find the branch by them. It builds the
// branch with its factory styles, brings branches of older drawings up to
// date, answers the branch's roots, nodes, styles and expression storages,
// and tells what kind of alignment style an object is; it keeps nothing
// itself.
#include "tqalignmentobjects/tqagglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTableStyle;
class TqDbTreeNode;
class ZcDbDatabase;

class TqAgStyleManager {
public:
    TqAgStyleManager() = default;
    TqAgStyleManager(const TqAgStyleManager&) = default;
    TqAgStyleManager& operator=(const TqAgStyleManager&) = default;
    virtual ~TqAgStyleManager();

    // The version of the branch this build makes (the "Alignment" node's data).
    static constexpr int kCurrentStyleVersion = 3;

    // ---- Lookups. Every id is null when what it names is missing. Drawings
    // of the older layout hold "Alignment" right under "Styles": `root` then
    // answers "Styles", so every lookup works on both layouts.
    // "Alignments_Root", else "Styles" (null when "Styles" does not open).
    static ZcDbObjectId root(ZcDbDatabase* database);
    // "Alignment" and "Corridor" under `root`.
    static ZcDbObjectId alignmentRoot(ZcDbDatabase* database);
    static ZcDbObjectId corridorRoot(ZcDbDatabase* database);
    // The settings object under "Alignment_Settings".
    static ZcDbObjectId settings(ZcDbDatabase* database);
    // The node of the kind; null for kinds without a node (0, 1, unknown).
    // A parent node that does not open is reported as fatal; a missing
    // "Corridor" only gives null for the corridor kinds.
    static ZcDbObjectId styleRoot(TqAg::StyleType type, ZcDbDatabase* database);
    // The style named "Стандартный", or `name`, in the node of the kind (keys
    // compared without regard to case).
    static ZcDbObjectId styleStandard(TqAg::StyleType type, ZcDbDatabase* database);
    static ZcDbObjectId styleByName(TqAg::StyleType type, const CString& name,
                                    ZcDbDatabase* database);
    // The default style of the kind that the drawing's alignment settings
    // name (TqDbSettingsAlignment::styleId); null without settings, and null,
    // said on the command line, when the settings do not open.
    static ZcDbObjectId styleDefault(TqAg::StyleType type, ZcDbDatabase* database);
    // The expression storage of the kind's node (null when it has none).
    static ZcDbObjectId styleExpressionStorage(TqAg::StyleType type, ZcDbDatabase* database);
    // The kind of an alignment style, label set, label or table style,
    // expression storage (its node's kind) or node of the branch, by exact
    // class and case-sensitive key; kStyleUnknown for anything else.
    static TqAg::StyleType styleType(const ZcDbObjectId& id);
    // The type text of a kind; "Неизвестный стиль" for kinds without one.
    static CString styleTypeString(TqAg::StyleType type);
    // The help topic of a kind; the empty text for kinds without one.
    static CString styleHelpTheme(TqAg::StyleType type);
    // The key of the kind's node; the empty text for kinds without a node.
    static CString styleNodeKey(TqAg::StyleType type);

    // ---- Creation. Factory objects are named "Стандартный" unless a name
    // is given, carry their kind's type text and the factory mark, and never
    // replace an object of the same name.
    // Builds the branch of a new drawing, or re-owns an "Alignment" node of
    // the older layout under a new "Alignments_Root" and brings it to the
    // current version; the settings are brought up to date on every call.
    // 1 when the branch is complete; 0 when a node it must change does not
    // open (what was made stays, the stored version does not change).
    static int createDatabase(ZcDbDatabase* database);
    // A new factory object of the kind under the name, entered in the kind's
    // node; null when the kind has none, the
    // node does not open or the name is taken. Label and table kinds attach
    // the node's expression storage when it lacks one, even then.
    static ZcDbObjectId createDefault(TqAg::StyleType type, const CString& name,
                                      ZcDbDatabase* database);
    // A new factory label style of a kind 32..43, or table style of a kind
    // 51..54, not stored (the caller owns it); null for other kinds.
    static TqDbLabelStyle* createDefaultLabelStyle(TqAg::StyleType type, const CString& name);
    static TqDbTableStyle* createDefaultTableStyle(TqAg::StyleType type, const CString& name);
    // A new expression storage owned by the node (open for write) when it
    // has none; by kind, the kind's node (nothing when it does not open).
    static void createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database);
    static void createDefaultExpressStorage(TqAg::StyleType type, ZcDbDatabase* database);

    // The builders of the factory label styles: the layout of each, its
    // switches and name, without type text or factory mark; the caller owns
    // the style. The start-end and the two transition styles are the
    // additional ones beside the station and geometry point styles.
    static TqDbLabelStyle* createDefaultLabelStyleStation(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleStartEnd(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleHGP(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleHGPCaseTangentCurve(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleHGPCaseTangentSpiral(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStylePI(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleEquation(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleProfileVGP(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleProfilePVI(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleSO(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStylePointOn(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleTangent(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleCurve(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleSpiral(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleBreak(const CString& name);

    // The caption a node of the branch is made with, by its key; the empty
    // text for a key of no caption ("Alignment_Settings") or outside the branch.
    static CString nodeCaption(const CString& key);
    // The captions of the four statement nodes, in the order setting-out,
    // points of intersection, plan elements, objects along the alignment.
    static const CString s_statementCaptions[4];

    // Keys of the branch's nodes.
    static const CString kNodeKey_Module_Root;
    static const CString kNodeKey_Alignment_Root;
    static const CString kNodeKey_Alignment_Object_Styles;
    static const CString kNodeKey_Alignment_Label_Styles;
    static const CString kNodeKey_Alignment_Table_Styles;
    static const CString kNodeKey_Alignment_Error_Styles;
    static const CString kNodeKey_Alignment_Label_Set;
    static const CString kNodeKey_Alignment_Label_Station;
    static const CString kNodeKey_Alignment_Label_HGP;
    static const CString kNodeKey_Alignment_Label_PI;
    static const CString kNodeKey_Alignment_Label_Equation;
    static const CString kNodeKey_Alignment_Label_Profile_VGP;
    static const CString kNodeKey_Alignment_Label_Profile_PVI;
    static const CString kNodeKey_Alignment_Label_SO;
    static const CString kNodeKey_Alignment_Label_Point_On;
    static const CString kNodeKey_Alignment_Label_Tangent;
    static const CString kNodeKey_Alignment_Label_Curve;
    static const CString kNodeKey_Alignment_Label_Spiral;
    static const CString kNodeKey_Alignment_Label_Break;
    static const CString kNodeKey_Alignment_Table_Entity;
    static const CString kNodeKey_Alignment_Table_PI;
    static const CString kNodeKey_Alignment_Table_Segment;
    static const CString kNodeKey_Alignment_Table_Along_Point;
    static const CString kNodeKey_Alignment_Settings;

    // Names of the additional label styles made beside the default ones.
    static const CString s_strNameStationStartEnd;      // "Начало и Конец"
    static const CString s_strNameHGPCaseTangentCurve;  // "Переход Прямая - Кривая"
    static const CString s_strNameHGPCaseTangentSpiral;  // "Переход Прямая - Клотоида"

protected:
    // The factories of createDefault, one a kind.
    static ZcDbObjectId createDefaultAlignmentObjectStyle(const CString& name,
                                                          ZcDbDatabase* database);
    static ZcDbObjectId createDefaultAlignmentErrorStyle(const CString& name,
                                                         ZcDbDatabase* database);
    static ZcDbObjectId createDefaultAlignmentLabelSet(const CString& name, ZcDbDatabase* database);
    // The corridor style set (filled from the standard string and surface
    // styles) and string and surface styles: null while the drawing has no
    // node of their kind.
    static ZcDbObjectId createDefaultCorridorStyleSet(const CString& name, ZcDbDatabase* database);
    static ZcDbObjectId createDefaultCorridorStylePolyline(const CString& name,
                                                           ZcDbDatabase* database);
    static ZcDbObjectId createDefaultCorridorStyleSurface(const CString& name,
                                                          ZcDbDatabase* database);
    static ZcDbObjectId createDefaultAlignmentLabelStyle(TqAg::StyleType type, const CString& name,
                                                         ZcDbDatabase* database);
    static ZcDbObjectId createDefaultAlignmentTableStyle(TqAg::StyleType type, const CString& name,
                                                         ZcDbDatabase* database);
    // The start-end station style and the two transition styles, each when
    // its node lacks it.
    static void createAdditionalAlignmentLabelStyles(ZcDbDatabase* database);
    // Brings an existing "Alignment" node to the current version.
    static int fixDatabaseOldStyles(ZcDbDatabase* database, const ZcDbObjectId& alignmentRootId);
};
