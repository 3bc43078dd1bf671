/*
 * Registers commands that run the utility module's prompts and dialogs through a demonstration
 * library loaded for each run. A handler checks its words where needed and passes a small callback
 * to one of two runners: one for prompts answered by the script, one for dialogs drawn to a
 * picture file. Both runners require the utility module, load the library, call the callback with
 * its function table and the current database, and print the report before judging success. The
 * callback runs inside the runner's call, so it may refer to the handler's locals.
 */
#include "host/hostinputcommands.h"

#include <filesystem>
#include <functional>

#include "host/hostdemolibrary.h"
#include "host/hostsession.h"
#include "host/inputdemo/dozuvinputdemo.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/ap.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

constexpr const wchar_t* kUtilitiesModule = L"TqUtilities23.zrx";

// Runs one demonstration inside a lock of the current drawing; an answer of
// the script that did not fit its prompt fails the command.
bool runInputDemo(
    HostSession& s, const std::vector<std::wstring>& a,
    const std::function<inputdemo::Result(const inputdemo::Api&, ZcDbDatabase*)>& run) {
    // The command's own word is a[0], so a call without arguments has size 1, and the list must
    // never be empty. The name also labels the document lock and the error messages.
    const std::wstring& name = a[0];
    if (a.size() != 1) {
        s.print(L"Error: " + name + L" takes no arguments; its answers follow on the next lines\n");
        return false;
    }
    if (!zcrxAppIsLoaded(kUtilitiesModule)) {
        s.print(L"Error: " + name + L" needs the utility module: LOAD " + kUtilitiesModule +
                L" first\n");
        return false;
    }
    ZcApDocument* doc = zcDocManager->curDocument();
    if (!doc) {
        s.print(L"Error: no drawing is open\n");
        return false;
    }
    // Declared before the result, so it is destroyed after it: what the library returned never
    // outlives the library object. Keep that order.
    DemoApiLibrary<inputdemo::Api> library("libdozuvinputdemo.so", "dozuvInputDemoApi");
    if (!library.api()) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    // Input errors gather on the one shared command line. Without this, an error left by an
    // earlier command would fail this one in the check after the run.
    zcedCommandLine().clearInputErrors();
    // Remembers whether the lock was granted, so that the unlock after the run only gives back a
    // lock that was taken.
    const bool locked = zcDocManager->lockDocument(doc, ZcAp::kWrite, name.c_str()) == Zcad::eOk;
    const inputdemo::Result result = run(*library.api(), doc->database());
    if (locked) zcDocManager->unlockDocument(doc);
    s.print(L"\n");
    for (const std::wstring& line : result.report) s.print(line + L"\n");
    // Tested before the result's own flag, because a malformed answer reaches the prompt as a
    // cancel, and a demonstration may treat a cancel as a normal end. Such a run fails here even
    // with result.ok set; its report has been printed by then.
    if (!zcedCommandLine().inputErrors().empty()) {
        s.print(L"Error: command " + name + L" did not get the input it asked for\n");
        return false;
    }
    if (!result.ok) {
        s.print(L"Error: " + name + L": " + result.error + L"\n");
        return false;
    }
    return true;
}

// Runs a dialog or control demonstration and writes its picture.
bool runPictureDemo(
    HostSession& s, const std::wstring& name, const std::wstring& file,
    const std::function<inputdemo::Result(const inputdemo::Api&, ZcDbDatabase*)>& run) {
    if (!zcrxAppIsLoaded(kUtilitiesModule)) {
        s.print(L"Error: " + name + L" needs the utility module: LOAD " + kUtilitiesModule +
                L" first\n");
        return false;
    }
    std::filesystem::path path;
    // The output name is settled before the library is loaded, so a refused name ends the command
    // without running the demonstration.
    if (!s.outputPath(file, path)) return false;
    DemoApiLibrary<inputdemo::Api> library("libdozuvinputdemo.so", "dozuvInputDemoApi");
    if (!library.api()) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    // Unlike the prompt runner, this one takes no document lock and accepts that no drawing is
    // open, passing a null database. A callback that uses the database needs its handler to check
    // for a drawing first.
    ZcApDocument* doc = zcDocManager->curDocument();
    const inputdemo::Result result = run(*library.api(), doc ? doc->database() : nullptr);
    for (const std::wstring& line : result.report) s.print(line + L"\n");
    // A failed demonstration returns before the write below, so its picture data is never put in
    // the output's place.
    if (!result.ok) {
        s.print(L"Error: " + name + L": " + result.error + L"\n");
        return false;
    }
    // Whole or not at all, and never through a link in its place.
    if (wc::replaceFile(wc::fromUtf8(path.string()), result.png) != 0) {
        s.print(L"Error: cannot write " + file + L"\n");
        return false;
    }
    s.print(L"Wrote " + file + L"\n");
    return true;
}

}  // namespace

// The handlers capture nothing and receive the session as a parameter at each call, so registering
// them stores no reference to it here.
void registerInputCommands(HostSession& session) {
    session.addHostCommand(
        L"GRADECALC",
        L"GRADECALC <file.png> - the utility module's grade calculator: units switched, a "
        L"projection typed, OK; a picture of the dialog",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The command word counts too: "GRADECALC a.png" arrives as two words, a[0] being the
            // name used in messages and a[1] the file.
            if (a.size() != 2) {
                s.print(L"Error: GRADECALC takes the name of the PNG file to write\n");
                return false;
            }
            return runPictureDemo(s, a[0], a[1], [](const inputdemo::Api& api, ZcDbDatabase*) {
                return api.gradeCalculator();
            });
        });
    session.addHostCommand(
        L"PICKLAYERS",
        L"PICKLAYERS <file.png> <prefix> - the utility module's layer list over the drawing's "
        L"layers, preselected by the prefix and inverted; a picture of the dialog",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 3) {
                s.print(L"Error: PICKLAYERS takes a PNG file name and a layer name prefix\n");
                return false;
            }
            // Checked here because the picture runner lets a missing drawing through, while this
            // callback hands the database on to read its layers.
            if (!zcDocManager->curDocument()) {
                s.print(L"Error: no drawing is open\n");
                return false;
            }
            const std::wstring prefix = a[2];
            // Capturing the prefix by reference is sound only because the runner calls the
            // callback before it returns; a runner that stored it for later would need a copy.
            return runPictureDemo(s, a[0], a[1],
                                  [&prefix](const inputdemo::Api& api, ZcDbDatabase* db) {
                                      return api.pickLayers(db, prefix);
                                  });
        });
    session.addHostCommand(
        L"TREELIST",
        L"TREELIST <file.png> - the utility module's tree-list control with images, buttons, a "
        L"list, a yes/no and a read-only column, clicked and edited; a picture of it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 2) {
                s.print(L"Error: TREELIST takes the name of the PNG file to write\n");
                return false;
            }
            // The database parameter is ignored, so this command works with no drawing open.
            return runPictureDemo(s, a[0], a[1], [](const inputdemo::Api& api, ZcDbDatabase*) {
                return api.treeList();
            });
        });
    session.addHostCommand(
        L"SELECTLAYERS",
        L"SELECTLAYERS - the utility module's selection by entities or whole layers (answers on "
        L"the following lines: Layer/Entity, entity picks, Диалог, Enter)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The words are passed on unchecked, since the prompt runner itself refuses anything
            // beyond the command name. The answers are not among them: they are read from the
            // following script lines while the callback runs.
            return runInputDemo(
                s, a, [](const inputdemo::Api& api, ZcDbDatabase* db) { return api.select(db); });
        });
    session.addHostCommand(
        L"JIGPLINE",
        L"JIGPLINE - enter a polyline with the utility module's polyline jig (points, Дуга, "
        L"длИна, Радиус, Угол, Замкнуть, Откат ... on the following lines)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runInputDemo(
                s, a, [](const inputdemo::Api& api, ZcDbDatabase* db) { return api.polyline(db); });
        });
    session.addHostCommand(
        L"JIGPLINEEX",
        L"JIGPLINEEX - enter a polyline with the utility module's extended polyline jig "
        L"(Russian keywords, answers on the following lines)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // Differs from JIGPLINE only in the library function called; the lock, the clearing of
            // input errors and the checks afterwards are the runner's.
            return runInputDemo(s, a, [](const inputdemo::Api& api, ZcDbDatabase* db) {
                return api.polylineEx(db);
            });
        });
}

}  // namespace dozuv
