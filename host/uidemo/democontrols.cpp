/*
 * Drives dialogs and controls with simulated keys, clicks and mouse moves, with no user present,
 * and hands back report lines, PNG pictures and an ok or error state. Modal dialogs get their
 * script through scriptModal before DoModal starts; the script runs while the window exists, and
 * the code after DoModal reads what the dialog object and the message box log still hold. The tool
 * dialog and the progress window are modeless and are driven directly, step by step. Dialog
 * templates are built in memory under one shared handle and unregistered again at the end of each
 * run, so every run registers its own first.
 */
#include "internal/dozuvuidemos.h"

#include "afx/afxmessagebox.h"
#include "afx/afxmodalscript.h"
#include "afx/afxwinresource.h"
#include "afx/cdataexchange.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqbase/ctquibitmapbutton.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquinumericangedit.h"
#include "tqbase/ctquinumericdbledit.h"
#include "tqbase/ctquinumericintedit.h"
#include "tqbase/ctquitabchilddialog.h"
#include "tqbase/ctquitabmaindialog.h"
#include "tqbase/ctquitooldialog.h"
#include "tqbase/tqbsprogress.h"
#include "wincore/sysmetrics.h"
#include "zrx/ed/zedmainframe.h"

namespace dozuv::uidemo {

namespace {

// The library's own resources live under this handle.
char gInstance;
// The address of gInstance serves as the handle; the byte's value plays no part. Registering,
// creating and unregistering must all use this same handle.
HINSTANCE instance() {
    return &gInstance;
}

constexpr UINT kControlsTemplate = 9100;
// The five button ids must stay consecutive and in this order: DoDataExchange binds kNormal + i to
// m_buttons[i], so 9104 goes to index 0 and kCheck, 9108, to index 4.
enum : int {
    kLength = 9101,
    kCount,
    kAngle,
    kNormal,
    kHot,
    kPressed,
    kDisabled,
    kCheck,
};

std::wstring text(const CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s.str();
}

// 16 × 16: a target mark on magenta, the transparent colour of the corners.
HBITMAP pickImage() {
    // One DWORD per pixel as 0xRRGGBB, row by row, so the pixel at (x, y) is px[y * 16 + x].
    std::vector<DWORD> px(256, 0xFF00FF);
    for (int i = 0; i < 16; ++i) {
        // Draws row 7 and column 7 in one pass: i = 3 sets index 115, which is (3, 7), and index
        // 55, which is (7, 3).
        px[static_cast<std::size_t>(7 * 16 + i)] = 0x1F3A68;
        px[static_cast<std::size_t>(i * 16 + 7)] = 0x1F3A68;
    }
    // The outline of the 5 by 5 square from 5 to 9, drawn after the cross so that it covers the
    // cross where they meet, as at (7, 5).
    for (int y = 5; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            if (y == 5 || y == 9 || x == 5 || x == 9)
                px[static_cast<std::size_t>(y * 16 + x)] = 0xD03030;
    // CreateBitmap copies the pixels, so the vector may go when the function returns. The caller
    // receives a new bitmap on each call.
    return CreateBitmap(16, 16, 1, 32, px.data());
}

void registerControlsTemplate() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kControlsTemplate;
    t.caption = L"Элементы управления";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 310;
    t.cy = 150;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // The order of the items is also the tab order. Labels carry the id -1 because nothing looks
    // them up.
    t.items = {
        {L"Static", L"Длина, м:", -1, WS_VISIBLE, 0, 7, 9, 60, 8},
        {L"Edit", L"", kLength, tab | WS_BORDER, 0, 70, 7, 70, 12},
        {L"Static", L"Количество:", -1, WS_VISIBLE, 0, 7, 27, 60, 8},
        {L"Edit", L"", kCount, tab | WS_BORDER, 0, 70, 25, 70, 12},
        {L"Static", L"Угол, град:", -1, WS_VISIBLE, 0, 7, 45, 60, 8},
        {L"Edit", L"", kAngle, tab | WS_BORDER, 0, 70, 43, 70, 12},
        {L"Button", L"Обычная", kNormal, tab, 0, 7, 66, 71, 16},
        {L"Button", L"Под мышью", kHot, tab, 0, 82, 66, 71, 16},
        {L"Button", L"Нажата", kPressed, tab, 0, 157, 66, 71, 16},
        {L"Button", L"Недоступна", kDisabled, tab, 0, 232, 66, 71, 16},
        {L"Button", L"С привязкой", kCheck, tab | BS_AUTOCHECKBOX | BS_LEFT, 0, 7, 90, 90, 16},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0, 139, 129, 50, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 195, 129, 50, 14},
        {L"Button", L"Справка", 9, tab, 0, 251, 129, 52, 14},
    };
    AfxRegisterDialogTemplate(instance(), t);
}

// The members are attached to the template's controls by DoDataExchange, then filled by
// OnInitDialog. The two value callbacks log what the numeric edits decide, and controls() reads
// the log after the window has closed.
class ControlsDialog : public CTqUiDialog {
    DECLARE_DYNAMIC(ControlsDialog)
public:
    ControlsDialog() : CTqUiDialog(kControlsTemplate, nullptr, instance()) {
        SetDialogName(L"TqBase-ControlsDemo");
    }
    CTqUiNumericDblEdit m_length;
    CTqUiNumericIntEdit m_count;
    CTqUiNumericAngEdit m_angle;
    // The index selects the state shown: 0 plain, 1 under the mouse, 2 pushed, 3 disabled, 4 a
    // check box.
    CTqUiBitmapButton m_buttons[5];
    std::vector<std::wstring> changes;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kLength, m_length);
        DDX_Control(pDX, kCount, m_count);
        DDX_Control(pDX, kAngle, m_angle);
        for (int i = 0; i < 5; ++i) DDX_Control(pDX, kNormal + i, m_buttons[i]);
    }
    BOOL OnInitDialog() override {
        // The base call comes first because it runs the data exchange; before it the members have
        // no windows to work on.
        CTqUiDialog::OnInitDialog();
        // The last two arguments are the limits, here 0 to 1000.5; the script in controls() relies
        // on 2000 lying outside them.
        m_length.Set(12.5, L"Длина", 2, 0, 1000.5);
        m_count.Set(4, L"Количество", 1, 100);
        m_angle.Set(45, L"Угол", 2, 0, 360);
        // The casts give the three edit classes one pointer type, which the braced list needs for
        // its element type to be deduced.
        for (CWnd* edit : {static_cast<CWnd*>(&m_length), static_cast<CWnd*>(&m_count),
                           static_cast<CWnd*>(&m_angle)})
            AddEditControl(edit);
        for (CTqUiBitmapButton& b : m_buttons) {
            // Each button gets a bitmap of its own, so no handle is shared between them.
            b.SetImage(pickImage(), TRUE);
            b.EnableImageOnly(false);
            b.SetTextAlign(0);
            AddEditControl(&b);
        }
        // Index 0 is left as it is for comparison. Index 1 shows its state once the script moves
        // the mouse over it, so nothing here makes it look hot.
        m_buttons[1].SetIsToolButton(1);
        m_buttons[2].SetPush(1);
        m_buttons[3].EnableWindow(FALSE);
        m_buttons[4].SetCheck(1);
        return TRUE;
    }
    void AfterChangeValue(CTqUiNumericEdit* edit) override {
        changes.push_back(edit->GetCaption().str() + L": accepted " + text(*edit));
    }
    void CancelChangeValue(CTqUiNumericEdit* edit) override {
        // The text is read from the window at the time of the call, so the line shows what the
        // edit displays after the refusal, not what was typed.
        changes.push_back(edit->GetCaption().str() + L": refused, shows " + text(*edit) +
                          L" again");
    }
};
IMPLEMENT_DYNAMIC(ControlsDialog, CTqUiDialog)

}  // namespace

Result controls() {
    Result r;
    registerControlsTemplate();
    // The message box log is shared by the demos; without clearing it, boxes from an earlier run
    // would appear in this report.
    afx::clearShownMessageBoxes();
    ControlsDialog dialog;
    std::string error;
    // Must be set before DoModal, which does not return until the dialog ends. The script captures
    // the locals by reference, and they all outlive that call.
    afx::scriptModal(RUNTIME_CLASS(ControlsDialog), [&](afx::ModalRun& run) {
        // A length out of range, typed and left: refused with the range message.
        dialog.m_length.SetFocus();
        // Setting the text by code clears an edit's modified flag, so SetModify marks it as if
        // typed. 2000 is above the limit of 1000.5, and moving the focus to m_count sets off the
        // check.
        dialog.m_length.SetWindowText(L"2000");
        dialog.m_length.SetModify(TRUE);
        dialog.m_count.SetFocus();
        // A good one taken with Enter, which moves to OK without closing.
        dialog.m_length.SetWindowText(L"250.75");
        dialog.m_length.SetModify(TRUE);
        tqheadless::pressKey(VK_RETURN);
        r.report.push_back(
            L"Enter in \"Длина\" moved the focus to " +
            std::wstring(CWnd::GetFocus() == dialog.GetDlgItem(IDOK) ? L"OK" : L"elsewhere"));
        // The mouse is placed just before the picture is taken, so that the second button is drawn
        // as hovered.
        tqheadless::moveMouseTo(dialog.m_buttons[1].GetSafeHwnd());
        r.png = tqheadless::renderWindowPng(dialog.GetSafeHwnd(), error);
        // Ends the modal loop with IDOK, the answer tested after DoModal; any other answer counts
        // as a failed run.
        run.end(IDOK);
    });
    const INT_PTR answer = dialog.DoModal();
    // Stands ahead of both returns below, so the templates are removed on failure as well.
    AfxUnregisterWindowResources(instance());
    for (const std::wstring& line : dialog.changes) r.report.push_back(line);
    for (const afx::MessageBoxRecord& box : afx::shownMessageBoxes()) {
        // Works on a copy, since the log is read only here, and turns line breaks into spaces so
        // that each message stays one report line.
        std::wstring shown = box.text;
        for (wchar_t& c : shown)
            if (c == L'\n') c = L' ';
        r.report.push_back(L"Message: " + shown);
    }
    // Success needs both the OK answer and a picture. An empty error text means rendering reported
    // nothing, so a general message is used instead.
    if (answer != IDOK || r.png.empty()) {
        r.error =
            error.empty() ? L"the dialog did not run" : std::wstring(error.begin(), error.end());
        return r;
    }
    wchar_t value[64];
    // The window is gone by now; the value comes from the member object. An accepted 250.75 prints
    // as "250.75".
    std::swprintf(value, 64, L"%.2f", dialog.m_length.GetValue());
    r.report.push_back(L"Closed with OK: length " + std::wstring(value) + L", count " +
                       std::to_wstring(dialog.m_count.GetValue()));
    r.ok = true;
    return r;
}

constexpr UINT kToolTemplate = 9200;

void registerToolTemplate() {
    AFX_DIALOG_TEMPLATE t;
    t.id = kToolTemplate;
    t.caption = L"Пикеты";
    t.style = WS_POPUP | WS_CAPTION;
    t.exStyle = WS_EX_TOOLWINDOW;
    t.cx = 200;
    t.cy = 60;
    t.items = {{L"Static", L"ПК 12+40,00", -1, WS_VISIBLE, 0, 7, 7, 120, 10}};
    AfxRegisterDialogTemplate(instance(), t);
}

// The window's caption band as a picture.
std::string captionPicture(CTqUiToolDialog& d, std::string& error) {
    // A wParam of 1 asks for the whole frame to be repainted. This must come before windowFrameLog
    // is read, so that the log holds the current caption.
    d.SendMessage(WM_NCPAINT, 1);
    CRect window;
    d.GetWindowRect(&window);
    CRect client;
    d.GetClientRect(&client);
    // The height is what the client area leaves over: a window 100 high with a client area of 75
    // gives a band of 25.
    return tqheadless::renderDcPng(afx::windowFrameLog(d.GetSafeHwnd()), window.Width(),
                                   window.Height() - client.Height(), error);
}

Result toolDialog() {
    Result r;
    registerToolTemplate();
    CTqUiToolDialog dialog;
    // The default constructor takes no instance, so the handle is set here, before Create looks
    // for the template.
    dialog.m_hResourceInstance = instance();
    dialog.SetHelpTheme(L"stations.htm");
    std::string error;
    if (!dialog.Create(kToolTemplate)) {
        AfxUnregisterWindowResources(instance());
        r.error = L"the tool dialog could not be made";
        return r;
    }
    dialog.ShowWindow(SW_SHOW);
    dialog.SendMessage(WM_NCACTIVATE, TRUE);
    CRect full;
    // The size before collapsing, kept for the report and for finding a point outside the window.
    dialog.GetWindowRect(&full);
    r.png = captionPicture(dialog, error);
    // Non-client mouse messages carry screen coordinates, so the centre of the pin is passed on
    // without conversion.
    const POINT pin = dialog.PinRect().CenterPoint();
    dialog.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pin.x, pin.y));
    r.report.push_back(std::wstring(L"Pin clicked: auto-hide ") +
                       (dialog.IsAutoHide() ? L"on" : L"off"));
    // The mouse goes to the drawing; the host asks whether the dialog keeps the focus.
    ::SetCursorPos(full.right + 300, full.bottom + 300);
    // The rectangle is read again after this message, so the report shows the size the dialog took
    // in answer to it.
    const LRESULT keeps = dialog.SendMessage(WM_ZCAD_KEEPFOCUS);
    CRect strip;
    dialog.GetWindowRect(&strip);
    r.report.push_back(L"Mouse gone: keeps the focus " + std::to_wstring(keeps) + L", window " +
                       std::to_wstring(full.Width()) + L" x " + std::to_wstring(full.Height()) +
                       L" collapsed to " + std::to_wstring(strip.Width()) + L" x " +
                       std::to_wstring(strip.Height()));
    r.secondPng = captionPicture(dialog, error);
    // The point is the centre of the collapsed strip, not of the full window, because the mouse
    // has to come back over what is still visible.
    dialog.SendMessage(WM_NCMOUSEMOVE, HTCAPTION,
                       MAKELPARAM(strip.CenterPoint().x, strip.CenterPoint().y));
    CRect back;
    dialog.GetWindowRect(&back);
    r.report.push_back(L"Mouse back: window " + std::to_wstring(back.Width()) + L" x " +
                       std::to_wstring(back.Height()));
    // The window goes before the local dialog object does, and before its template is
    // unregistered.
    dialog.DestroyWindow();
    AfxUnregisterWindowResources(instance());
    if (r.png.empty() || r.secondPng.empty()) {
        r.error = std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

Result progress() {
    Result r;
    CWnd* frame = zcedGetZcadFrame();
    TqBsProgress progress;
    progress.Init(0, frame, L"Прогресс", L"Пересчёт точек");
    // The range matches the loop below, 0 to 499999, so each index can be passed on as the
    // position.
    progress.StartOperation(0, 499999);
    r.report.push_back(L"Range 0..499999: step " + std::to_wstring(progress.GetStep()) +
                       std::wstring(L", frame ") +
                       (frame && !frame->IsWindowEnabled() ? L"disabled" : L"enabled"));
    // The cast is unchecked: it relies on the progress window being a TqBsDlgProgress, whose bar
    // the loop reads directly.
    auto* dialog = static_cast<TqBsDlgProgress*>(progress.GetWnd());
    // Starting last at -1 makes the first real position count as a move. stoppedAt stays -1 if the
    // loop runs to its end.
    int moves = 0, last = -1, stoppedAt = -1;
    std::string error;
    for (int i = 0; i < 500000; ++i) {
        progress.SetOperationProgress(i);
        const int pos = dialog->m_ctrlProgress.GetSafeHwnd() ? dialog->m_ctrlProgress.GetPos() : -1;
        // Counts changes of position, not calls: the readings 0, 0, 1, 1 give two moves. This
        // shows how seldom the bar is really moved over 500000 steps.
        if (pos != last) ++moves, last = pos;
        if (i == 250000) {
            progress.SetOperationText(L"Половина точек");
            r.png = tqheadless::renderWindowPng(dialog->GetSafeHwnd(), error);
        }
        // The click comes before the IsCanceled test of the same pass, so a cancel that takes
        // effect at once stops the loop at 400000 and leaves out the last 99999 passes.
        if (i == 400000) tqheadless::click(dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd());
        if (progress.IsCanceled()) {
            stoppedAt = i;
            break;
        }
    }
    r.report.push_back(L"The bar moved " + std::to_wstring(moves) + L" times");
    // The frame is examined before CompleteOperation, so the line tells what the cancel did to it
    // and not what completion does.
    r.report.push_back(L"\"Прервать\" pressed: stopped at " + std::to_wstring(stoppedAt) +
                       std::wstring(L", frame ") +
                       (frame && frame->IsWindowEnabled() ? L"enabled again" : L"still disabled"));
    progress.CompleteOperation();
    if (r.png.empty()) {
        r.error = std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

constexpr UINT kTabsTemplate = 9300, kProfilePage = 9301, kPlanPage = 9302;
constexpr int kTabControl = 9310, kStep = 9311, kScale = 9312;

void registerTabsTemplates() {
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    AFX_DIALOG_TEMPLATE main;
    main.id = kTabsTemplate;
    main.caption = L"Параметры чертежа";
    main.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    main.cx = 230;
    main.cy = 120;
    main.items = {
        {L"SysTabControl32", L"", kTabControl, tab, 0, 5, 5, 220, 88},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0, 64, 100, 50, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 120, 100, 50, 14},
        {L"Button", L"Справка", 9, tab, 0, 176, 100, 50, 14},
    };
    AfxRegisterDialogTemplate(instance(), main);
    AFX_DIALOG_TEMPLATE profile;
    profile.id = kProfilePage;
    // Pages are child windows without a caption, and at 210 by 60 they fit inside the 220 by 88
    // tab control.
    profile.style = WS_CHILD;
    profile.cx = 210;
    profile.cy = 60;
    profile.items = {{L"Static", L"Шаг пикетов, м:", -1, WS_VISIBLE, 0, 7, 9, 70, 8},
                     {L"Edit", L"", kStep, tab | WS_BORDER, 0, 80, 7, 60, 12}};
    AfxRegisterDialogTemplate(instance(), profile);
    AFX_DIALOG_TEMPLATE plan;
    plan.id = kPlanPage;
    plan.style = WS_CHILD;
    plan.cx = 210;
    plan.cy = 60;
    plan.items = {{L"Static", L"Масштаб 1:", -1, WS_VISIBLE, 0, 7, 9, 70, 8},
                  {L"Edit", L"", kScale, tab | WS_BORDER, 0, 80, 7, 60, 12}};
    AfxRegisterDialogTemplate(instance(), plan);
}

// A tab page with a single numeric edit. The constructor just stores the settings, because the
// edit has no window until the page is created; OnInitDialog then applies them. The page's
// template id comes from AddTab.
class StepPage : public CTqUiTabChildDialog {
public:
    StepPage(int id, const wchar_t* caption, double value, double lower, double upper)
        : CTqUiTabChildDialog(nullptr, instance()),
          m_id(id),
          m_caption(caption),
          m_value(value),
          m_lower(lower),
          m_upper(upper) {}
    CTqUiNumericDblEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiTabChildDialog::DoDataExchange(pDX);
        DDX_Control(pDX, m_id, m_edit);
    }
    BOOL OnInitDialog() override {
        CTqUiTabChildDialog::OnInitDialog();
        m_edit.Set(m_value, m_caption, 2, m_lower, m_upper);
        AddEditControl(&m_edit);
        return TRUE;
    }

private:
    int m_id;
    // Just the pointer is kept, so the text must outlive the page; the callers pass string
    // literals.
    const wchar_t* m_caption;
    double m_value, m_lower, m_upper;
};

class TabsDialog : public CTqUiTabMainDialog {
    DECLARE_DYNAMIC(TabsDialog)
public:
    TabsDialog()
        : CTqUiTabMainDialog(kTabsTemplate, nullptr, instance()),
          profile(kStep, L"Шаг пикетов", 20, 1, 100),
          plan(kScale, L"Масштаб", 500, 100, 5000) {
        // The positions 0 and 1 are the numbers that clickTab takes and GetActiveTab reports. The
        // pages are passed by address and are members, so they last as long as the dialog.
        AddTab(0, L"Профиль", kProfilePage, &profile);
        AddTab(1, L"План", kPlanPage, &plan);
    }
    StepPage profile, plan;
};
IMPLEMENT_DYNAMIC(TabsDialog, CTqUiTabMainDialog)

Result tabs() {
    Result r;
    registerTabsTemplates();
    afx::clearShownMessageBoxes();
    TabsDialog dialog;
    std::string error;
    // Clicks the middle of a tab's label. GetItemRect answers in the tab control's client
    // coordinates, so the point is converted to the screen for clickAt.
    auto clickTab = [&](int index) {
        CRect item;
        dialog.GetTabControl()->GetItemRect(index, &item);
        POINT p = item.CenterPoint();
        ::ClientToScreen(dialog.GetTabControl()->GetSafeHwnd(), &p);
        // The script clicks the same spot twice; a second on the simulated clock exceeds the usual
        // double-click time of 500 ms and keeps the clicks separate.
        tqheadless::advanceClock(std::chrono::seconds(1));
        tqheadless::clickAt(p);
    };
    afx::scriptModal(RUNTIME_CLASS(TabsDialog), [&](afx::ModalRun&) {
        dialog.profile.m_edit.SetFocus();
        // 250 is above the page's upper limit of 100, so the change of tab should be held back and
        // the report should show tab 0.
        dialog.profile.m_edit.SetWindowText(L"250");
        dialog.profile.m_edit.SetModify(TRUE);
        clickTab(1);
        r.report.push_back(L"\"Шаг пикетов\" 250, tab \"План\" clicked: the tab stays at " +
                           std::to_wstring(dialog.GetActiveTab()));
        r.png = tqheadless::renderWindowPng(dialog.GetSafeHwnd(), error);
        // 25 lies within 1 to 100, so the same click can now go through to tab 1.
        dialog.profile.m_edit.SetWindowText(L"25");
        dialog.profile.m_edit.SetModify(TRUE);
        clickTab(1);
        r.report.push_back(L"\"Шаг пикетов\" 25, tab \"План\" clicked: now at tab " +
                           std::to_wstring(dialog.GetActiveTab()));
        dialog.plan.m_edit.SetFocus();
        // 0 is below the lower limit of 100. Leaving it in place shows whether Cancel closes the
        // dialog without a range check.
        dialog.plan.m_edit.SetWindowText(L"0");
        dialog.plan.m_edit.SetModify(TRUE);
        // This click is what ends the dialog; the script makes no call to end the run itself.
        tqheadless::click(dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd());
        r.report.push_back(std::wstring(L"Cancel with \"Масштаб\" 0: ") +
                           (dialog.IsWindowVisible() ? L"still open" : L"closed, no message"));
    });
    const INT_PTR answer = dialog.DoModal();
    AfxUnregisterWindowResources(instance());
    for (const afx::MessageBoxRecord& box : afx::shownMessageBoxes()) {
        std::wstring shown = box.text;
        for (wchar_t& c : shown)
            if (c == L'\n') c = L' ';
        r.report.push_back(L"Message: " + shown);
    }
    wchar_t value[64];
    // The step is read from the page object after closing and reads "25.00" if the second entry
    // was accepted.
    std::swprintf(value, 64, L"%.2f", dialog.profile.m_edit.GetValue());
    r.report.push_back(L"Closed with " + std::wstring(answer == IDCANCEL ? L"Cancel" : L"OK") +
                       L": step " + value);
    // The picture alone decides success here; the answer of DoModal is just reported.
    if (r.png.empty()) {
        r.error = std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
