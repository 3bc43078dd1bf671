/*
 * Runs the hatch pattern dialog as a modal and hands the choice back through the caller's
 * pointers, each of which may be null.
 */
#include "tqbase/tqbspickers.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "internal/tqbasemodule.h"
#include "tqbase/tqbsdlgselecthatch.h"
#include "tqbase/tqbsfunctions.h"

namespace {

// One modal scope around a picker's dialog, closed on every path.
class ModalScope {
public:
    ModalScope() { tqbsBeginModalState(); }
    ~ModalScope() { tqbsEndModalState(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace

bool tqbsGetHatchPattern(int* patternType, CString* pattern, CString* folder, CWnd* parent) {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgSelectHatch dialog(parent);
    if (patternType) dialog.m_nPatternType = *patternType;
    if (pattern) dialog.m_strPattern = *pattern;
    // The folder only goes in: a folder changed in the dialog does not come back to the caller.
    if (folder) dialog.m_strFolder = *folder;
    INT_PTR answer;
    {
        // The inner block ends the modal state before the answer is tested, so Cancel leaves it as
        // OK does.
        ModalScope scope;
        answer = dialog.DoModal();
    }
    if (answer != IDOK) return false;
    if (patternType) *patternType = 1;
    if (pattern) *pattern = dialog.m_strPattern;
    return true;
}
