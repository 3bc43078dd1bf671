#pragma once
// TqScStyleManager: the sections module's branch "Sections_Root" of a
// drawing's style tree, below the style layer's root. In every usable
// drawing it builds the branch with one factory style of every kind, all
// named "Стандартный", and the module's settings; the module's classes find
// their style collections, default styles, expression storages and settings
// through it by style type. It also tells the kind of a style of the module,
// gives each kind its type text and help page, and makes default styles on
// request for outside command modules.
//
// A node or settings object that ought to be there but does not open makes
// the lookups answer null and createDatabase answer 0 with nothing further
// built: a damaged drawing must not take the host down with it.
#include "tqsectionobjects/tqscglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class TqDbLabelStyle;
class TqDbTreeNode;
class ZcDbDatabase;

class TqScStyleManager {
public:
    // The style version the branch is stamped with (the data of "Sample_Line").
    static constexpr int kCurrentStyleVersion = 2;

    static const wchar_t* const kNodeKey_Module_Root;
    static const wchar_t* const kNodeKey_Line_Root;
    static const wchar_t* const kNodeKey_Line_Object_Styles;
    static const wchar_t* const kNodeKey_Line_Label_Styles;
    static const wchar_t* const kNodeKey_Line_Label_Line;
    static const wchar_t* const kNodeKey_Section_Root;
    static const wchar_t* const kNodeKey_Section_Object_Styles;
    static const wchar_t* const kNodeKey_Section_Label_Styles;
    static const wchar_t* const kNodeKey_Section_Label_Set;
    static const wchar_t* const kNodeKey_Section_Label_Point;
    static const wchar_t* const kNodeKey_Section_Label_Tangent;
    static const wchar_t* const kNodeKey_Section_Label_Offset;
    static const wchar_t* const kNodeKey_View_Root;
    static const wchar_t* const kNodeKey_View_Object_Styles;
    static const wchar_t* const kNodeKey_View_GroupPlot_Styles;
    static const wchar_t* const kNodeKey_View_Label_Styles;
    static const wchar_t* const kNodeKey_View_Label_OffsetElevation;
    static const wchar_t* const kNodeKey_View_Label_Grade;
    static const wchar_t* const kNodeKey_View_Label_Alignment;
    static const wchar_t* const kNodeKey_View_Label_Intertrack;
    static const wchar_t* const kNodeKey_View_Label_Projection;
    static const wchar_t* const kNodeKey_View_Band_Styles;
    static const wchar_t* const kNodeKey_View_Band_Set;
    static const wchar_t* const kNodeKey_View_Band_Section;
    static const wchar_t* const kNodeKey_View_Band_Segment;
    static const wchar_t* const kNodeKey_Section_Settings;

    // The name of every style made for a new tree.
    static const wchar_t* const kStandardStyleName;

    TqScStyleManager() = default;
    TqScStyleManager(const TqScStyleManager&) = default;
    TqScStyleManager& operator=(const TqScStyleManager&) = default;
    virtual ~TqScStyleManager();

    // "Sections_Root" below the styles root; the styles root itself when it
    // has no such child; null when the styles root does not open.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    // "Sample_Line", "Section" and "Section_View" below the module root; null
    // when that does not open or lacks the key.
    ZcDbObjectId lineRoot(ZcDbDatabase* database) const;
    ZcDbObjectId sectionRoot(ZcDbDatabase* database) const;
    ZcDbObjectId viewRoot(ZcDbDatabase* database) const;
    // The node of a kind; null for a kind it does not know, a missing node
    // or a parent that does not open. The kinds of older trees (35, 40-43)
    // are reported to the user as a fault of the caller and answer null.
    ZcDbObjectId styleRoot(int type, ZcDbDatabase* database) const;

    // The style "Стандартный" of the kind's node; null without it.
    ZcDbObjectId styleStandard(int type, ZcDbDatabase* database) const;
    // The expression storage of the node of a kind; null without the module
    // root or when the node does not open.
    ZcDbObjectId styleExpressionStorage(int type, ZcDbDatabase* database) const;
    // The settings object kept under "Section_Settings" in "Sample_Line".
    ZcDbObjectId settings(ZcDbDatabase* database) const;
    // The default style of a kind as the settings hold it; null for a kind
    // they do not keep, without settings or when they do not open.
    ZcDbObjectId styleDefault(int type, ZcDbDatabase* database) const;

    // The kind of a style or tree node of the module: object styles and sets
    // by their exact class, label styles and expression storages by the node
    // that owns them, nodes by their key (exact text); 0 for anything else.
    int styleType(const ZcDbObjectId& id) const;
    // The type text of a kind ("Неизвестный стиль" for others) and its help
    // page (empty for others).
    CString styleTypeString(int type) const;
    CString styleHelpTheme(int type) const;

    // Builds the branch of a drawing without one (taking in "Sample_Line",
    // "Section" and "Section_View" left directly below the styles root by
    // older drawings) with its factory styles and settings, or brings the
    // branch it has up to date; 1 when done, 0 when the styles root or a
    // node it needs does not open.
    int createDatabase(ZcDbDatabase* database) const;
    // A factory style of a kind (15, 21, 31, 51-55, 65, 70, 81-85, 91-93)
    // entered under the name in the kind's node; null for other kinds, a
    // name already taken or a node that does not open.
    ZcDbObjectId createDefault(int type, const CString& name, ZcDbDatabase* database) const;
    // A new label style of a label kind (21, 52, 53, 55, 81-85), named,
    // typed and stamped as a factory style, its texts scaled with the
    // drawing only for sample lines; in no drawing, the caller owns it. Null
    // for other kinds.
    TqDbLabelStyle* createDefaultLabelStyle(int type, const CString& name) const;

protected:
    // The per-kind creators of createDefault.
    ZcDbObjectId createDefaultLineObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultLineLabelStyleLine(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelSet(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStylePoint(const CString& name,
                                                     ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleTangent(const CString& name,
                                                       ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleOffset(const CString& name,
                                                      ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewGroupPlotStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewLabelStyleOffsetElevation(const CString& name,
                                                            ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewLabelStyleGrade(const CString& name,
                                                  ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewLabelStyleAlignment(const CString& name,
                                                      ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewLabelStyleIntertrack(const CString& name,
                                                       ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewLabelStyleProjection(const CString& name,
                                                       ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewBandSet(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewBandStyleSection(const CString& name,
                                                   ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultViewBandStyleSegment(const CString& name,
                                                   ZcDbDatabase* database) const;

    // The node's expression storage, made when it has none; the node of a
    // kind is opened for write first.
    void createDefaultExpressStorage(int type, ZcDbDatabase* database) const;
    void createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database) const;

    // The factory layouts of the nine label kinds, named; in no drawing,
    // without type text, scale setting or stamp.
    static TqDbLabelStyle* createDefaultLabelStyleLine(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStylePoint(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleTangent(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleOffset(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleOffsetElevation(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleGrade(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleAlignment(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleIntertrack(const CString& name);
    static TqDbLabelStyle* createDefaultLabelStyleProjection(const CString& name);

    // The node of a kind in a tree of an older shape: the section styles in
    // a group "Section_Object_Styles" (40) with its point (41) and section
    // (42) collections, and the style sets (35). Null for other kinds and
    // where a node is missing or does not open.
    ZcDbObjectId styleRootOld(int type, ZcDbDatabase* database) const;
    // Brings an existing branch up to the current style version: a tree of
    // version 0 in full, then the expression storages of the label nodes for
    // versions below 2, then the settings (made, or upgraded), then the
    // version, which a newer tree takes as well. 0, with nothing further
    // changed, when a node it needs does not open.
    int fixDatabaseOldStyles(ZcDbDatabase* database, const ZcDbObjectId& lineRootId) const;

private:
    // The steps of a version 0 tree; 0 when a node it needs does not open.
    int upgradeVersionZero(ZcDbDatabase* database) const;
};
