#pragma once
// Starting other programs (the help viewer): always with an argument
// vector, never through a shell, so no text from outside is ever read as a
// command. Tests install a starter that records the call instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "wincore/wintypes.h"
#include "wincore/winuser.h"

namespace wc {

struct ProgramStart {
    std::wstring program;                 // native path of the program
    std::vector<std::wstring> arguments;  // without the program itself
    std::wstring folder;                  // working folder; empty: the current one
};

// Answers whether the program was started. The default starter spawns the
// program without waiting for it.
using ProgramStarter = std::function<bool(const ProgramStart&)>;
void setProgramStarter(ProgramStarter starter);  // empty: back to the default
bool startProgram(const ProgramStart& start);
// Runs the program and waits for it (never through the starter); false
// when it could not be started.
bool runProgram(const ProgramStart& start, int& exitCode);

// A Windows command line split into arguments by the runtime's rules:
// blanks separate, double quotes group, 2n backslashes before a quote give
// n and the quote delimits, 2n+1 give n and a literal quote, other
// backslashes are literal, and "" inside quotes is a literal quote.
std::vector<std::wstring> splitCommandLine(std::wstring_view line);

}  // namespace wc

inline constexpr INT_PTR SE_ERR_FNF = 2;
inline constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;

// The "open" verb (or none) starts `file` with `parameters` split as a
// command line; the answer is above 32 on success, as Windows answers.
HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file,
                        const wchar_t* parameters, const wchar_t* folder, int show);
#define ShellExecute ShellExecuteW
