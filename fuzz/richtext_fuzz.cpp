// Fuzzes the rich text editor's MText conversions: the input (UTF-8, bad
// bytes included) is read as MText contents. When it reads, what the editor
// writes must read back to the same text, and so must what it writes then:
// no text is lost on the way back. (Formats may round: heights and indents
// are written with four decimals.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "afx/afxwin.h"
#include "fuzz_common.h"
#include "tqbase/ctquiricheditctrl.h"
#include "wincore/codepage.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

struct Editor {
    CWnd parent;
    CTqUiRichEditCtrl editor;
    ZcApDocument* doc = nullptr;
    Editor() {
        zcDocManager->newDocument(doc);
        parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 260, nullptr,
                        nullptr);
        editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 410, 250), &parent, 101);
        editor.Init(ZcDbObjectId(), ZcCmColor(), 300);
    }
    std::wstring shown() {
        CString text = editor.GetText();
        text.Replace(L"\r\n", L"\r");
        return text.GetString();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Editor* e = new Editor();
    const std::wstring contents =
        wc::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (e->editor.AnalizeContext(contents.c_str()) != 1) return 0;
    const std::wstring first = e->shown();
    const CString written = e->editor.GetContents();
    fuzz::require(e->editor.AnalizeContext(written) == 1);
    fuzz::require(e->shown() == first);
    fuzz::require(e->editor.AnalizeContext(e->editor.GetContents()) == 1);
    fuzz::require(e->shown() == first);
    return 0;
}
