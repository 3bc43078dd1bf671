/*
 * Shows MText contents in a rich-text editor, or a block of the drawing in a viewer, and hands
 * back what the control reports along with a PNG picture of it. Each entry passes its arguments to
 * a helper, which hosts the control in a temporary window and returns a result struct. The entry
 * then either copies the struct's error to run.error and returns -1, or adds the report lines and
 * the picture and returns 0.
 */
#include "dozuvbasedemo.h"

#include "afx/afxwin.h"
#include "tqbase/ctquiricheditctrl.h"
#include "tqbase/tqgsviewer.h"
#include "wincore/format.h"
#include "zrx/rx/zrxerrorstatus.h"
#include "headless/dcpng.h"
#include "zrx/db/zdbobjectid.h"

namespace dozuv::basedemo {
namespace {

// Only ok tells whether the result is usable: when the picture fails, shown and contents are
// already filled, yet ok stays false and error is set.
struct RichTextResult {
    bool ok = false;
    std::wstring error;
    std::wstring shown;     // the editor's text, paragraphs on lines of their own
    std::wstring contents;  // the editor's text written back as MText contents
    std::string png;        // the editor's picture
};

struct PreviewResult {
    bool ok = false;
    std::wstring error;
    std::wstring view;  // the view the preview chose, for the transcript
    std::string png;    // the viewer's picture
};

constexpr UINT kEditorId = 100;
// The pictures' sizes in pixels.
constexpr int kEditorWidth = 480;
constexpr int kEditorHeight = 200;
constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 400;
constexpr long kDefaultTextHeight = 300;

// A top-level window for the control, destroyed with the demonstration.
class Frame : public CWnd {
public:
    // A constructor cannot return failure, so callers test m_hWnd before they use the frame as a
    // parent.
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

// Makes a round trip: the contents are parsed into the editor, then read out once as plain text
// and once as MText, so the two can be compared with the input. The frame is declared before the
// editor and so outlives it.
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
    // The window must still exist while it is rendered, so it is destroyed only afterwards; an
    // empty string means that no picture was made.
    r.png = tqheadless::renderWindowPng(editor, error);
    editor.DestroyWindow();
    if (r.png.empty()) {
        r.error = L"the picture cannot be made";
        return r;
    }
    r.ok = true;
    return r;
}

PreviewResult preview(ZcDbDatabase* db, const std::wstring& block, int width, int height,
                      bool orbit) {
    PreviewResult r;
    Frame frame(width, height);
    TqGsViewer viewer;
    // The editor's control id serves here too, since each control is the sole child of its own
    // frame.
    if (!frame.m_hWnd || !viewer.Create(L"AfxWnd", L"", WS_CHILD | WS_VISIBLE,
                                        CRect(0, 0, width, height), &frame, kEditorId)) {
        r.error = L"the viewer's window cannot be made";
        return r;
    }
    const Zcad::ErrorStatus es = viewer.initFromDrawing(db, block.c_str());
    if (es != Zcad::eOk) {
        r.error = L"the block \"" + block + L"\" cannot be shown: " + zcadErrorStatusText(es);
        viewer.DestroyWindow();
        return r;
    }
    // A margin about the drawing: one notch of the wheel back.
    viewer.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    if (orbit) {
        viewer.setOrbitEnabled(1);
        viewer.setMouseMode(TqGsViewer::kOrbit);
    }
    // Read after the wheel message, which SendMessage finishes before it returns, so the reported
    // field includes the margin and matches the picture.
    const ZcGePoint3d t = viewer.viewTarget();
    r.view = wc::format(L"target %.3f,%.3f,%.3f, field %.3f x %.3f", t.x, t.y, t.z,
                        viewer.fieldWidth(), viewer.fieldHeight());
    std::string error;
    r.png = tqheadless::renderWindowPng(viewer, error);
    viewer.clearAll();
    viewer.DestroyWindow();
    if (r.png.empty()) {
        r.error = L"the picture cannot be made";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace
}  // namespace dozuv::basedemo

DOZUV_DEMO_ENTRY(dozuvRichTextDemo) {
    const dozuv::basedemo::RichTextResult r = dozuv::basedemo::richText(
        run.args.at(1), dozuv::basedemo::kEditorWidth, dozuv::basedemo::kEditorHeight);
    if (!r.ok) {
        run.error = r.error;
        return -1;
    }
    run.report.push_back(L"Text:\n" + r.shown);
    run.report.push_back(L"Contents: " + r.contents);
    run.pictures.push_back(r.png);
    return 0;
}

DOZUV_DEMO_ENTRY(dozuvPreviewDemo) {
    // The third argument counts by its presence alone, whatever its text: two entries in args
    // leave orbit off, three turn it on.
    const dozuv::basedemo::PreviewResult r =
        dozuv::basedemo::preview(run.db, run.args.at(1), dozuv::basedemo::kPreviewWidth,
                                 dozuv::basedemo::kPreviewHeight, run.args.size() > 2);
    if (!r.ok) {
        run.error = r.error;
        return -1;
    }
    run.report.push_back(L"Preview: " + r.view);
    run.pictures.push_back(r.png);
    return 0;
}
