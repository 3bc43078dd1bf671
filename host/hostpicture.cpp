/*
 * Adds the host command that draws the current drawing into PNG bytes in memory and puts them in
 * the output folder. The handler checks its words first, then the open drawing, then the output
 * name, and only then renders and writes. Each failure returns false, on which the session takes
 * back the outputs noted for the command.
 */
#include "host/hostpicture.h"

#include <algorithm>
#include <charconv>

#include "host/hostsession.h"
#include "headless/png.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/ap.h"

namespace dozuv {

namespace {
constexpr int kDefaultWidth = 1000;
}  // namespace

void registerPngCommand(HostSession& session) {
    session.addHostCommand(
        L"PNG",
        L"PNG <file.png> [width] - draw the current drawing's model space as a PNG picture (1000 "
        L"pixels wide unless given)",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            int width = kDefaultWidth;
            if (a.size() == 3) {
                // Narrowing keeps only the low byte: U+0131 would turn into '1' (0x31), so the
                // wide text is checked for ASCII as well.
                std::string narrow(a[2].begin(), a[2].end());
                auto [end, ec] =
                    std::from_chars(narrow.data(), narrow.data() + narrow.size(), width);
                bool ascii =
                    std::all_of(a[2].begin(), a[2].end(), [](wchar_t c) { return c < 0x80; });
                // The parse must use up the whole word: "800px" stops at the p, and a number too
                // large for int sets ec.
                if (!ascii || ec != std::errc() || end != narrow.data() + narrow.size()) {
                    s.print(L"Error: PNG: the width must be a whole number of pixels\n");
                    return false;
                }
            }
            if (a.size() < 2 || a.size() > 3) {
                s.print(L"Error: PNG takes an output file name and an optional width\n");
                return false;
            }
            ZcApDocument* doc = zcDocManager->curDocument();
            if (!doc) {
                s.print(L"Error: no drawing is open\n");
                return false;
            }
            std::filesystem::path path;
            if (!s.outputPath(a[1], path, L".png")) return false;
            std::string error;
            s.progress(L"drawing");
            std::string png = tqheadless::renderPng(doc->database(), width, error);
            // Empty bytes mean the rendering failed, with the reason in error.
            if (png.empty()) {
                s.print(L"Error: PNG: " + fromUtf8(error) + L"\n");
                return false;
            }
            // Whole or not at all, and never through a link in its place.
            s.progress(L"writing");
            if (wc::replaceFile(wc::fromUtf8(path.string()), png) != 0) {
                s.print(L"Error: cannot write " + a[1] + L"\n");
                return false;
            }
            s.print(L"Wrote " + a[1] + L"\n");
            return true;
        });
}

}  // namespace dozuv
