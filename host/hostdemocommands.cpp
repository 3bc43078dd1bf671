/*
 * Runs the demonstration commands from tables: one handler, runDemoCommand, serves every command,
 * and the table row says what it takes and needs. A DemoRun carries the state of one call. The
 * argument checks fill its numbers and files, the library's entry reads them and leaves report
 * lines, an error and pictures, and the host then prints and writes these. The order matters:
 * arguments, module, drawing and file names are all checked before the library is opened, so a
 * refused command never reaches its entry.
 */
#include "host/hostdemocommands.h"

#include <cmath>
#include <cwctype>
#include <sstream>
#include <utility>
#include <vector>

#include "host/alignmentdemo/dozuvalignmentdemo.h"
#include "host/basedemo/dozuvbasedemo.h"
#include "host/demo/dozuvdemo.h"
#include "host/geologydemo/dozuvgeologydemo.h"
#include "host/demokit/dozuvvisibletext.h"
#include "host/hostdemolibraries.h"
#include "host/hostdrawingcommands.h"
#include "host/hostsession.h"
#include "host/inputdemo/dozuvinputdemo.h"
#include "host/networkdemo/dozuvnetworkdemo.h"
#include "host/objectsdemo/dozuvobjectsdemo.h"
#include "host/profiledemo/dozuvprofiledemo.h"
#include "host/road/hostroadcommands.h"
#include "host/road/corridors/hostroadcorridorcommands.h"
#include "host/road/fences/hostroadfencecommands.h"
#include "host/road/networks/hostroadnetworkcommands.h"
#include "host/road/sections/hostroadsectioncommands.h"
#include "host/road/siteplan/hostroadsiteplancommands.h"
#include "host/road/volumes/hostroadvolumecommands.h"
#include "host/sectionsdemo/dozuvsectionsdemo.h"
#include "host/stylesdemo/dozuvstylesdemo.h"
#include "host/surfacedemo/dozuvsurfacedemo.h"
#include "host/topodemo/dozuvtopodemo.h"
#include "host/uidemo/dozuvuidemo.h"
#include "host/valuesdemo/dozuvvaluesdemo.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

// Every demonstration library of the host.
constexpr const DemoTable* kDemoTables[] = {
    &kDemoTable,        &kBaseDemoTable,     &kUiDemoTable,       &kInputDemoTable,
    &kObjectsDemoTable, &kStylesDemoTable,   &kValuesDemoTable,   &kAlignmentDemoTable,
    &kProfileDemoTable, &kSectionsDemoTable, &kSurfaceDemoTable,  &kTopoDemoTable,
    &kNetworkDemoTable, &kGeologyDemoTable,  &kRoadTable,         &kRoadSectionTable,
    &kRoadNetworkTable, &kRoadFenceTable,    &kRoadSitePlanTable, &kRoadVolumeTable,
    &kRoadCorridorTable};

// "x,y" in the plan.
bool readPlanPoint(const std::wstring& text, std::vector<double>& numbers) {
    // Exactly one comma is allowed: "3,4" adds 3 and 4 to the numbers, while "3" and "1,2,3" are
    // refused. Both halves are parsed before either is added, so a refused point leaves the list
    // as it was.
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring::npos || text.find(L',', comma + 1) != std::wstring::npos)
        return false;
    double x = 0, y = 0;
    if (!parseNumber(text.substr(0, comma), x) || !parseNumber(text.substr(comma + 1), y))
        return false;
    numbers.push_back(x);
    numbers.push_back(y);
    return true;
}

// A whole number an int holds: the range is checked before the value is
// compared with anything an int can hold.
bool isWholeInt(double value) {
    return value >= -2147483648.0 && value <= 2147483647.0 && value == std::trunc(value);
}

// Checks one argument by its kind letter. 'p' adds two numbers; 'n' (any number), 'i' (whole), '+'
// (above zero) and '0' (zero or more) add one. 'k' must match the command's keyword, which has to
// be in upper case in the table because only the argument is converted. Other letters pass
// unchecked here and add nothing, so positions in the numbers list are not positions of arguments.
bool readArgument(const DemoCommand& c, wchar_t kind, const std::wstring& arg,
                  std::vector<double>& numbers) {
    if (kind == L'p') return readPlanPoint(arg, numbers);
    if (kind == L'k') return c.keyword && wc::toUpper(arg) == c.keyword;
    if (kind != L'n' && kind != L'i' && kind != L'+' && kind != L'0') return true;
    double value = 0;
    if (!parseNumber(arg, value)) return false;
    if ((kind == L'i' && !isWholeInt(value)) || (kind == L'+' && !(value > 0)) ||
        (kind == L'0' && value < 0))
        return false;
    numbers.push_back(value);
    return true;
}

// How the command's help names its argument: "<name>" of "BOREHOLE <name>
// x,y ...", without the brackets of an optional one.
std::wstring argumentPlaceholder(const DemoCommand& c, std::size_t index) {
    std::wstring_view usage(c.usage);
    // Only the part before " - " names arguments; the description after it could contain brackets
    // of its own.
    usage = usage.substr(0, usage.find(L" - "));
    std::wistringstream words{std::wstring(usage)};
    std::wstring word;
    words >> word;  // the command's name
    // Index 0 reads one word past the command's name. For "BOREHOLE <name> x,y" that is "<name>";
    // index 1 gives "x,y", which has no brackets and so becomes "argument 2".
    for (std::size_t i = 0; i <= index && words >> word;) ++i;
    const std::size_t first = word.find(L'<'), last = word.rfind(L'>');
    return first != std::wstring::npos && last > first ? word.substr(first, last - first + 1)
                                                       : L"argument " + std::to_wstring(index + 1);
}

// The arguments' count and kinds; the numbers among them go to `run`. A
// name that shows nothing is refused naming the argument (`why`); other
// arguments that do not fit leave `why` empty.
bool readArguments(const DemoCommand& c, DemoRun& run, std::wstring& why) {
    const int count = static_cast<int>(run.args.size());
    // kDemoAnyCount lifts the upper bound only; minArgs still holds.
    if (count < c.minArgs || (c.maxArgs != kDemoAnyCount && count > c.maxArgs)) return false;
    const std::wstring kinds = c.kinds ? c.kinds : L"";
    // Letter i of the kinds describes argument i. Arguments beyond the last letter are accepted
    // without a check.
    for (std::size_t i = 0; i < run.args.size() && i < kinds.size(); ++i) {
        if (kinds[i] == L'N') {
            why = blankNameRefusal(argumentPlaceholder(c, i), run.args[i]);
            if (!why.empty()) return false;
        } else if (!readArgument(c, kinds[i], run.args[i], run.numbers)) {
            return false;
        }
    }
    return true;
}

// The file arguments resolved: read from the script's folder, written to the
// output folder (a name that would leave it is refused there).
bool resolveFiles(HostSession& s, const DemoCommand& c, DemoRun& run) {
    const std::wstring kinds = c.kinds ? c.kinds : L"";
    // The extensions stand in one string separated by blanks, one for each 'o' argument in order.
    // Once they run out the extension stays empty and outputPath is called without one.
    std::wistringstream writes(c.writes ? c.writes : L"");
    for (std::size_t i = 0; i < run.args.size() && i < kinds.size(); ++i) {
        if (kinds[i] == L'f') {
            // The files list gets one entry for each 'f' or 'o' argument, in argument order.
            // writePictures counts on this when it walks the kinds again.
            run.files.push_back(s.inputPath(run.args[i]));
        } else if (kinds[i] == L'o') {
            std::wstring extension;
            writes >> extension;
            std::filesystem::path path;
            if (extension.empty() ? !s.outputPath(run.args[i], path)
                                  : !s.outputPath(run.args[i], path, extension))
                return false;
            run.files.push_back(std::move(path));
        }
    }
    return true;
}

// The pictures the entry made, each to its output file in turn: whole or not
// at all, and never through a link in its place.
bool writePictures(HostSession& s, const DemoCommand& c, const DemoRun& run) {
    const std::wstring kinds = c.kinds ? c.kinds : L"";
    if (!run.pictureRounds.empty()) {
        // Each round to the output names with its mark before the extension
        // the command writes; a name so made is checked as a typed one is.
        std::wistringstream writes(c.writes ? c.writes : L"");
        std::vector<std::pair<std::wstring, std::wstring>> outputs;  // stem, extension
        for (std::size_t i = 0; i < run.args.size() && i < kinds.size(); ++i) {
            if (kinds[i] != L'o') continue;
            std::wstring extension;
            writes >> extension;
            const std::wstring& name = run.args[i];
            // With a declared extension the split is counted from the end: "plan.png" and ".png"
            // give 8 - 4 = 4, so the stem is "plan". Without one the last dot splits the name, and
            // a name with no dot is all stem. A mark "-1" then makes "plan-1.png".
            const std::size_t dot =
                extension.empty() ? name.rfind(L'.') : name.size() - extension.size();
            if (extension.empty() && dot != std::wstring::npos) extension = name.substr(dot);
            outputs.emplace_back(dot == std::wstring::npos ? name : name.substr(0, dot), extension);
        }
        std::size_t picture = 0;
        // The pictures are taken round by round: with two marks and two outputs, pictures 0 and 1
        // belong to the first mark, 2 and 3 to the second.
        for (const std::wstring& mark : run.pictureRounds)
            for (const auto& [stem, extension] : outputs) {
                // Fewer pictures than names is no failure; the remaining names are simply not
                // written.
                if (picture >= run.pictures.size()) return true;
                const std::wstring name = stem + mark + extension;
                std::filesystem::path path;
                if (!(extension.empty() ? s.outputPath(name, path)
                                        : s.outputPath(name, path, extension)))
                    return false;
                if (wc::replaceFile(wc::fromUtf8(path.string()), run.pictures[picture++]) != 0) {
                    s.print(L"Error: cannot write " + name + L"\n");
                    return false;
                }
                s.print(L"Wrote " + name + L"\n");
            }
        return true;
    }
    std::size_t picture = 0, file = 0;
    for (std::size_t i = 0; i < run.args.size() && i < kinds.size(); ++i) {
        if (kinds[i] != L'f' && kinds[i] != L'o') continue;
        // The file index moves on for inputs too, because the files list holds both sorts. With
        // kinds "fo" the output is files[1] while its picture is pictures[0].
        const std::filesystem::path& path = run.files[file++];
        if (kinds[i] != L'o' || picture >= run.pictures.size()) continue;
        if (wc::replaceFile(wc::fromUtf8(path.string()), run.pictures[picture++]) != 0) {
            s.print(L"Error: cannot write " + run.args[i] + L"\n");
            return false;
        }
        s.print(L"Wrote " + run.args[i] + L"\n");
    }
    return true;
}

// Carries one command from the typed words to its output and returns whether it succeeded.
// typed[0] is the command's name, so the run's arguments start at typed[1].
bool runDemoCommand(HostSession& s, const DemoTable& table, const DemoCommand& c,
                    const std::vector<std::wstring>& typed) {
    DemoRun run;
    run.command = c.name;
    run.args.assign(typed.begin() + 1, typed.end());
    std::wstring why;
    if (!readArguments(c, run, why)) {
        // The most exact message wins: a refused name first, then the command's own text, and for
        // a command without such text the statement that it takes no arguments.
        s.print(L"Error: " +
                (!why.empty()  ? c.name + (L": " + why)
                 : c.argsError ? std::wstring(c.argsError)
                               : c.name + std::wstring(L" takes no arguments")) +
                L"\n");
        return false;
    }
    if (!zcrxAppIsLoaded(table.module)) {
        s.print(std::wstring(L"Error: ") + c.name + L" needs " + table.moduleTitle + L": LOAD " +
                table.module + L" first\n");
        return false;
    }
    ZcApDocument* doc = zcDocManager->curDocument();
    // Either flag alone requires a drawing. A command with neither may run without one, and its
    // entry then gets a null db.
    if ((c.flags & (kDemoDrawing | kDemoScriptedInput)) && !doc) {
        s.print(L"Error: no drawing is open\n");
        return false;
    }
    run.db = doc ? doc->database() : nullptr;
    run.progress = [&s](const std::wstring& phase, long long done, long long total) {
        s.progress(phase);
        s.progressStep(done, total);
    };
    // File names are resolved before the entry runs, so a refused output name stops the command
    // before any work is done.
    if (!resolveFiles(s, c, run)) return false;
    // The library belongs to the session's collection and not to this call. Opening the same file
    // again may replace it, so the reference is not kept beyond the command.
    DemoLibrary& library = s.demoLibraries().open(table.file, table.stayLoaded);
    const DemoEntry entry = library.entry(c.entry);
    if (!entry) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    int made = 0;
    if (c.flags & kDemoScriptedInput) {
        // Errors left by an earlier command would otherwise be counted against this one in the
        // test after the run.
        zcedCommandLine().clearInputErrors();
        // The lock is given back only if it was obtained. The entry runs in either case.
        const bool locked = zcDocManager->lockDocument(doc, ZcAp::kWrite, c.name) == Zcad::eOk;
        made = entry(run);
        if (locked) zcDocManager->unlockDocument(doc);
        s.print(L"\n");
    } else {
        made = entry(run);
    }
    // The report is printed before the outcome is judged, so a command that fails still shows what
    // it reported.
    for (const std::wstring& line : run.report) s.print(line + L"\n");
    // Missing input fails the command whatever the entry returned, and no pictures are written
    // then.
    if ((c.flags & kDemoScriptedInput) && !zcedCommandLine().inputErrors().empty()) {
        s.print(std::wstring(L"Error: command ") + c.name +
                L" did not get the input it asked for\n");
        return false;
    }
    // A negative result means failure; zero is a valid count. The entry's own error text is
    // preferred to the table's general one.
    if (made < 0) {
        s.print(std::wstring(L"Error: ") + c.name + L": " +
                (run.error.empty() ? c.failure : run.error) + L"\n");
        return false;
    }
    if (c.counted) {
        std::wstring line = L"  " + std::to_wstring(made) + c.counted;
        // at(0) throws when there is no argument, so a command with this flag needs a minArgs of
        // at least 1.
        if (c.flags & kDemoCountedFile) line += run.args.at(0);
        s.print(line + L"\n");
    }
    return writePictures(s, c, run);
}

}  // namespace

std::span<const DemoTable* const> demoTables() {
    return kDemoTables;
}

// Each handler keeps a pointer to its table and a reference to its command, so the tables must
// stay in place for as long as the session can run them.
void registerDemoCommands(HostSession& session) {
    for (const DemoTable* table : demoTables())
        for (const DemoCommand& command : table->commands)
            session.addHostCommand(
                command.name, command.usage,
                [table, &command](HostSession& s, const std::vector<std::wstring>& a) {
                    return runDemoCommand(s, *table, command, a);
                });
}

}  // namespace dozuv
