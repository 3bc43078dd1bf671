#pragma once
// What the dialog containers share: finding a registered numeric edit, and
// answering a tooltip request without writing past the notification's field.
#include <string>

#include "afx/cobarray.h"
#include "afx/cwnd.h"

class CTqUiNumericEdit;

namespace tqbase {

// The registered control that is this window (or the container's child with
// this id) and a numeric edit; null otherwise.
CTqUiNumericEdit* registeredNumericEdit(const CObArray& controls, const CWnd* container,
                                        UINT controlId);
CTqUiNumericEdit* registeredNumericEdit(const CObArray& controls, const CWnd* control);

// A tooltip request about a window tool whose handle lies beyond the
// control ids the message maps route.
bool isWindowToolRequest(const NMHDR* header);
// The control id a tooltip request is about (the tool's window's id when the
// tool is a window).
UINT toolTipControlId(const NMHDR* header);
// The text of a container's own tooltip rule for a child: the edit's
// tooltip, else a bitmap button's caption; empty for id 0 or no child.
CString containerToolTip(const CObArray& controls, const CWnd* container, UINT controlId);
// Hands the text over: in the notification's field when it fits, else by
// pointer to `keep`, which the container holds on to.
void deliverToolTip(NMHDR* header, const CString& text, std::wstring& keep);

}  // namespace tqbase
