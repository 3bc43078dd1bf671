#pragma once
// Runtime classes in two lines. A class of a module declares its runtime
// members in its body and defines them in its source:
//
//     class TqDbPoint : public TqDbEntity {
//         TQBS_DECLARE_RX_CLASS(TqDbPoint, TqBsAppNameChange);
//         ...
//     };
//
//     TQBS_DEFINE_RX_CLASS(TqDbPoint, L"TqDbEntity", 3071, L"TQDBPOINT",
//                          {L"TqObjects", L"Object of TqDbPoint", L"\t"});
//
// The declaration gives `gpDesc`, `desc()` (the descriptor found by the
// class's name and kept in `gpDesc`), `isA()`, `cast()` and `rxInit()`; a
// type after the class name adds the `rxInit` overload that takes the host's
// application-name callback (the host here keeps none: it registers the
// same). The definition registers the class under its own C++ name, below
// the parent named, with DWG version 33.55, the proxy flags, the DXF name and
// the application text a proxy of it shows. A class nothing is made of
// (a base) is defined with TQBS_DEFINE_RX_ABSTRACT_CLASS: name and parent
// only. Registration is once-only: a second rxInit registers nothing, another
// descriptor under the name aborts with "Class mismatch".
#include <string>

#include "zrx/rx/zrxobject.h"

// The maker named in most application texts, the product named in some, the
// description's label as most classes spell it and as some do, and the web
// address of all.
inline constexpr const wchar_t* kTqBsCompanyMaker = L"ТАРВИНА";
inline constexpr const wchar_t* kTqBsCompanyProduct = L"Velmora";
inline constexpr const wchar_t* kTqBsProductLabel = L"Product Desc:";
inline constexpr const wchar_t* kTqBsProductLabelJoined = L"ProductDesc:";
inline constexpr const wchar_t* kTqBsWebAddress = L"www.tarvina.ru";

// The application text a proxy shows, in the host's layout:
// "\"<module><filler>|<label>     <description><filler>|Company:          <company>
// <filler>|WEB Address:      www.tarvina.ru\"". The fillers (tabs or blanks)
// and the spelling of the label differ from class to class and are kept as
// each class has always filed them.
struct TqBsAppText {
    const wchar_t* module;
    const wchar_t* description;
    const wchar_t* filler;
    const wchar_t* label = kTqBsProductLabel;
    const wchar_t* company = kTqBsCompanyMaker;
};

std::wstring tqbsApplicationText(const TqBsAppText& text);

// The version every class of the modules registers with.
inline constexpr int kTqBsClassDwgVersion = 33;
inline constexpr int kTqBsClassMaintenanceVersion = 55;

// The two shapes of the host's application-name callback the classes accept.
using TqBsAppNameCallback = const wchar_t* (*)();
using TqBsAppNameChange = void (*)(const ZcRxClass*, ZCHAR*&, int);

// A base: name and parent only.
void tqbsRegisterClass(ZcRxClass*& slot, const wchar_t* name, const wchar_t* parent);
// A class made by name: version 33.55, its pseudo-constructor, proxy flags,
// DXF name and application text.
void tqbsRegisterClass(ZcRxClass*& slot, const wchar_t* name, const wchar_t* parent, int proxyFlags,
                       ZcRxPseudoConstructor constructor, const wchar_t* dxfName,
                       const TqBsAppText& text);

#define TQBS_DECLARE_RX_CLASS(CLASS, ...)                     \
public:                                                       \
    static ZcRxClass* gpDesc;                                 \
    static ZcRxClass* desc();                                 \
    ZcRxClass* isA() const override;                          \
    static CLASS* cast(const ZcRxObject* inPtr);              \
    static void rxInit();                                     \
    __VA_OPT__(static void rxInit(__VA_ARGS__) { rxInit(); }) \
    static constexpr const wchar_t* kRxClassName = L## #CLASS

#define TQBS_DEFINE_RX_MEMBERS(CLASS)                                    \
    ZcRxClass* CLASS::gpDesc = nullptr;                                  \
    ZcRxClass* CLASS::desc() {                                           \
        if (!gpDesc) gpDesc = zcrxFindZcRxClass(kRxClassName);           \
        return gpDesc;                                                   \
    }                                                                    \
    ZcRxClass* CLASS::isA() const {                                      \
        return desc();                                                   \
    }                                                                    \
    CLASS* CLASS::cast(const ZcRxObject* inPtr) {                        \
        ZcRxClass* cls = desc();                                         \
        return inPtr && cls && inPtr->isKindOf(cls)                      \
                   ? static_cast<CLASS*>(const_cast<ZcRxObject*>(inPtr)) \
                   : nullptr;                                            \
    }

// A base class: registered by name and parent only.
#define TQBS_DEFINE_RX_ABSTRACT_CLASS(CLASS, PARENT)     \
    TQBS_DEFINE_RX_MEMBERS(CLASS)                        \
    void CLASS::rxInit() {                               \
        tqbsRegisterClass(gpDesc, kRxClassName, PARENT); \
    }

// A class made by name with `new CLASS()`; the last argument is the
// application text's initialiser (TqBsAppText).
#define TQBS_DEFINE_RX_CLASS(CLASS, PARENT, PROXY_FLAGS, DXF_NAME, ...)                     \
    TQBS_DEFINE_RX_CLASS_MADE_BY(                                                           \
        CLASS, +[]() -> ZcRxObject* { return new CLASS(); }, PARENT, PROXY_FLAGS, DXF_NAME, \
        __VA_ARGS__)

// The same for a class whose objects are made by MAKER (a ZcRxObject* (*)()).
#define TQBS_DEFINE_RX_CLASS_MADE_BY(CLASS, MAKER, PARENT, PROXY_FLAGS, DXF_NAME, ...) \
    TQBS_DEFINE_RX_MEMBERS(CLASS)                                                      \
    void CLASS::rxInit() {                                                             \
        tqbsRegisterClass(gpDesc, kRxClassName, PARENT, PROXY_FLAGS, MAKER, DXF_NAME,  \
                          TqBsAppText __VA_ARGS__);                                    \
    }
