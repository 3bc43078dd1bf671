/*
 * Declares the shared string keys by which code names nodes of the document tree, so that callers
 * use one constant instead of repeating a literal. The texts themselves are defined in the source
 * file.
 */
#pragma once
// The document manager's keys of the document (report table) tree: under
// "Documents" a root per module, a group root per kind of object, its tables
// node and one node per kind of report table.
#include "wincore/cstring.h"

// Holds static constants only, so the keys are used without an instance. A key declared here also
// needs its definition in the source file, or code that uses it will not link.
class TqStDocumentManager {
public:
    // Names follow one pattern: "Module_..._Root" for a module, "..._Root" and "..._Tables" for a
    // group, and "..._Table_..." for one kind of table. Tables and Table differ by one letter but
    // name different levels.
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
    // The one key whose text does not repeat the name after kNodeKey_: the text ends in "Detail".
    static const CString kNodeKey_QuantityTakeoff_Table_Detailed;
    static const CString kNodeKey_Module_Civil_Root;
    static const CString kNodeKey_Civil_Common_Root;
    static const CString kNodeKey_Civil_Common_Tables;
    static const CString kNodeKey_Civil_Common_Table_Pavement;
    static const CString kNodeKey_Civil_Common_Table_Architectural;
    static const CString kNodeKey_Civil_Common_Table_Landscape;
    // The Profile keys further down are listed under this module as well, after the Alignment
    // group.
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
    // A further module would follow the same order: module root, group root, tables node, table
    // kinds.
    static const CString kNodeKey_Module_Network_Root;
    static const CString kNodeKey_Network_Root;
    static const CString kNodeKey_Network_Tables;
    static const CString kNodeKey_Network_Table_Entity;
    static const CString kNodeKey_Network_Table_Well;
};
