#pragma once
// The COM runtime as the modules meet it: per-thread initialisation that
// answers like the real one, and a class registry keyed by CLSID and ProgID
// behind CoCreateInstance. Servers register themselves (their own work);
// ProgIDs are matched without regard to case, as registry keys are.
#include <functional>

#include "com/iunknown.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
inline constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
inline constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_SERVER =
    CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

using LPCLSID = CLSID*;

// S_OK for the first call on a thread, S_FALSE for a further call in the same
// apartment mode (each successful call needs its CoUninitialize),
// RPC_E_CHANGED_MODE for another mode, E_INVALIDARG for a reserved argument.
HRESULT CoInitialize(void* pvReserved);
HRESULT CoInitializeEx(void* pvReserved, DWORD dwCoInit);
void CoUninitialize();

// CO_E_NOTINITIALIZED on a thread without COM, CLASS_E_NOAGGREGATION with an
// outer object, REGDB_E_CLASSNOTREG for an unknown class, E_NOINTERFACE when
// the object lacks the interface.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         void** ppv);
// CO_E_CLASSSTRING for an unknown ProgID.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// The braced GUID form or a ProgID.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
// The ProgID in memory from CoTaskMemAlloc; REGDB_E_CLASSNOTREG when unknown.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);

void* CoTaskMemAlloc(std::size_t cb);
void CoTaskMemFree(void* pv);

namespace tqcom {
// Makes a new object with one reference, or null when it cannot.
using ClassFactory = std::function<IUnknown*()>;
// Registers a server class; a second registration of the CLSID or ProgID
// replaces the first.
HRESULT registerClass(const wchar_t* progId, REFCLSID clsid, ClassFactory factory);
HRESULT unregisterClass(REFCLSID clsid);
// Initialisations of the calling thread not yet balanced by CoUninitialize.
int threadInitCount();
}  // namespace tqcom
