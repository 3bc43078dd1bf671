#pragma once
// The host's demonstration commands, each library's listed in a table that
// its header declares: the host includes the headers and registers every
// table's commands, checks a command's arguments, the module it needs and
// the open drawing itself, and opens the library only then, since opening it
// brings in the module it links and LOAD must stay what does that. Every
// library's entries have one signature: they take one run and answer what
// they made.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class ZcDbDatabase;

namespace dozuv {

// One run of a demonstration: what the host hands the entry and what the
// entry hands back for the transcript and the output folder.
struct DemoRun {
    const wchar_t* command = nullptr;  // the command's name, for messages
    ZcDbDatabase* db = nullptr;        // the current drawing; null when none is open
    std::vector<std::wstring> args;    // the arguments after the name, as the script gave them
    // The values of the number arguments (kinds 'n', 'i', '+', '0') and of
    // the plan points ('p': x, then y), in order, as the host read them.
    std::vector<double> numbers;
    // The file arguments (kinds 'f' and 'o'), in order: read from the
    // script's folder, written to the output folder.
    std::vector<std::filesystem::path> files;
    std::vector<std::wstring> report;  // lines for the transcript, printed first
    std::wstring error;                // why it failed: "Error: <command>: <error>"
    // Pictures for the host to write to the output files, in their order.
    std::vector<std::string> pictures;
    // When the pictures come in rounds (each round a picture for every
    // output file, in their order), each round's mark: its pictures are
    // written to the output files' names with the mark before the
    // extension ("-2": "a.svg" to "a-2.svg"). Empty: one round, written to
    // the names as given.
    std::vector<std::wstring> pictureRounds;
    // The host's report of a long command's progress (unset outside the host).
    std::function<void(const std::wstring& phase, long long done, long long total)> progress;
    // Says what the entry does now and, with a total, how far it is.
    void say(const std::wstring& phase, long long done = 0, long long total = 0) const {
        if (progress) progress(phase, done, total);
    }
};

// The entry every demonstration exports (extern "C", by the name its table
// gives): the number of things it made, or -1 when it failed.
using DemoEntry = int (*)(DemoRun& run);

// What the host does around an entry.
enum DemoFlags : unsigned {
    kDemoDrawing = 1u << 0,  // a drawing must be open
    // The entry reads its answers from the script's next lines, under a lock
    // of the drawing; an answer that did not fit its prompt fails it.
    kDemoScriptedInput = 1u << 1,
    kDemoCountedFile = 1u << 2,  // the success line ends with the first argument
};

inline constexpr int kDemoAnyCount = -1;

struct DemoCommand {
    const wchar_t* name;
    const wchar_t* usage;  // the help line
    int minArgs;           // arguments after the name
    int maxArgs;           // or kDemoAnyCount
    // Said after "Error: " when the arguments do not fit their count or
    // kinds; "<name> takes no arguments" when null.
    const wchar_t* argsError;
    const char* entry;  // the library's DemoEntry
    // One letter per argument, checked before anything runs (arguments past
    // the last letter are texts): 't' text, 'n' number, 'i' whole number an int holds,
    // '+' number above 0, '0' number of 0 or more, 'p' plan point "x,y",
    // 'f' file read from the script's folder, 'o' file written to the output
    // folder, 'k' the command's keyword in any case, 'N' a name the user
    // gives, refused (naming the argument as `usage` does) when it is empty
    // or shows nothing but blanks and invisible characters.
    const wchar_t* kinds = L"";
    // The extension of each 'o' file, in order, blank-separated (".svg .png"):
    // what the command writes there, so a name that says otherwise is refused.
    const wchar_t* writes = L"";
    unsigned flags = 0;
    // On success "  <made><counted>" goes to the transcript; none when null.
    const wchar_t* counted = nullptr;
    // On failure without an error of the entry's: "Error: <name>: <failure>".
    const wchar_t* failure = L"nothing was added";
    const wchar_t* keyword = nullptr;
};

// A demonstration without arguments that adds what it made to the drawing.
constexpr DemoCommand drawingDemo(const wchar_t* name, const wchar_t* usage, const char* entry,
                                  const wchar_t* failure = L"nothing was added") {
    return {.name = name,
            .usage = usage,
            .minArgs = 0,
            .maxArgs = 0,
            .argsError = nullptr,
            .entry = entry,
            .flags = kDemoDrawing,
            .counted = L" object(s) added",
            .failure = failure};
}

// A demonstration library: a shared library beside the host that links the
// module it shows.
struct DemoTable {
    const char* file;            // "libdozuv….so"
    const wchar_t* module;       // the module it links, which LOAD must have brought
    const wchar_t* moduleTitle;  // how messages name it: "the style module"
    // A library whose classes objects of a drawing may keep stays in the
    // process once opened.
    bool stayLoaded;
    std::span<const DemoCommand> commands;
};

}  // namespace dozuv

// Declares or defines a demonstration's entry; the host finds it by name.
#define DOZUV_DEMO_ENTRY(name) \
    extern "C" __attribute__((visibility("default"))) int name(dozuv::DemoRun& run)
