#pragma once
// Message maps: a class lists the messages, commands and notifications it
// handles between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; each entry carries a
// small thunk that calls the handler with its own signature, so a handler of
// the wrong signature fails to compile instead of being called through a cast.
// Handlers are named as &Class::Member. The maps of a class and of its bases
// are searched most derived first.
#include "wincore/winuser.h"

class CCmdTarget;

// Reflected messages: the parent hands a control's notification back to the
// control as this base plus the original message.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The notification code of a plain command.
inline constexpr UINT CN_COMMAND = 0;

namespace afx {

// One message, command or notification on its way to a handler.
struct MsgCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;
    UINT code = 0;
    NMHDR* nmhdr = nullptr;
    LRESULT* result = nullptr;
};
// TRUE when the handler took the message; an _EX handler may answer FALSE to
// let the search go on.
using MsgThunk = BOOL (*)(CCmdTarget*, MsgCall&);

template <class C>
C* target(CCmdTarget* t) {
    return static_cast<C*>(t);
}
inline void setResult(MsgCall& c, LRESULT r) {
    if (c.result) *c.result = r;
}
inline LRESULT& resultSlot(MsgCall& c) {
    static thread_local LRESULT spare;
    return c.result ? *c.result : spare;
}

template <class C>
BOOL callMessage(CCmdTarget* t, LRESULT (C::*f)(WPARAM, LPARAM), MsgCall& c) {
    setResult(c, (target<C>(t)->*f)(c.wParam, c.lParam));
    return TRUE;
}
template <class C>
BOOL callVoid(CCmdTarget* t, void (C::*f)(), MsgCall&) {
    (target<C>(t)->*f)();
    return TRUE;
}
template <class C>
BOOL callBool(CCmdTarget* t, BOOL (C::*f)(), MsgCall&) {
    return (target<C>(t)->*f)();
}
template <class C>
BOOL callRange(CCmdTarget* t, void (C::*f)(UINT), MsgCall& c) {
    (target<C>(t)->*f)(c.id);
    return TRUE;
}
template <class C>
BOOL callCommandEx(CCmdTarget* t, BOOL (C::*f)(UINT), MsgCall& c) {
    return (target<C>(t)->*f)(c.id);
}
template <class C>
BOOL callNotify(CCmdTarget* t, void (C::*f)(NMHDR*, LRESULT*), MsgCall& c) {
    (target<C>(t)->*f)(c.nmhdr, &resultSlot(c));
    return TRUE;
}
template <class C>
BOOL callNotifyEx(CCmdTarget* t, BOOL (C::*f)(NMHDR*, LRESULT*), MsgCall& c) {
    return (target<C>(t)->*f)(c.nmhdr, &resultSlot(c));
}
template <class C>
BOOL callNotifyRange(CCmdTarget* t, void (C::*f)(UINT, NMHDR*, LRESULT*), MsgCall& c) {
    (target<C>(t)->*f)(c.id, c.nmhdr, &resultSlot(c));
    return TRUE;
}
template <class C>
BOOL callNotifyRangeEx(CCmdTarget* t, BOOL (C::*f)(UINT, NMHDR*, LRESULT*), MsgCall& c) {
    return (target<C>(t)->*f)(c.id, c.nmhdr, &resultSlot(c));
}

}  // namespace afx

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    afx::MsgThunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

#define AFX_MSG_THUNK(call, memberFxn) \
    +[](CCmdTarget* t, afx::MsgCall& c) -> BOOL { return afx::call<ThisClass>(t, memberFxn, c); }

// LRESULT Handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, AFX_MSG_THUNK(callMessage, memberFxn)},

// void Handler()
#define ON_COMMAND(id, memberFxn)                                          \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_MSG_THUNK(callVoid, memberFxn)},
// BOOL Handler(UINT id): FALSE passes the command on
#define ON_COMMAND_EX(id, memberFxn)                                       \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_MSG_THUNK(callCommandEx, memberFxn)},
// void Handler(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_MSG_THUNK(callRange, memberFxn)},
// void Handler()
#define ON_CONTROL(code, id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_MSG_THUNK(callVoid, memberFxn)},
// void Handler(UINT id)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                       \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_MSG_THUNK(callRange, memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// void Handler(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn)                                                 \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_MSG_THUNK(callNotify, memberFxn)},
// void Handler(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                       \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_MSG_THUNK(callNotifyRange, memberFxn)},
// BOOL Handler(UINT id, NMHDR*, LRESULT*): FALSE passes the notification on
#define ON_NOTIFY_EX(code, id, memberFxn)                                              \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_MSG_THUNK(callNotifyRangeEx, memberFxn)},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                    \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_MSG_THUNK(callNotifyRangeEx, memberFxn)},

// Reflected to the control itself. void Handler() / BOOL Handler(): a
// handled reflection does not reach the parent, unless the _EX form answers FALSE.
#define ON_CONTROL_REFLECT(code, memberFxn)                       \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, \
     AFX_MSG_THUNK(callVoid, memberFxn)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                    \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, \
     AFX_MSG_THUNK(callBool, memberFxn)},
// void Handler(NMHDR*, LRESULT*) / BOOL Handler(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, memberFxn)                       \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, \
     AFX_MSG_THUNK(callNotify, memberFxn)},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                    \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, \
     AFX_MSG_THUNK(callNotifyEx, memberFxn)},
