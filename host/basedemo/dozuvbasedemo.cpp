#include "dozuvbasedemo.h"

#include "afx/afxwin.h"
#include "tqbase/ctquiricheditctrl.h"
#include "testing/dcpng.h"
#include "zrx/db/zdbobjectid.h"

namespace dozuv::basedemo {
namespace {

constexpr UINT kEditorId = 100;
constexpr long kDefaultTextHeight = 300;

// A top-level window for the control, destroyed with the demonstration.
class Frame : public CWnd {
public:
    Frame(int width, int height) {
        CreateEx(0, L"AfxWnd", L"dozuv", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                 nullptr);
    }
    ~Frame() override {
        if (m_hWnd) DestroyWindow();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};

RichTextResult richText(const std::wstring& contents, int width, int height) {
    RichTextResult r;
    Frame frame(width, height);
    CTqUiRichEditCtrl editor;
    if (!frame.m_hWnd || !editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                        CRect(0, 0, width, height), &frame, kEditorId)) {
        r.error = L"the editor's window cannot be made";
        return r;
    }
    editor.Init(ZcDbObjectId(), ZcCmColor(), kDefaultTextHeight);
    if (!editor.AnalizeContext(contents.c_str())) {
        r.error = L"the contents cannot be read (see the message above)";
        editor.DestroyWindow();
        return r;
    }
    CString shown = editor.GetText();
    shown.Replace(L"\r\n", L"\n");
    r.shown = shown.GetString();
    r.contents = editor.GetContents().GetString();
    std::string error;
    r.png = tqtesting::renderWindowPng(editor, error);
    editor.DestroyWindow();
    if (r.png.empty()) {
        r.error = L"the picture cannot be made";
        return r;
    }
    r.ok = true;
    return r;
}

const Api kApi{&richText};

}  // namespace
}  // namespace dozuv::basedemo

extern "C" const dozuv::basedemo::Api* dozuvBaseDemoApi() {
    return &dozuv::basedemo::kApi;
}
