/*
 * Matches modal runs with the scripts waiting for them and keeps a history of the runs. A run
 * takes its script, opens a record with beginModalRun and completes it by index with endModalRun;
 * runWindowlessModal performs that whole sequence for runs without a window. The state is shared
 * and has no lock.
 */
#include "afx/afxmodalscript.h"

#include <deque>

#include "afx/cdialog.h"

namespace {

// Each scriptModal overload fills one of the three keys; a null, zero or empty key matches
// nothing.
struct PendingScript {
    const CRuntimeClass* dialogClass = nullptr;
    UINT templateId = 0;
    std::wstring kind;
    afx::ModalScript script;
};

struct ModalState {
    std::deque<PendingScript> scripts;
    std::vector<afx::ShownDialog> shown;
    int depth = 0;
};

ModalState& modal() {
    // Never deleted, so it stays usable while other statics are destroyed.
    static ModalState* s = new ModalState;
    return *s;
}

}  // namespace

namespace afx {

void ModalRun::end(INT_PTR answer) {
    result = answer;
    ended = true;
    if (dialog) dialog->EndDialog(static_cast<int>(answer));
}

void scriptModal(const CRuntimeClass* dialogClass, ModalScript script) {
    modal().scripts.push_back({dialogClass, 0, {}, std::move(script)});
}

void scriptModal(UINT templateId, ModalScript script) {
    modal().scripts.push_back({nullptr, templateId, {}, std::move(script)});
}

void scriptModal(const std::wstring& kind, ModalScript script) {
    modal().scripts.push_back({nullptr, 0, kind, std::move(script)});
}

void clearModalScripts() {
    modal().scripts.clear();
}

std::size_t pendingModalScripts() {
    return modal().scripts.size();
}

std::vector<ShownDialog> shownDialogs() {
    return modal().shown;
}

void clearShownDialogs() {
    modal().shown.clear();
}

// The earliest registered match wins, whichever key it matches by. It leaves the queue before it
// runs, so a nested run cannot take it again; without a match, out is untouched.
bool takeModalScript(const CRuntimeClass* dialogClass, UINT templateId, const std::wstring& kind,
                     ModalScript& out) {
    auto& scripts = modal().scripts;
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        const bool match = (it->dialogClass && it->dialogClass == dialogClass) ||
                           (it->templateId && it->templateId == templateId) ||
                           (!it->kind.empty() && it->kind == kind);
        if (!match) continue;
        out = std::move(it->script);
        scripts.erase(it);
        return true;
    }
    return false;
}

int modalDepth() {
    return modal().depth;
}

std::size_t beginModalRun(const ShownDialog& shown) {
    ModalState& s = modal();
    ++s.depth;
    s.shown.push_back(shown);
    s.shown.back().depth = s.depth;
    // An index stays usable when nested runs grow the vector, where a reference could dangle.
    return s.shown.size() - 1;
}

void endModalRun(std::size_t index, const ModalRun& run) {
    ModalState& s = modal();
    if (s.depth > 0) --s.depth;
    // The history may have been cleared during the run; the depth is still lowered first.
    if (index >= s.shown.size()) return;
    ShownDialog& shown = s.shown[index];
    shown.result = run.result;
    shown.path = run.path;
    shown.leftOpen = shown.scripted && !run.ended;
}

INT_PTR runWindowlessModal(ModalRun& run, ShownDialog shown, const CRuntimeClass* cls,
                           INT_PTR fallback) {
    ModalScript script;
    // Set before beginModalRun copies the record, because endModalRun reads the flag from that
    // copy.
    shown.scripted = takeModalScript(cls, run.templateId, run.kind, script);
    const std::size_t index = beginModalRun(shown);
    run.result = fallback;
    if (shown.scripted) {
        try {
            script(run);
        } catch (...) {
            // Closes the record on a throw as well, or the depth would stay raised for later runs.
            endModalRun(index, run);
            throw;
        }
        // A result the script assigned without calling end() is discarded.
        if (!run.ended) run.result = fallback;
    }
    endModalRun(index, run);
    return run.result;
}

}  // namespace afx
