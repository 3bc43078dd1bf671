#pragma once
// Control bars (tool bars and palettes docked to a frame) at the level the
// modules use them: a bar is shown, hidden or floated by its frame, and each
// of those calls is recorded. Docking layout is not modelled.
#include <vector>

#include "afx/cpoint.h"
#include "afx/cwnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsFloating() const { return m_bFloating; }
    CPoint GetFloatingPoint() const { return m_floatPoint; }
    DWORD GetFloatingStyle() const { return m_dwFloatStyle; }

private:
    friend class CFrameWnd;
    friend class CMDIFrameWnd;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    CPoint m_floatPoint{0, 0};
    DWORD m_dwFloatStyle = 0;
};

inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x2000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x4000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x8000;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0010;

namespace afx {
struct ControlBarCall {
    enum Kind { kShow, kFloat } kind = kShow;
    HWND frame = nullptr;
    const CControlBar* bar = nullptr;
    BOOL show = FALSE;
    BOOL delay = FALSE;
    CPoint point{0, 0};
    DWORD style = 0;
};
std::vector<ControlBarCall> controlBarCalls();
void clearControlBarCalls();
void recordControlBarCall(const ControlBarCall& call);
}  // namespace afx
