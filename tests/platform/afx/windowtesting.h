/*
 * Gives window tests a fixture that clears the window system's recorded state before and after
 * each test, and helpers that inject characters, keys and clicks. Each input helper pumps the
 * messages before it returns, so a test can check the outcome on its next line. Two free functions
 * make a top-level window and a child window.
 */
#pragma once
// A clean window system for each window test, with the clock fixed, and input
// that is injected and pumped.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "afx/afxwin.h"
#include "wincore/clock.h"

namespace afxtest {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        // This is 2024-01-01 00:00:00 UTC; TearDown goes back to the system clock.
        wc::Clock::setNow(std::chrono::system_clock::time_point(std::chrono::seconds(1704067200)));
    }
    void TearDown() override {
        reset();
        wc::Clock::useSystemTime();
    }
    static void reset() {
        afx::resetWindowSystem();
        afx::clearModalScripts();
        afx::clearShownDialogs();
        afx::clearShownMessageBoxes();
        afx::clearModalStateCalls();
        afx::clearCursorsShown();
        wc::clearBeeps();
        wc::clearClipboard();
    }
    static void type(const std::wstring& text) {
        for (const wchar_t ch : text) afx::injectChar(ch);
        afx::pumpMessages();
    }
    static void key(UINT vk) {
        afx::injectKey(vk, true);
        afx::injectKey(vk, false);
        afx::pumpMessages();
    }
    static POINT centre(HWND h) {
        RECT r;
        // A client rectangle starts at (0, 0), so right and bottom are its width and height. A
        // frameless 400 by 300 window at (100, 100) gives (300, 250) on the screen.
        GetClientRect(h, &r);
        POINT p{r.right / 2, r.bottom / 2};
        ClientToScreen(h, &p);
        return p;
    }
    static void clickOn(HWND h) {
        const POINT p = centre(h);
        afx::injectMouse(WM_LBUTTONDOWN, p);
        afx::injectMouse(WM_LBUTTONUP, p);
        afx::pumpMessages();
    }
};

// A plain top-level window of the library's own class.
inline HWND topLevel(int x = 100, int y = 100, int w = 400, int h = 300,
                     DWORD style = WS_POPUP | WS_VISIBLE) {
    return CreateWindowExW(0, L"AfxWnd", L"top", style, x, y, w, h, nullptr, nullptr, nullptr,
                           nullptr);
}

inline HWND child(HWND parent, LPCWSTR cls, int id, int x, int y, int w, int h,
                  DWORD style = WS_VISIBLE | WS_TABSTOP, LPCWSTR text = L"") {
    // For a child window the menu argument carries the child's id, widened to pointer size before
    // the cast.
    return CreateWindowExW(0, cls, text, style | WS_CHILD, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

}  // namespace afxtest
