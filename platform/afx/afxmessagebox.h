#pragma once
// Message boxes without a screen: every box is recorded (owner, text, caption,
// style and the answer given) so that a test can read what the user would have
// seen, and answered from a script (a modal script of kind "MessageBox", see
// afx/afxmodalscript.h, or else the answers below); with no scripted answer a
// box answers as if it were closed without a choice, so nothing ever waits
// for a person.
#include <string>
#include <vector>

#include "wincore/cstring.h"
#include "wincore/wintypes.h"

// Button sets, icons and default buttons of a box's style.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONSTOP = MB_ICONERROR;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The window that has the focus among the program's windows: none in a
// program without windows, unless a test sets one.
HWND GetActiveWindow();

// Shows (records) a box and answers the next scripted answer, or the answer of
// closing it without a choice: IDOK for MB_OK, IDABORT for abort/retry/ignore,
// IDNO for yes/no, IDCANCEL for every set with a cancel button.
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
#define MessageBox MessageBoxW

// The framework's box: the caption is the program's title (afx::messageBoxTitle).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

namespace afx {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT style = 0;
    int answer = 0;
};

// Boxes shown so far, oldest first.
std::vector<MessageBoxRecord> shownMessageBoxes();
void clearShownMessageBoxes();
// Answers for the next boxes, used in order; a box with none left answers by
// the rule above.
void scriptMessageBoxAnswers(std::vector<int> answers);
// The answer of a box closed without a choice, for a style.
int unansweredMessageBoxResult(UINT style);

void setActiveWindow(HWND window);
void setMessageBoxTitle(const std::wstring& title);
std::wstring messageBoxTitle();

}  // namespace afx
