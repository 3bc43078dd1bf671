#pragma once
// Run-time class records of the class library: a name, a schema number, a base
// class and an optional factory, kept in one process-wide list so that an
// archive can create an object from the class name it reads.
#include <string>
#include <vector>

#include "wincore/wintypes.h"

class CObject;
class CArchive;

// A schema number carrying this bit accepts any stored schema on loading; the
// object asks the archive which one it got (CArchive::GetObjectSchema).
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerializable() const { return (m_wSchema & 0xFFFF) != 0xFFFF; }

    // Looks a class up by name in the process-wide list; null when unknown.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);

    // Archive form: schema (WORD), name length (WORD), ASCII name.
    void Store(CArchive& ar) const;
    // Reads the archive form; null when the name is too long or names no
    // known class; a name cut short raises the end-of-file exception. The stored schema goes to
    // *pwSchemaNum.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class in the process-wide list while the module that defines it
// is loaded; the registration is withdrawn when the module is unloaded, so the
// list never points into an unloaded module.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    CRuntimeClass* m_pClass;
};

void AfxClassInit(CRuntimeClass* pNewClass);
// Withdraws a class from the process-wide list.
void AfxClassTerm(CRuntimeClass* pClass);

namespace afx {
// The classes in the process-wide list, most recently registered first, for
// diagnostics (which classes a module brought).
std::vector<const CRuntimeClass*> registeredClasses();
}  // namespace afx

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* GetThisClass() {  \
        return &class##class_name;          \
    }                                       \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, pfnNew)  \
    CRuntimeClass class_name::class##class_name = {#class_name,                    \
                                                   sizeof(class_name),             \
                                                   wSchema,                        \
                                                   pfnNew,                         \
                                                   RUNTIME_CLASS(base_class_name), \
                                                   nullptr};                       \
    CRuntimeClass* class_name::GetRuntimeClass() const {                           \
        return RUNTIME_CLASS(class_name);                                          \
    }                                                                              \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() {                \
        return new class_name;                           \
    }                                                    \
    AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                   \
    CObject* class_name::CreateObject() {                                                        \
        return new class_name;                                                                   \
    }                                                                                            \
    AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, &class_name::CreateObject) \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                      \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                \
        return ar;                                                                               \
    }
