#pragma once
// Names of the working database's layers, linetypes, text and dimension
// styles, table styles and user coordinate systems for lists and dialog
// controls; finding a text in a combo or list box, sizing a drop-down list,
// expanding a tree branch, checking a layer name and the wait cursor.
#include "afx/cstringarray.h"
#include "wincore/commctrldefs.h"
#include "wincore/winuser.h"
#include "zrx/db/zdbobjectid.h"

class CComboBox;
class CListBox;
class CTreeCtrl;
class CWnd;

// Names in table order of the records that do not depend on an external
// reference. tqedLayCopyAll empties the array first; the others append, and
// the style lists leave unnamed records out.
void tqedLayCopyAll(CStringArray& names);
void tqutGetLineTypeNames(CStringArray& names);
void tqutGetTextStyleNames(CStringArray& names);
void tqutGetDimStyleNames(CStringArray& names);
// The names of all user coordinate systems to the box and to the end of the array.
void tqedCopyUCSNames(CComboBox* pCombo, CStringArray* pNames);

// The same names added to a combo box (not emptied first).
void tqedCopyLayerNames(CComboBox* pCombo);
void tqedCopyLineTypeNames(CComboBox* pCombo);
void tqedCopyTextStyleNames(CComboBox* pCombo);
void tqedCopyDimStyleNames(CComboBox* pCombo);
// Empties the box, adds the table styles in dictionary order and selects the
// current one, else the first.
void tqedCopyTableStyleNames(CComboBox* pCombo, const ZcDbObjectId& idCurrent);

// The index of the first item equal to the text without regard to case; -1
// when there is none or no box.
int tqedFindStringInCombo(CComboBox* pCombo, const ZCHAR* pszText);
int tqedFindStringInList(CListBox* pList, const ZCHAR* pszText);
// Makes the drop-down list wide enough for the longest item.
void tqutSetMaxDroppedWidth(CComboBox* pCombo);
// Applies the expand code to the item and, in order, to every descendant
// that has children; 0.
int tqedExpandTreeNode(CTreeCtrl* pTree, HTREEITEM hItem, UINT nCode);
// Whether the name is a valid layer name (no vertical bar); an invalid one
// is reported in a message box when asked, and the window gets the focus.
bool tqedIsLayerNameValid(const ZCHAR* pszName, bool bShowMessage = true, CWnd* pFocus = nullptr);
// The previous cursor; the wait cursor, or the arrow, is shown.
HCURSOR tqedSetWaitCursor();
HCURSOR tqedEndWaitCursor();
// The module gives no display name to the common entity properties: null.
const ZCHAR* tqutGetCommonEntityPropertiesDisplayName();
