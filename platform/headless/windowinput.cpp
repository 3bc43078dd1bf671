/*
 * Turns the steps of a test into injected window input and lets it run. The input helpers put
 * keys, characters or mouse events into afx and then call pump, so the handlers have run by the
 * time a helper returns. The modal helpers work the other way round: a script is registered first
 * and is run by a dialog that opens later. Window state, scripts, records, clipboard and clock are
 * shared by the whole process, which is why ScopedWindowSystem clears them at both ends of its
 * life.
 */
#include "headless/windowinput.h"

#include "afx/cframewnd.h"
#include "afx/winuserapi.h"
#include "wincore/clipboard.h"
#include "wincore/clock.h"
#include "wincore/sound.h"

namespace tqheadless {

namespace {

void emptyEverything() {
    afx::resetWindowSystem();
    afx::clearModalScripts();
    afx::clearShownDialogs();
    afx::clearShownMessageBoxes();
    afx::clearModalStateCalls();
    afx::clearCursorsShown();
    wc::clearBeeps();
    wc::clearClipboard();
}

void withModifiers(unsigned modifiers, bool down) {
    if (modifiers & kShift) afx::injectKey(VK_SHIFT, down);
    if (modifiers & kControl) afx::injectKey(VK_CONTROL, down);
}

}  // namespace

// Keep one scope alive at a time: the end of an inner one would empty the outer one's state and
// release its clock. With the clock fixed here, GetTickCount64 starts at 1704067200000.
ScopedWindowSystem::ScopedWindowSystem() {
    emptyEverything();
    wc::Clock::setNow(std::chrono::system_clock::time_point(std::chrono::seconds(1704067200)));
}

ScopedWindowSystem::~ScopedWindowSystem() {
    emptyEverything();
    wc::Clock::useSystemTime();
}

void pump() {
    afx::pumpMessages();
}

// Pumps after each character, so the next one meets whatever state the handlers of the previous
// one left.
void typeText(const std::wstring& text) {
    for (const wchar_t ch : text) {
        afx::injectChar(ch);
        pump();
    }
}

// The modifiers go down before the key and come up after it, so both key messages fall while they
// are held.
void pressKey(UINT vk, unsigned modifiers) {
    withModifiers(modifiers, true);
    afx::injectKey(vk, true);
    pump();
    afx::injectKey(vk, false);
    withModifiers(modifiers, false);
    pump();
}

POINT centreOf(HWND window) {
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    POINT p{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &p);
    return p;
}

void clickAt(POINT screenPoint) {
    afx::injectMouse(WM_MOUSEMOVE, screenPoint);
    afx::injectMouse(WM_LBUTTONDOWN, screenPoint);
    afx::injectMouse(WM_LBUTTONUP, screenPoint);
    pump();
}

void click(HWND window, unsigned modifiers) {
    withModifiers(modifiers, true);
    // Handles the modifier keys before the centre is measured, so the click uses the window's
    // position after their handlers ran.
    pump();
    clickAt(centreOf(window));
    withModifiers(modifiers, false);
    pump();
}

void doubleClick(HWND window) {
    const POINT p = centreOf(window);
    afx::injectMouse(WM_MOUSEMOVE, p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    pump();
}

void rightClick(HWND window) {
    const POINT p = centreOf(window);
    afx::injectMouse(WM_MOUSEMOVE, p);
    afx::injectMouse(WM_RBUTTONDOWN, p);
    afx::injectMouse(WM_RBUTTONUP, p);
    pump();
}

void moveMouseTo(HWND window) {
    afx::injectMouse(WM_MOUSEMOVE, centreOf(window));
    pump();
}

void wheel(HWND window, int delta) {
    afx::injectMouse(WM_MOUSEWHEEL, centreOf(window), delta);
    pump();
}

void advanceClock(std::chrono::milliseconds interval) {
    using std::chrono::milliseconds;
    // A running clock is pinned first: the tick count changes its origin when the clock is fixed,
    // so a target taken earlier would not compare with later readings.
    if (!wc::Clock::isFixed()) wc::Clock::setNow(wc::Clock::now());
    const std::uint64_t target = GetTickCount64() + static_cast<std::uint64_t>(interval.count());
    pump();
    // A bound against a timer that never leaves its due time.
    for (int step = 0; step < 1000000; ++step) {
        std::uint64_t due = 0;
        if (!afx::nextTimerDue(due) || due > target) break;
        const std::uint64_t now = GetTickCount64();
        // With timers due at +100 and +200 ms and an interval of 250, this advances 100 twice and
        // the code after the loop adds the last 50. A timer already overdue is pumped without
        // moving the clock.
        if (due > now) wc::Clock::advance(milliseconds(due - now));
        pump();
    }
    const std::uint64_t now = GetTickCount64();
    if (target > now) wc::Clock::advance(milliseconds(target - now));
    pump();
}

void whenIdle(std::function<void()> action) {
    afx::addIdleAction(std::move(action));
}

void onModal(const CRuntimeClass* dialogClass, afx::ModalScript script) {
    afx::scriptModal(dialogClass, std::move(script));
}

void onModal(UINT templateId, afx::ModalScript script) {
    afx::scriptModal(templateId, std::move(script));
}

void answerMessageBox(int answer) {
    // The answer is captured by value because the script runs after this call has returned.
    afx::scriptModal(std::wstring(L"MessageBox"),
                     [answer](afx::ModalRun& run) { run.end(answer); });
}

void chooseFile(const std::wstring& path) {
    afx::scriptModal(std::wstring(L"CFileDialog"), [path](afx::ModalRun& run) {
        run.path = path;
        run.end(IDOK);
    });
}

void chooseFolder(const std::wstring& path) {
    afx::scriptModal(std::wstring(L"FolderDialog"), [path](afx::ModalRun& run) {
        run.path = path;
        run.end(IDOK);
    });
}

std::vector<afx::ShownDialog> shownDialogs() {
    return afx::shownDialogs();
}

std::vector<afx::MessageBoxRecord> shownMessageBoxes() {
    return afx::shownMessageBoxes();
}

}  // namespace tqheadless
