/*
 * Starts other programs with posix_spawn and splits Windows command lines into arguments.
 * ShellExecuteW resolves the file, splits the parameters and hands a ProgramStart to startProgram,
 * which calls the installed starter or, without one, spawnProgram. runProgram goes straight to
 * spawnProgram and waits for the exit code. The starter is shared state, read and replaced under
 * gStarterMutex.
 */
#include "wincore/program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"

extern char** environ;

namespace wc {
namespace {

std::mutex gStarterMutex;
ProgramStarter& starter() {
    static ProgramStarter s;
    return s;
}

// A null exitCode means start and return at once; otherwise the call blocks until the program
// ends, and -1 stands for an end by signal.
bool spawnProgram(const ProgramStart& start, int* exitCode) {
    std::vector<std::string> args;
    args.push_back(toUtf8(start.program));
    for (const std::wstring& a : start.arguments) args.push_back(toUtf8(a));
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string folder = start.folder.empty() ? std::string() : resolvePath(start.folder).string();
    // The folder changes in the child only; this process keeps its own.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    int r = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return false;
    if (exitCode) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) return false;
        }
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // The viewer runs on its own; a thread reaps it when it ends.
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

void setProgramStarter(ProgramStarter s) {
    std::lock_guard<std::mutex> lock(gStarterMutex);
    starter() = std::move(s);
}

bool startProgram(const ProgramStart& start) {
    ProgramStarter s;
    {
        // The starter is copied under the lock and called outside it, so a starter may itself call
        // setProgramStarter without a deadlock.
        std::lock_guard<std::mutex> lock(gStarterMutex);
        s = starter();
    }
    return s ? s(start) : spawnProgram(start, nullptr);
}

bool runProgram(const ProgramStart& start, int& exitCode) {
    return spawnProgram(start, &exitCode);
}

std::vector<std::wstring> splitCommandLine(std::wstring_view line) {
    std::vector<std::wstring> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == L' ' || line[i] == L'\t')) ++i;
        if (i >= n) break;
        // An argument starts even at a quote, so "" alone gives an empty argument; a quote left
        // open runs to the end of the line.
        std::wstring arg;
        bool quoted = false;
        while (i < n && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
            if (line[i] == L'\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == L'\\') ++slashes, ++i;
                if (i < n && line[i] == L'"') {
                    // Three backslashes before a quote give one backslash and a literal quote;
                    // four give two, and the quote is left for the next turn, which toggles
                    // quoted.
                    arg.append(slashes / 2, L'\\');
                    if (slashes % 2) {
                        arg.push_back(L'"');
                        ++i;
                    }
                } else {
                    arg.append(slashes, L'\\');
                }
            } else if (line[i] == L'"') {
                if (quoted && i + 1 < n && line[i + 1] == L'"') {
                    arg.push_back(L'"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(line[i++]);
            }
        }
        out.push_back(std::move(arg));
    }
    return out;
}

}  // namespace wc

HINSTANCE ShellExecuteW(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* folder, int) {
    auto code = [](INT_PTR c) { return reinterpret_cast<HINSTANCE>(c); };
    // A null or empty verb counts as "open".
    if (verb && *verb && wc::compareNoCase(verb, L"open") != 0) return code(SE_ERR_NOASSOC);
    if (!file || !*file) return code(SE_ERR_FNF);
    wc::ProgramStart start;
    start.program = wc::pathText(wc::resolvePath(file));
    if (parameters) start.arguments = wc::splitCommandLine(parameters);
    if (folder) start.folder = folder;
    return wc::startProgram(start) ? code(42) : code(SE_ERR_FNF);
}
