#pragma once
// The alignments module's style manager: the keeper of the alignment branch
// of a drawing's style tree. The keys and captions of the branch's nodes and
// the names of the additional label styles are fixed here, because stored
// drawings and the other modules find the branch by them.
#include "wincore/cstring.h"

class TqAgStyleManager {
public:
    TqAgStyleManager() = default;
    TqAgStyleManager(const TqAgStyleManager&) = default;
    TqAgStyleManager& operator=(const TqAgStyleManager&) = default;
    virtual ~TqAgStyleManager();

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
};
