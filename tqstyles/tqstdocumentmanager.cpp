/*
 * Gives the document tree's node keys their text. The keys are flat strings: a key's prefix tells
 * its group, but nothing here records which node is the parent of which. The values are all
 * different, and a new key has to keep that so one text stands for one node. They are CString
 * objects with static lifetime, so a static initialiser in another source file cannot count on
 * their being constructed yet.
 */
#include "tqstyles/tqstdocumentmanager.h"

// The general module's root comes first, and the Common, CurveEntity and QuantityTakeoff groups
// that follow have no module root of their own.
const CString TqStDocumentManager::kNodeKey_Module_General_Root = L"Module_General_Root";
const CString TqStDocumentManager::kNodeKey_Common_Root = L"Common_Root";
const CString TqStDocumentManager::kNodeKey_Common_Tables = L"Common_Tables";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityPoint = L"Common_Table_EntityPoint";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityLine = L"Common_Table_EntityLine";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityArea = L"Common_Table_EntityArea";
// The two summary keys differ only in Entity and Layer, so they are easy to swap when a table is
// attached to its node.
const CString TqStDocumentManager::kNodeKey_Common_Table_EntitySummary =
    L"Common_Table_EntitySummary";
const CString TqStDocumentManager::kNodeKey_Common_Table_LayerSummary =
    L"Common_Table_LayerSummary";
const CString TqStDocumentManager::kNodeKey_Common_Table_Complex = L"Common_Table_Complex";
// This group repeats the pattern of the others: a root, a tables node, then one key per table
// kind.
const CString TqStDocumentManager::kNodeKey_CurveEntity_Root = L"CurveEntity_Root";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Tables = L"CurveEntity_Tables";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_Segment =
    L"CurveEntity_Table_Segment";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_PointOn =
    L"CurveEntity_Table_PointOn";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_Intersection =
    L"CurveEntity_Table_Intersection";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Root = L"QuantityTakeoff_Root";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Tables = L"QuantityTakeoff_Tables";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Summary =
    L"QuantityTakeoff_Table_Summary";
// The text ends in "Detail" while the constant's name ends in "Detailed". Use the constant: a
// literal spelled after its name would not match this key.
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Detailed =
    L"QuantityTakeoff_Table_Detail";
// Two roots in a row: the module's key begins with "Module_", the group's key does not. They are
// separate keys and cannot stand in for each other.
const CString TqStDocumentManager::kNodeKey_Module_Civil_Root = L"Module_Civil_Root";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Root = L"Civil_Common_Root";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Tables = L"Civil_Common_Tables";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Pavement =
    L"Civil_Common_Table_Pavement";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Architectural =
    L"Civil_Common_Table_Architectural";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Landscape =
    L"Civil_Common_Table_Landscape";
// The Alignment and Profile groups both follow this module root; Profile has no "Module_" key of
// its own.
const CString TqStDocumentManager::kNodeKey_Module_Alignment_Root = L"Module_Alignment_Root";
const CString TqStDocumentManager::kNodeKey_Alignment_Root = L"Alignment_Root";
const CString TqStDocumentManager::kNodeKey_Alignment_Tables = L"Alignment_Tables";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_Entity = L"Alignment_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_PI = L"Alignment_Table_PI";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_Segment = L"Alignment_Table_Segment";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_AlongPoint =
    L"Alignment_Table_AlongPoint";
// Profile repeats the root and tables pair of Alignment, so its tables node has a different key
// from Alignment_Tables.
const CString TqStDocumentManager::kNodeKey_Profile_Root = L"Profile_Root";
const CString TqStDocumentManager::kNodeKey_Profile_Tables = L"Profile_Tables";
const CString TqStDocumentManager::kNodeKey_Profile_Table_Elevation = L"Profile_Table_Elevation";
const CString TqStDocumentManager::kNodeKey_Profile_Table_Entity = L"Profile_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Profile_Table_StationData =
    L"Profile_Table_StationData";
// The last module has a single group, with two table kinds.
const CString TqStDocumentManager::kNodeKey_Module_Network_Root = L"Module_Network_Root";
const CString TqStDocumentManager::kNodeKey_Network_Root = L"Network_Root";
const CString TqStDocumentManager::kNodeKey_Network_Tables = L"Network_Tables";
const CString TqStDocumentManager::kNodeKey_Network_Table_Entity = L"Network_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Network_Table_Well = L"Network_Table_Well";
