// The host's user-interface library: dialog names and keys, named dialog
// data kept per name in the registry, the typed-value edit's checks, and
// stepping aside for the drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "afx/afxwin.h"
#include "headless/windowinput.h"
#include "wincore/registry.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ui.h"

namespace {

namespace fs = std::filesystem;

// Its run-time class name, supplied by the DYNAMIC macros, is what GetDialogName falls back on.
class NamedDialog : public CZcUiDialog {
    DECLARE_DYNAMIC(NamedDialog)
public:
    NamedDialog() : CZcUiDialog(0) {}
};
IMPLEMENT_DYNAMIC(NamedDialog, CZcUiDialog)

struct UiDialogs : ::testing::Test {
    fs::path registry;
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's registry.
        registry = fs::temp_directory_path() / ("zrx-ui-" + std::to_string(::getpid()));
        // An earlier process may have had the same id, so leftovers go before the root is set.
        fs::remove_all(registry);
        wc::Registry::setRoot(registry.wstring());
    }
    void TearDown() override { fs::remove_all(registry); }
};

TEST_F(UiDialogs, DataIsKeptPerDialogNameUnderTheDialogKey) {
    NamedDialog d;
    EXPECT_EQ(d.GetDialogName(), CString(L"NamedDialog")) << "the class name until one is given";
    d.SetDialogName(L"Оси");
    EXPECT_EQ(d.GetDialogKey(), CString(L"Software\\dozuv\\Dialogs\\Оси"));
    ASSERT_TRUE(d.SetDialogData(L"Текст", L"значение"));
    ASSERT_TRUE(d.SetDialogData(L"Число", DWORD{42}));
    CString text;
    // 7 is a marker that neither stored value equals, so a read that writes the number shows.
    DWORD number = 7;
    ASSERT_TRUE(d.GetDialogData(L"Текст", text));
    EXPECT_EQ(text, CString(L"значение"));
    ASSERT_TRUE(d.GetDialogData(L"Число", number));
    EXPECT_EQ(number, 42u);
    // A value of the other kind, or of another name, is not there.
    number = 7;
    EXPECT_FALSE(d.GetDialogData(L"Текст", number));
    EXPECT_EQ(number, 7u);
    NamedDialog other;
    other.SetDialogName(L"Профиль");
    EXPECT_FALSE(other.GetDialogData(L"Текст", text));
    EXPECT_FALSE(d.SetDialogData(nullptr, L"x"));
    // The cast picks the string overload; a null value is refused just as a null name is.
    EXPECT_FALSE(d.SetDialogData(L"x", static_cast<const wchar_t*>(nullptr)));
    // Kept in the registry: after a restart the same name reads the same value.
    wc::Registry::reload();
    NamedDialog again;
    again.SetDialogName(L"Оси");
    ASSERT_TRUE(again.GetDialogData(L"Текст", text));
    EXPECT_EQ(text, CString(L"значение"));
}

TEST_F(UiDialogs, TheEditsChecksByKindAndRange) {
    struct Case {
        DWORD mask;
        double lower, upper;
        const wchar_t* text;
        ZCUI_ERROR_CODE code;
    };
    // A range includes its bounds: of 0 to 10, 10 passes and 10.001 does not. With
    // kZcUiEditAngleRangeRadians the bounds are radians while the text is still degrees: 90 is
    // about 1.571, inside 0 to 1.6 and outside 0 to 1.5. "abc" has no number at its start and
    // "12abc" has one with something after it, so the two get different codes.
    const Case cases[] = {
        {0, 0, 0, L"что угодно", kZcUiErrorNone},
        {kZcUiEditNumeric, 0, 0, L" 12.5 ", kZcUiErrorNone},
        {kZcUiEditNumeric, 0, 0, L"", kZcUiErrorNotNumber},
        {kZcUiEditNumeric, 0, 0, L"abc", kZcUiErrorNotNumber},
        {kZcUiEditNumeric, 0, 0, L"12abc", kZcUiErrorTrailing},
        {kZcUiEditNumeric, 0, 10, L"10", kZcUiErrorNone},
        {kZcUiEditNumeric, 0, 10, L"10.001", kZcUiErrorRange},
        {kZcUiEditNumeric, 0, 10, L"-1", kZcUiErrorRange},
        {kZcUiEditNumeric, 5, 5, L"-1000", kZcUiErrorNone},  // equal bounds: no range
        {kZcUiEditAngle, 0, 0, L"x", kZcUiErrorNotAngle},
        {kZcUiEditAngle, 0, 90, L"45", kZcUiErrorNone},
        {kZcUiEditAngle | kZcUiEditAngleRangeRadians, 0, 1.6, L"90", kZcUiErrorNone},
        {kZcUiEditAngle | kZcUiEditAngleRangeRadians, 0, 1.5, L"90", kZcUiErrorRange},
    };
    for (const Case& c : cases) {
        // A new edit for each row, so no mask or range carries over from the one before.
        CZcUiEdit edit;
        edit.SetStyleMask(c.mask);
        edit.SetRange(c.lower, c.upper);
        CString text(c.text);
        EXPECT_EQ(edit.ValidateData(text), c.code) << CString(c.text).str().size();
    }
    CZcUiEdit edit;
    CString typed(L" 1 234,5 ");
    // True means the text was changed: the blanks go and the decimal comma becomes a point, so " 1
    // 234,5 " ends as "1234.5".
    EXPECT_TRUE(edit.ConvertData(typed));
    EXPECT_EQ(typed, CString(L"1234.5"));
    EXPECT_FALSE(edit.ConvertData(typed)) << "already in the host's form";
    // The radians flag alone does not make the edit an angle one.
    edit.SetStyleMask(kZcUiEditNumeric | kZcUiEditAngleRangeRadians);
    EXPECT_TRUE(edit.IsStyleMaskSet(kZcUiEditNumeric));
    EXPECT_FALSE(edit.IsStyleMaskSet(kZcUiEditAngle));
}

TEST_F(UiDialogs, EditorCommandsHideTheDialogAndThePromptComesBack) {
    // Declared before the dialog, so it is destroyed after it.
    tqheadless::ScopedWindowSystem windows;
    AFX_DIALOG_TEMPLATE t;
    t.id = 8201;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 100;
    t.cy = 50;
    // Only the address counts: it stands for the module that the template is registered under and
    // removed with.
    static char module;
    AfxRegisterDialogTemplate(&module, t);
    CZcUiDialog d(8201, nullptr, &module);
    ASSERT_TRUE(d.Create(8201));
    d.ShowWindow(SW_SHOW);
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), TRUE) << "the base keeps the focus";
    d.BeginEditorCommand();
    EXPECT_TRUE(d.EditorCommandActive());
    EXPECT_FALSE(d.IsWindowVisible());
    d.CompleteEditorCommand();
    EXPECT_TRUE(d.IsWindowVisible());
    d.CompleteEditorCommand();  // a second one does nothing
    EXPECT_TRUE(d.IsWindowVisible());
    // Earlier output would otherwise stand before the prompt in the transcript.
    zcedCommandLine().clearTranscript();
    zcedPostCommandPrompt();
    EXPECT_EQ(zcedCommandLine().transcript(), L"\nCommand: ");
    // The window goes first, then the template it was made from.
    d.DestroyWindow();
    AfxUnregisterWindowResources(&module);
}

}  // namespace
