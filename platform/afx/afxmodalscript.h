#pragma once
// Modal runs without a person: a test registers a script for the next dialog
// (by run-time class, template id or kind) and the modal run hands the live
// dialog to it; the script drives it with input and ends it. A dialog with no
// script ends at once with IDCANCEL. Every run is recorded with what it
// showed, nested runs included.
#include <functional>
#include <string>
#include <vector>

#include "afx/cruntimeclass.h"
#include "wincore/winuser.h"

class CDialog;

namespace afx {

struct ModalRun {
    CDialog* dialog = nullptr;  // the live dialog; null for message boxes and folder browsers
    std::wstring kind;          // run-time class name, "MessageBox" or "FolderDialog"
    UINT templateId = 0;
    std::wstring caption;
    std::wstring text;   // message boxes: the text; file dialogs: the initial file name
    UINT style = 0;      // message boxes: the style
    std::wstring path;   // file and folder dialogs: the chosen path
    INT_PTR result = 2;  // IDCANCEL
    bool ended = false;
    // Ends the run with the answer (a dialog through EndDialog).
    void end(INT_PTR answer);
};

using ModalScript = std::function<void(ModalRun&)>;

// Each script serves one run; scripts wait in the order they were registered.
void scriptModal(const CRuntimeClass* dialogClass, ModalScript script);
void scriptModal(UINT templateId, ModalScript script);
void scriptModal(const std::wstring& kind, ModalScript script);
void clearModalScripts();
std::size_t pendingModalScripts();

struct ShownDialog {
    std::wstring kind;
    UINT templateId = 0;
    std::wstring caption;
    std::wstring text;
    UINT style = 0;
    std::wstring filter;  // file dialogs
    std::wstring path;
    INT_PTR result = 0;
    int depth = 0;  // 1 for a run that no other run contains
    bool scripted = false;
    bool leftOpen = false;  // the script returned without ending the run
};
std::vector<ShownDialog> shownDialogs();
void clearShownDialogs();

// For the runs themselves: the script for a run (false when none waits), and
// the record of a run from its start to its end.
bool takeModalScript(const CRuntimeClass* dialogClass, UINT templateId, const std::wstring& kind,
                     ModalScript& out);
int modalDepth();
// Records the run's start and returns its index; the depth counts while open.
std::size_t beginModalRun(const ShownDialog& shown);
void endModalRun(std::size_t index, const ModalRun& run);
// Runs a modal run without a window (message boxes, common dialogs): the
// script, if any, is run and must end it; else it ends with the fallback.
INT_PTR runWindowlessModal(ModalRun& run, ShownDialog shown, const CRuntimeClass* cls,
                           INT_PTR fallback);

}  // namespace afx
