/*
 * Adds to a session the commands that demonstrate the base module's dialogs and controls and leave
 * PNG pictures in the output folder. A handler checks its words first, then that the base module
 * is loaded, then claims its output names, and only after that opens the demonstration library and
 * calls one function of its table. The handlers share runPictureDemo, except PROPGRID, which takes
 * a number as well and hands the library a path instead of getting picture bytes back. Reports and
 * errors go to the session's transcript, and a handler's false marks the command as failed.
 */
#include "host/hostuicommands.h"

#include <functional>

#include "host/hostdrawingcommands.h"
#include "host/hostdemolibrary.h"
#include "host/hostsession.h"
#include "host/uidemo/dozuvuidemo.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

// Serves both the loaded check and the LOAD hint in the error texts, so the name a user is told to
// load is the one tested.
constexpr const wchar_t* kBaseModule = L"TqBase23.zrx";

// `path` is the confined path that outputPath made, while `name` is the word from the script and
// is used only in messages, so the transcript shows what the user typed and not the full path.
bool writePicture(HostSession& s, const std::wstring& name, const std::filesystem::path& path,
                  const std::string& png) {
    // Whole or not at all, and never through a link in its place.
    if (wc::replaceFile(wc::fromUtf8(path.string()), png) != 0) {
        s.print(L"Error: cannot write " + name + L"\n");
        return false;
    }
    // Printed only once the file is in place, so a "Wrote" line in the transcript stands for a
    // finished picture.
    s.print(L"Wrote " + name + L"\n");
    return true;
}

// Runs one demonstration and writes its pictures (one, or two when the
// demonstration makes two) to the output folder.
bool runPictureDemo(HostSession& s, const std::vector<std::wstring>& a,
                    const std::function<uidemo::Result(const uidemo::Api&)>& run,
                    int pictures = 1) {
    const std::wstring& name = a[0];
    // The words include the command itself as a[0], hence the +1: one picture needs 2 words, two
    // pictures need 3. This check also makes the later reads of a[1] and a[2] valid.
    if (a.size() != static_cast<std::size_t>(pictures) + 1) {
        s.print(L"Error: " + name +
                (pictures == 1 ? L" takes the name of the PNG file to write\n"
                               : L" takes the names of the two PNG files to write\n"));
        return false;
    }
    if (!zcrxAppIsLoaded(kBaseModule)) {
        s.print(L"Error: " + name + L" needs the base module: LOAD " + kBaseModule + L" first\n");
        return false;
    }
    std::filesystem::path path, second;
    // Both names are claimed before the demonstration runs, so a refused name ends the command
    // before any drawing is done. a[2] is read only when two pictures are expected.
    if (!s.outputPath(a[1], path)) return false;
    if (pictures == 2 && !s.outputPath(a[2], second)) return false;
    // Declared before the result, so it is destroyed after it: the library object outlives the
    // strings and picture bytes its code returned. Moving it into a narrower scope would lose that
    // order.
    DemoApiLibrary<uidemo::Api> library("libdozuvuidemo.so", "dozuvUiDemoApi");
    if (!library.api()) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    const uidemo::Result result = run(*library.api());
    // The report comes before the test of `ok`, so a failed demonstration still leaves in the
    // transcript the lines that lead up to its error.
    for (const std::wstring& line : result.report) s.print(line + L"\n");
    if (!result.ok) {
        s.print(L"Error: " + name + L": " + result.error + L"\n");
        return false;
    }
    if (!writePicture(s, a[1], path, result.png)) return false;
    // With one picture the test stops here and secondPng is not looked at. With two, a failed
    // second write fails the whole command although the first file was already written; the
    // session then takes back the outputs noted for it.
    return pictures == 1 || writePicture(s, a[2], second, result.secondPng);
}

}  // namespace

// Only stores the handlers; no library is opened until a command runs. The lambdas capture nothing
// and receive the session as an argument, so they hold no reference to this function's parameter.
void registerUiCommands(HostSession& session) {
    session.addHostCommand(
        L"CONTROLS",
        L"CONTROLS <file.png> - numeric edits and bitmap buttons of the base module in a "
        L"dialog: a value typed out of range, one taken with Enter; a picture of the dialog",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.controls(); });
        });
    session.addHostCommand(
        L"PROPGRID",
        L"PROPGRID <file.png> [<value columns>] - fill a property grid, drive it by input and "
        L"draw it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The number of value columns when the script gives none; parseNumber overwrites it
            // otherwise.
            double columns = 3;
            // The order of the tests matters: a[2] is read only when there are 3 words, and the
            // last comparison sees the value parseNumber has just stored. It refuses fractions:
            // 2.5 is cut to 2 and differs, while 4 stays 4 and passes.
            if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && !parseNumber(a[2], columns)) ||
                columns != static_cast<int>(columns)) {
                s.print(
                    L"Error: PROPGRID takes a picture file and an optional number of value "
                    L"columns\n");
                return false;
            }
            if (!zcrxAppIsLoaded(kBaseModule)) {
                s.print(std::wstring(L"Error: PROPGRID needs the base module: LOAD ") +
                        kBaseModule + L" first\n");
                return false;
            }
            std::filesystem::path file;
            if (!s.outputPath(a[1], file)) return false;
            DemoApiLibrary<uidemo::Api> library("libdozuvuidemo.so", "dozuvUiDemoApi");
            if (!library.api()) {
                s.print(L"Error: " + library.error() + L"\n");
                return false;
            }
            // Here the library gets the path and draws to it itself, so no writePicture follows
            // and the success message is printed below instead.
            const uidemo::Result result =
                library.api()->propertyGrid(file, static_cast<int>(columns));
            if (!result.ok) {
                s.print(L"Error: PROPGRID: " + result.error + L"\n");
                return false;
            }
            s.print(L"Property grid with " + std::to_wstring(static_cast<int>(columns)) +
                    L" value column(s) drawn to " + a[1] + L"\n");
            // Unlike in runPictureDemo, the report is printed after the test of `ok`, so a failed
            // PROPGRID leaves only its error line.
            for (const std::wstring& line : result.report) s.print(line + L"\n");
            return true;
        });
    session.addHostCommand(
        L"HATCHES",
        L"HATCHES <previews.png> <dialog.png> - hatch previews of patterns of the host's "
        L"\"zwcadiso.pat\" (\"SOLID\" black, line patterns clipped to the square) and the hatch "
        L"selection dialog with a pattern chosen from its list",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The 2 must agree with the file names in the help text: it sets the number of words
            // required and makes secondPng be written. For `HATCHES a.png b.png` the result's png
            // goes to a.png and its secondPng to b.png.
            return runPictureDemo(
                s, a, [](const uidemo::Api& api) { return api.hatches(); }, 2);
        });
    session.addHostCommand(
        L"PICKERS",
        L"PICKERS <lineweights.png> <linetypes.png> - the line weight dialog with a weight "
        L"chosen by the keyboard, and the line type dialog listing the host's \"zwcadiso.lin\"",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(
                s, a, [](const uidemo::Api& api) { return api.pickers(); }, 2);
        });
    session.addHostCommand(
        L"LAYERDIALOG",
        L"LAYERDIALOG <dialog.png> <rows.png> - the layer choice dialog over two drawings made "
        L"for it: the layers sorted by line weight, a layer of the other drawing copied in; and "
        L"the property grid's layer rows",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(
                s, a, [](const uidemo::Api& api) { return api.layers(); }, 2);
        });
    session.addHostCommand(
        L"COLORDIALOG",
        L"COLORDIALOG <file.png> - the colour dialog of the base module: its three palettes, "
        L"257 refused without by entity, a swatch chosen by a double click",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.colorDialog(); });
        });
    session.addHostCommand(
        L"TABS",
        L"TABS <file.png> - a tabbed dialog of the base module: a value out of range keeps "
        L"its tab, a good one lets the tab change, Cancel closes without a message",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.tabs(); });
        });
    session.addHostCommand(
        L"TOOLDIALOG",
        L"TOOLDIALOG <pin-up.png> <pin-down.png> - a tool window of the base module: its "
        L"caption with the pin and help icons, and collapsed to the caption strip once the pin "
        L"is down and the mouse has left it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The order of the names is fixed by the result: png goes to the first name, the
            // pin-up picture of the help text, and secondPng to the second.
            return runPictureDemo(
                s, a, [](const uidemo::Api& api) { return api.toolDialog(); }, 2);
        });
    session.addHostCommand(
        L"MENUCONTROLS",
        L"MENUCONTROLS <file.png> - the base module's drop-down button with its bitmap menu, "
        L"pick and select buttons, a gradient static text, a link naming a program (refused) "
        L"and a tree combo box, driven by clicks; a picture of them",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a,
                                  [](const uidemo::Api& api) { return api.standaloneControls(); });
        });
    session.addHostCommand(
        L"LISTCTRL",
        L"LISTCTRL <file.png> - the base module's extended list with a column of every data "
        L"type, edited by clicks, typing and the colour dialog; a picture of it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.listControl(); });
        });
    session.addHostCommand(
        L"PROGRESS",
        L"PROGRESS <file.png> - the base module's progress dialog over 500000 positions, "
        L"interrupted with \"Прервать\"; a picture of it half-way",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // With no count given the default of 1 applies, so `PROGRESS a.png` passes with its 2
            // words, and a second file name is refused, not ignored.
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.progress(); });
        });
}

}  // namespace dozuv
