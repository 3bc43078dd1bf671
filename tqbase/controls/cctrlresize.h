#pragma once
// Moves and stretches the controls of a resizable window when its client
// area changes size: each control is registered by id with anchoring flags,
// the layout is recorded once the window exists, and the owner's size
// handler calls OnSize.
#include "afx/carray.h"
#include "afx/crect.h"
#include "afx/cwnd.h"

class CCtrlResize {
public:
    // Anchoring flags.
    static constexpr int kTop = 1;           // the top edge stays
    static constexpr int kLeft = 2;          // the left edge stays
    static constexpr int kRight = 4;         // the right edge follows the parent's right edge
    static constexpr int kBottom = 8;        // the bottom edge follows the parent's bottom edge
    static constexpr int kRightCentre = 16;  // the right edge keeps its offset from the centre
    static constexpr int kLeftCentre = 32;   // the left edge keeps its offset from the centre

    class CControlInfo {
    public:
        CControlInfo() = default;
        CControlInfo(int id, int flags, const CRect& rect, HWND window)
            : m_nID(id), m_nFlags(flags), m_rect(rect), m_hWnd(window) {}
        CControlInfo(const CControlInfo&) = default;
        CControlInfo& operator=(const CControlInfo&) = default;
        virtual ~CControlInfo() = default;

        int m_nID = 0;
        int m_nFlags = 0;
        CRect m_rect;
        HWND m_hWnd = nullptr;
    };

    CCtrlResize() = default;
    ~CCtrlResize();
    CCtrlResize(const CCtrlResize&) = delete;
    CCtrlResize& operator=(const CCtrlResize&) = delete;

    void SetParentWnd(CWnd* parent) { m_pParent = parent; }
    int AddControl(int id, int flags, CRect& rect);
    // 1 without a parent, else 0.
    int FixControls();
    void OnSize();

    int GetControlCount() const { return static_cast<int>(m_controls.GetSize()); }
    const CControlInfo* GetControl(int index) const { return m_controls[index]; }

private:
    CWnd* m_pParent = nullptr;
    CArray<CControlInfo*, CControlInfo*> m_controls;
    CRect m_rcParent;
};
