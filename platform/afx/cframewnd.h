#pragma once
// A top-level frame window. BeginModalState disables the frame and the
// windows it owns while a modal run of the system is open; the calls nest and
// the frame comes back when the outermost one ends. Each call is recorded.
// A frame lives on the heap and deletes itself when its window is gone.
#include <vector>

#include "afx/cwnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0, void* pContext = nullptr);

    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack > 0; }
    void ActivateFrame(int nCmdShow = -1);
    HMENU GetMenuHandle() const { return m_hMenu; }

protected:
    void PostNcDestroy() override;

    int m_cModalStack = 0;
    std::vector<HWND> m_disabledByModalState;
    HMENU m_hMenu = nullptr;
};

namespace afx {
struct ModalStateCall {
    HWND frame = nullptr;
    bool begin = false;
    int depth = 0;  // the frame's modal depth after the call
};
std::vector<ModalStateCall> modalStateCalls();
void clearModalStateCalls();
}  // namespace afx
