/*
 * Supplies the product's names, registry key, resource strings and folders, starts the help
 * viewer, and carries small window, command-record, number-checking, class-registration and
 * id-list filing services. The modal functions share two pieces of state reached through tqbase
 * accessors, a list of registered frames and a nesting counter; tqbsMessageBox runs inside that
 * begin/end pair. Text formatting builds on string loading, and folder questions go to a separate
 * product module that may be absent, in which case callers get an empty string.
 */
#include "tqbase/tqbsfunctions.h"

#include <cmath>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/winredraw.h"
#include "internal/tqbaseresources.h"
#include "internal/tqbasemodule.h"
#include "internal/tqbshelp.h"
#include "internal/tqbsmessagebox.h"
#include "internal/tqbsrecord.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsrxclass.h"
#include "tqbase/tqgsviewer.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "wincore/modulehandle.h"
#include "wincore/program.h"
#include "wincore/security.h"
#include "wincore/sysmetrics.h"
#include "wincore/winpath.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedmainframe.h"

namespace {

// The maker, short name and version are also path parts of tqbsRegistryProductKey, so editing one
// moves the registry key that callers use.
constexpr const wchar_t* kManufacturer = L"ТАРВИНА";
constexpr const wchar_t* kProductName = L"BRASKEL DOZUV 2023";
constexpr const wchar_t* kProductNameShort = L"BRASKEL DOZUV";
constexpr const wchar_t* kProductVersion = L"23.0";
constexpr int kPlatformVersion = 11;
constexpr const wchar_t* kLinetypesFile = L"zwcadiso.lin";
constexpr const wchar_t* kHatchesFile = L"zwcadiso.pat";

// The outside product module is asked only when it is already loaded.
constexpr const wchar_t* kProductModule = L"TqProject19.arx";
using ProductFolderFn = CString (*)();

// GetModuleHandleW neither loads the module nor adds a reference to it. The export must match
// ProductFolderFn exactly, since the cast is unchecked; a missing module or export gives an empty
// string.
CString productModuleFolder(const char* function) {
    HMODULE module = GetModuleHandleW(kProductModule);
    if (!module) return CString();
    auto fn = reinterpret_cast<ProductFolderFn>(GetProcAddress(module, function));
    return fn ? fn() : CString();
}

// GetNext moves pos on before the frame is called, so a frame that unregisters itself during the
// call does not break the walk.
void eachFrame(void (CFrameWnd::*call)()) {
    CPtrList& frames = tqbase::frameWindows();
    POSITION pos = frames.GetHeadPosition();
    while (pos) (static_cast<CFrameWnd*>(frames.GetNext(pos))->*call)();
}

// Whole names are compared without regard to case; a prefix does not match.
bool isOneOf(const std::wstring& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (_wcsicmp(name.c_str(), n) == 0) return true;
    return false;
}

}  // namespace

CString tqbsGetManufacturerName() {
    return kManufacturer;
}
CString tqbsGetProductName() {
    return kProductName;
}
CString tqbsGetProductNameShort() {
    return kProductNameShort;
}
CString tqbsRegistryProductKey() {
    CString key;
    key.Format(L"Software\\%s\\%s\\%s\\", kManufacturer, kProductNameShort, kProductVersion);
    return key;
}
int tqbsPlatformVersion() {
    return kPlatformVersion;
}

HICON tqbsGetProductIcon() {
    CAfxResourceScope scope(tqbase::moduleInstance());
    // LoadIcon returns a shared icon, so the caller must not destroy the handle.
    return LoadIcon(tqbsGetInstance(), MAKEINTRESOURCEW(tqbase::res::kProductIcon));
}

// Null until the application object exists; tqbsGetAppPath answers an empty string in the same
// situation.
HINSTANCE tqbsGetInstance() {
    TqBsApp* app = tqbase::application();
    return app ? app->m_hInstance : nullptr;
}

CString tqbsGetAppPath() {
    TqBsApp* app = tqbase::application();
    return app ? app->GetPathFolder() : CString();
}

bool tqbsIsDrawPreview() {
    return TqGsViewer::sm_nDrawPreviewCount != 0;
}

CString tqbsLoadString(int id) {
    CAfxResourceScope scope(tqbase::moduleInstance());
    CString text;
    if (!text.LoadString(static_cast<UINT>(id))) text.Empty();
    return text;
}

// A missing id loads as an empty string, so the arguments are then formatted with an empty format.
CString tqbsFormatStringV(int id, const wc::FormatArg* args, std::size_t count) {
    CString format = tqbsLoadString(id);
    CString text;
    text.FormatV(format, args, count);
    return text;
}

CString tqbsGetLinetypesFileName() {
    return kLinetypesFile;
}
CString tqbsGetHatchesFileName() {
    return kHatchesFile;
}
CString tqbsGetDefaultPathHatchPattern() {
    return productModuleFolder("tqprGetProductFolder");
}

namespace tqbase {

std::wstring helpParameters(const std::wstring& topic) {
    if (topic.find(L".chm") == std::wstring::npos) return L"BRASKEL.ebk index.html?" + topic;
    CString text(topic);
    text.Replace(L".chm::/", L".ebk ");
    return text.str();
}

// Splits the same text into separate arguments: "a.chm::/b.htm" gives "a.ebk" and "b.htm". Joined
// with one blank, the result equals helpParameters for the same topic, so the two must be changed
// together.
std::vector<std::wstring> helpArguments(const std::wstring& topic) {
    if (topic.find(L".chm") == std::wstring::npos) return {L"BRASKEL.ebk", L"index.html?" + topic};
    static const std::wstring kSeparator = L".chm::/";
    const std::size_t at = topic.find(kSeparator);
    if (at == std::wstring::npos) return {topic};
    CString page(topic.substr(at + kSeparator.size()));
    // Only the first separator splits the topic; later ones are rewritten inside the page, as
    // helpParameters does.
    page.Replace(L".chm::/", L".ebk ");
    return {topic.substr(0, at) + L".ebk", page.str()};
}

}  // namespace tqbase

// A null topic counts as an empty one and opens "index.html?". Without a product folder the
// viewer's bare name is resolved and no start folder is set. The result of the start is not
// reported.
void tqbsHelp(HWND, const wchar_t* topic, int, int) {
    const std::wstring text = topic ? topic : L"";
    const CString folder = productModuleFolder("tqprGetProductHelpFolder");
    // Started with an argument vector: the topic is never read as a command line.
    wc::ProgramStart start;
    start.program = wc::pathText(wc::resolvePath((folder + tqbase::kHelpViewer).str()));
    start.arguments = tqbase::helpArguments(text);
    if (!folder.IsEmpty()) start.folder = wc::pathText(wc::resolvePath(folder.str()));
    wc::startProgram(start);
}

void tqbsSetMaxDroppedWidth(CComboBox* combo) {
    if (!combo || !combo->GetSafeHwnd()) return;
    int widest = 0;
    CString item;
    for (int i = 0; i < combo->GetCount(); ++i) {
        combo->GetLBText(i, item);
        widest = std::max(widest, afx::fixedTextWidth(item));
    }
    // The text width alone would leave no room for the borders and scroll bar. With a widest item
    // of 120, an average character of 6, edges of 2 and a scroll bar of 17, the width is 120 + 6 +
    // 4 + 17 = 147.
    int width = widest + afx::fixedAverageCharWidth() + 2 * GetSystemMetrics(SM_CXEDGE) +
                GetSystemMetrics(SM_CXVSCROLL);
    combo->SetDroppedWidth(static_cast<UINT>(width));
}

void tqbsShowPaletteSet(CControlBar* bar, BOOL show, BOOL delay) {
    if (!bar) return;
    if (CMDIFrameWnd* frame = zcedGetZcadFrame()) frame->ShowControlBar(bar, show, delay);
}

void tqbsFloatPaletteSet(CControlBar* bar, CPoint point, DWORD style) {
    if (!bar) return;
    if (CMDIFrameWnd* frame = zcedGetZcadFrame()) frame->FloatControlBar(bar, point, style);
}

BOOL tqbsRedrawDwgWindow() {
    CWnd* view = zcedGetZcadDwgView();
    if (!view) return FALSE;
    // RDW_UPDATENOW makes the window paint before this call returns instead of waiting for the
    // next paint message.
    return RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool tqbsIsUserAdmin() {
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    // Two subauthorities, the built-in domain and the administrators alias, name the local
    // Administrators group. The SID is allocated here and must be released with FreeSid.
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                  DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators))
        return false;
    BOOL member = FALSE;
    // A null token means the calling thread's own identity, and the group must be enabled in it:
    // an administrator running unelevated under UAC gets false. A failed check also counts as
    // false.
    if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
}

void tqbsSetCurrentCommand(CString& name) {
    // Opening a project is not recorded, so the drawing keeps the name of the operation before it.
    if (name.CompareNoCase(tqbase::kProjectOpening) == 0) return;
    tqbase::writeCommandRecord(zcdbHostApplicationServices()->workingDatabase(), name);
}

// The record is read first, so name may already be filled when 0 comes back because the running
// command could not be had or is neither undo nor redo.
int tqbsGetCurrentCommand(CString& name) {
    if (!tqbase::readCommandRecord(zcdbHostApplicationServices()->workingDatabase(), name))
        return 0;
    std::wstring running;
    if (zcedGetCommandForDocument(curDoc(), running) != Zcad::eOk) return 0;
    if (isOneOf(running, {L"UNDO", L"U", L"EDITUNDO"})) return -1;
    if (isOneOf(running, {L"MREDO", L"EDITREDO"})) return 1;
    return 0;
}

void tqbsEmptyException() {}

// The list holds plain pointers that eachFrame dereferences, so a frame must be unregistered
// before it is deleted. Registering twice is ignored, which keeps each frame to one modal call.
void tqbsRegisterFrameWnd(CFrameWnd* frame) {
    if (!frame || tqbase::frameWindows().Find(frame)) return;
    tqbase::frameWindows().AddTail(frame);
}

void tqbsUnregisterFrameWnd(CFrameWnd* frame) {
    if (POSITION pos = tqbase::frameWindows().Find(frame)) tqbase::frameWindows().RemoveAt(pos);
}

void tqbsBeginModalState() {
    int& counter = tqbase::modalStateCounter();
    // Only the step from 0 to 1 reaches the frames; two begins and two ends take the counter
    // through 1, 2, 1, 0, with frames called at the first and last.
    if (counter == 0) eachFrame(&CFrameWnd::BeginModalState);
    ++counter;
}

void tqbsEndModalState() {
    int& counter = tqbase::modalStateCounter();
    // An end without a begin is ignored: the counter never goes below zero,
    // so the next begin still disables the frames.
    if (counter <= 0) return;
    if (--counter == 0) eachFrame(&CFrameWnd::EndModalState);
}

int tqbsMessageBox(const wchar_t* text, UINT type) {
    tqbsBeginModalState();
    int answer = MessageBoxW(GetActiveWindow(), text, kProductNameShort, type);
    tqbsEndModalState();
    return answer;
}

ZcRxClass* tqbsGetClass(ZcDbObjectId& id) {
    if (id.isNull()) return nullptr;
    // The last argument opens erased objects too, so their class can still be told. The object
    // closes on return; the class descriptor does not depend on it.
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead, true);
    return object.openStatus() == Zcad::eOk ? object.object()->isA() : nullptr;
}

// The tolerance is absolute and inclusive: with 0.5, 100.0 equals 100.5 but not 100.6. A NaN on
// either side gives false, as do two equal infinities, whose difference is NaN.
bool isEqual(double a, double b, const ZcGeTol& tol) {
    return std::fabs(a - b) <= tol.equalPoint();
}

// An empty list is finite; the point and array overloads end up here, so an empty array passes as
// well.
bool tqbsAllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool tqbsAllFinite(const ZcGePoint2d& point) {
    return tqbsAllFinite({point.x, point.y});
}

bool tqbsAllFinite(const ZcGePoint3d& point) {
    return tqbsAllFinite({point.x, point.y, point.z});
}

bool tqbsAllFinite(const ZcGePoint2dArray& points) {
    for (const ZcGePoint2d& p : points)
        if (!tqbsAllFinite(p)) return false;
    return true;
}

// ---- Runtime classes (tqbsrxclass.h)

std::wstring tqbsApplicationText(const TqBsAppText& text) {
    // The label's blanks make the value column line up with "Company:" and
    // "WEB Address:" in the host's proxy dialog.
    std::wstring result = L"\"";
    // Quotes enclose the whole text and bars separate its fields. The filler follows the module,
    // description and company, but not the web address.
    result += text.module;
    result += text.filler;
    result += L"|";
    result += text.label;
    result += L"     ";
    result += text.description;
    result += text.filler;
    result += L"|Company:          ";
    result += text.company;
    result += text.filler;
    result += L"|WEB Address:      ";
    result += kTqBsWebAddress;
    result += L"\"";
    return result;
}

// Registers a class with no constructor, DXF name or application text, and zero versions and proxy
// flags.
void tqbsRegisterClass(ZcRxClass*& slot, const wchar_t* name, const wchar_t* parent) {
    zrx::registerClassOnce(slot, name, parent, 0, 0, 0, nullptr, nullptr, nullptr);
}

void tqbsRegisterClass(ZcRxClass*& slot, const wchar_t* name, const wchar_t* parent, int proxyFlags,
                       ZcRxPseudoConstructor constructor, const wchar_t* dxfName,
                       const TqBsAppText& text) {
    const std::wstring app = tqbsApplicationText(text);
    zrx::registerClassOnce(slot, name, parent, kTqBsClassDwgVersion, kTqBsClassMaintenanceVersion,
                           proxyFlags, constructor, dxfName, app.c_str());
}

// ---- Filing (tqbsfiling.h)

Zcad::ErrorStatus tqbsWriteIdList(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    // Single write results are not checked here; tqbsWriteList answers the filer's status after
    // the last id.
    return tqbsWriteList(filer, ids.length(), [&](int i) { filer->writeSoftPointerId(ids[i]); });
}

Zcad::ErrorStatus tqbsReadIdList(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    // Emptied before the count is read, so a failed count leaves an empty list, not the old ids.
    ids.setLogicalLength(0);
    return tqbsReadList(filer, [&] {
        ZcDbSoftPointerId id;
        const Zcad::ErrorStatus es = filer->readSoftPointerId(&id);
        // Returning the failure ends the loop in tqbsReadList: with a count of 5 and a failing
        // third read, the list holds two ids.
        if (es == Zcad::eOk) ids.append(id);
        return es;
    });
}
