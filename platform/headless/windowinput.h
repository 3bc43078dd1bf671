#pragma once
// Driving the headless window system from tests: a clean window system for a
// test's lifetime, typed text and keys, mouse clicks and wheel turns at
// windows, the settable clock advanced with timers firing on the way, modal
// scripts, and what was shown.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "afx/afxmodalscript.h"
#include "afx/afxmessagebox.h"
#include "afx/winuserapi.h"

namespace tqheadless {

// Empties the window system, the modal scripts and records, message boxes,
// beeps, the clipboard and the recorded cursors; fixes the clock at
// 2024-01-01 00:00:00 UTC. Everything is emptied again, and the clock
// released, at the end.
class ScopedWindowSystem {
public:
    ScopedWindowSystem();
    ~ScopedWindowSystem();
    ScopedWindowSystem(const ScopedWindowSystem&) = delete;
    ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;
};

// Modifier keys held during a key press.
enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2 };

// Each injects its input and pumps the queue until it is empty.
void typeText(const std::wstring& text);
void pressKey(UINT vk, unsigned modifiers = kNoModifier);
void click(HWND window, unsigned modifiers = kNoModifier);
void doubleClick(HWND window);
void rightClick(HWND window);
void clickAt(POINT screenPoint);
void moveMouseTo(HWND window);
void wheel(HWND window, int delta);
// The centre of a window's client area on the screen.
POINT centreOf(HWND window);
void pump();

// Advances the clock step by step to each timer's due time, pumping the queue
// there, then to the end of the interval.
void advanceClock(std::chrono::milliseconds interval);

// An action that a nested message loop runs when its queue is empty.
void whenIdle(std::function<void()> action);

// Modal scripts for the next dialog of a class, template or kind.
void onModal(const CRuntimeClass* dialogClass, afx::ModalScript script);
void onModal(UINT templateId, afx::ModalScript script);
// The next message box answers this.
void answerMessageBox(int answer);
// The next file dialog (or folder browser) chooses the path.
void chooseFile(const std::wstring& path);
void chooseFolder(const std::wstring& path);

std::vector<afx::ShownDialog> shownDialogs();
std::vector<afx::MessageBoxRecord> shownMessageBoxes();

}  // namespace tqheadless
