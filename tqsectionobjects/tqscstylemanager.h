#pragma once
// TqScStyleManager: the sections module's branch "Sections_Root" of a
// drawing's style tree, below the style layer's root, and the lookups of its
// three group nodes. It builds the branch's nodes in every usable drawing;
// the default styles, settings and expression storages of its collections
// come with their classes, and so does the upgrade of branches written by
// older versions (an existing branch is kept as it is).
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqScStyleManager {
public:
    // The style version the branch is stamped with (the data of "Sample_Line").
    static constexpr int kCurrentStyleVersion = 2;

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
    // The node of a kind of the branch; null for a kind it does not know or
    // a node that is missing.
    ZcDbObjectId styleRoot(int type, ZcDbDatabase* database) const;

    // The expression storage of the node of a kind; null without the module
    // root or when the node is missing.
    ZcDbObjectId styleExpressionStorage(int type, ZcDbDatabase* database) const;

    // Builds the branch: the module root (taking in "Sample_Line",
    // "Section" and "Section_View" left directly below the styles root by
    // older drawings), then, unless "Sample_Line" exists already, every node
    // of the branch with an expression storage on each node of label styles,
    // and stamps the style version. 1 when done, 0 when the
    // styles root or a parent node does not open.
    int createDatabase(ZcDbDatabase* database) const;

protected:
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
};
