/*
 * Saves the editor's event mask, zeroes it and restores it on destruction; a nested lock saves and
 * restores zero, leaving the real mask to the outer one.
 */
#include "tqbase/ctquilockricheditevents.h"

#include "tqbase/ctquiricheditctrl.h"

CTqUiLockRichEditEvents::CTqUiLockRichEditEvents(CTqUiRichEditCtrl* editor) : m_editor(editor) {
    if (m_editor && m_editor->GetSafeHwnd()) {
        m_savedMask = m_editor->GetEventMask();
        m_editor->SetEventMask(0);
    }
}

CTqUiLockRichEditEvents::~CTqUiLockRichEditEvents() {
    if (m_editor && m_editor->GetSafeHwnd()) m_editor->SetEventMask(m_savedMask);
}
