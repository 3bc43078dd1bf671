/*
 * Two host commands that each draw one control of the base module into a picture file. Both
 * handlers follow the same path: check the arguments, check that the module is loaded, open the
 * demonstration library, call its api, print the text of the result, then write the picture. A
 * step that fails returns false at once, so nothing after it runs. The text goes out before the
 * picture is written and therefore stays in the transcript even when the file cannot be written.
 */
#include "host/hostbasecommands.h"

#include <filesystem>

#include "host/basedemo/dozuvbasedemo.h"
#include "host/hostdemolibrary.h"
#include "host/hostsession.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

constexpr const wchar_t* kModule = L"TqBase23.zrx";
constexpr int kEditorWidth = 480;
constexpr int kEditorHeight = 200;
constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 400;

// The name is that of the calling command and serves only for the message. Both handlers call this
// before they open the library.
bool moduleLoaded(HostSession& s, const std::wstring& name) {
    if (zcrxAppIsLoaded(kModule)) return true;
    s.print(L"Error: " + name + L" needs the base module: LOAD " + kModule + L" first\n");
    return false;
}

// Whole or not at all, and never through a link in its place.
bool writePicture(HostSession& s, const std::wstring& name, const std::string& png) {
    std::filesystem::path path;
    if (!s.outputPath(name, path)) return false;
    // replaceFile gives 0 on success. The message names the file as the user typed it, not the
    // resolved path.
    if (wc::replaceFile(wc::fromUtf8(path.string()), png) != 0) {
        s.print(L"Error: cannot write " + name + L"\n");
        return false;
    }
    s.print(L"Wrote " + name + L"\n");
    return true;
}

}  // namespace

void registerBaseCommands(HostSession& session) {
    session.addHostCommand(
        L"RICHTEXT",
        L"RICHTEXT <png file> \"<MText contents>\" - read MText contents into the rich text "
        L"editor, draw it and write the contents back",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // a[0] is the command's own name, so two arguments make a size of 3.
            if (a.size() != 3) {
                s.print(L"Error: RICHTEXT takes a picture file name and the MText contents\n");
                return false;
            }
            if (!moduleLoaded(s, L"RICHTEXT")) return false;
            DemoApiLibrary<basedemo::Api> library("libdozuvbasedemo.so", "dozuvBaseDemoApi");
            if (!library.api()) {
                s.print(L"Error: " + library.error() + L"\n");
                return false;
            }
            // The result is declared after the library and so is destroyed before it.
            const basedemo::RichTextResult r =
                library.api()->richText(a[2], kEditorWidth, kEditorHeight);
            if (!r.ok) {
                s.print(L"Error: RICHTEXT: " + r.error + L"\n");
                return false;
            }
            s.print(L"Text:\n" + r.shown + L"\n");
            s.print(L"Contents: " + r.contents + L"\n");
            return writePicture(s, a[1], r.png);
        });
    session.addHostCommand(
        L"PREVIEW",
        L"PREVIEW <png file> <block name> [ORBIT] - show a block of the current drawing in the "
        L"drawing preview viewer (with the orbit circle when asked) and draw it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            // The word is compared in upper case, so "orbit" counts too. A fourth argument with
            // another word leaves this false and is refused by the next test instead of being
            // ignored.
            const bool orbit = a.size() == 4 && wc::toUpper(a[3]) == L"ORBIT";
            if (a.size() < 3 || a.size() > 4 || (a.size() == 4 && !orbit)) {
                s.print(
                    L"Error: PREVIEW takes a picture file name, a block name and an optional "
                    L"ORBIT\n");
                return false;
            }
            if (!moduleLoaded(s, L"PREVIEW")) return false;
            // The block is looked up in the current drawing, so this command needs an open
            // document where RICHTEXT does not.
            ZcApDocument* doc = zcDocManager->curDocument();
            if (!doc) {
                s.print(L"Error: no drawing is open\n");
                return false;
            }
            DemoApiLibrary<basedemo::Api> library("libdozuvbasedemo.so", "dozuvBaseDemoApi");
            if (!library.api()) {
                s.print(L"Error: " + library.error() + L"\n");
                return false;
            }
            const basedemo::PreviewResult r =
                library.api()->preview(doc->database(), a[2], kPreviewWidth, kPreviewHeight, orbit);
            if (!r.ok) {
                s.print(L"Error: PREVIEW: " + r.error + L"\n");
                return false;
            }
            s.print(L"Preview: " + r.view + L"\n");
            return writePicture(s, a[1], r.png);
        });
}

}  // namespace dozuv
