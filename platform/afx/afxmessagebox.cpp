/*
 * Answers message boxes at once and keeps a record of them, without waiting for input. Both
 * AfxMessageBox forms end in MessageBoxW, which settles a fallback answer, offers the box to the
 * modal scripts and records the outcome. The queued answers, the records, the title and the active
 * window share one state behind one mutex.
 */
#include "afx/afxmessagebox.h"

#include <deque>
#include <mutex>

#include "afx/afxmodalscript.h"
#include "afx/afxresource.h"

namespace {

struct MessageBoxState {
    std::mutex mutex;
    std::vector<afx::MessageBoxRecord> shown;
    std::deque<int> script;
    HWND active = nullptr;
    std::wstring title;
};

MessageBoxState& state() {
    static MessageBoxState s;
    return s;
}

}  // namespace

HWND GetActiveWindow() {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    return s.active;
}

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    MessageBoxState& s = state();
    afx::MessageBoxRecord record;
    record.owner = hWnd;
    record.text = lpText ? lpText : L"";
    // Windows shows "Error" when no caption is given.
    record.caption = lpCaption ? lpCaption : L"Error";
    record.style = uType;
    // The answer for the button set is only the start: a queued answer replaces it, so a MB_YESNO
    // box falls back to IDNO, or to IDYES if that is queued first. The queued answer is used up
    // even when a modal script then decides otherwise.
    int fallback = afx::unansweredMessageBoxResult(uType);
    {
        std::lock_guard lock(s.mutex);
        if (!s.script.empty()) {
            fallback = s.script.front();
            s.script.pop_front();
        }
    }
    // A modal script for message boxes has the last word; it runs without
    // the lock, since it may show further boxes.
    afx::ModalRun run;
    run.kind = L"MessageBox";
    run.caption = record.caption;
    run.text = record.text;
    run.style = uType;
    afx::ShownDialog shown;
    shown.kind = run.kind;
    shown.caption = record.caption;
    shown.text = record.text;
    shown.style = uType;
    // The record is stored once the run has returned, so a box shown from inside the script is
    // listed before this one, and a script that throws leaves no record here.
    record.answer = static_cast<int>(afx::runWindowlessModal(run, shown, nullptr, fallback));
    std::lock_guard lock(s.mutex);
    s.shown.push_back(record);
    return record.answer;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    // Both helpers release the mutex before MessageBoxW locks it; it is not recursive, so they
    // must not be called with it held.
    return MessageBoxW(GetActiveWindow(), lpszText, afx::messageBoxTitle().c_str(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    CString text;
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text.GetString(), nType, nIDPrompt);
}

namespace afx {

std::vector<MessageBoxRecord> shownMessageBoxes() {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    return s.shown;
}

// Unused queued answers go too; the title and the active window stay.
void clearShownMessageBoxes() {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    s.shown.clear();
    s.script.clear();
}

void scriptMessageBoxAnswers(std::vector<int> answers) {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    // Replaces answers still waiting instead of adding to them.
    s.script.assign(answers.begin(), answers.end());
}

int unansweredMessageBoxResult(UINT style) {
    // The mask drops icon and default-button bits: MB_YESNO with MB_ICONQUESTION is 0x24, which
    // leaves 0x04.
    switch (style & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

void setActiveWindow(HWND window) {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    s.active = window;
}

void setMessageBoxTitle(const std::wstring& title) {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    s.title = title;
}

std::wstring messageBoxTitle() {
    MessageBoxState& s = state();
    std::lock_guard lock(s.mutex);
    return s.title;
}

}  // namespace afx
