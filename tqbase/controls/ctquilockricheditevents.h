#pragma once
#include "wincore/wintypes.h"

class CTqUiRichEditCtrl;

// Switches the editor's notifications off for its lifetime, so that the
// owner does not see the intermediate states of a change.
class CTqUiLockRichEditEvents {
public:
    explicit CTqUiLockRichEditEvents(CTqUiRichEditCtrl* editor);
    virtual ~CTqUiLockRichEditEvents();
    CTqUiLockRichEditEvents(const CTqUiLockRichEditEvents&) = default;
    CTqUiLockRichEditEvents& operator=(const CTqUiLockRichEditEvents&) = default;

private:
    DWORD m_savedMask = 0;
    CTqUiRichEditCtrl* m_editor = nullptr;
};
