#pragma once
// The root of the class library's objects: run-time class, kind test and
// archive serialisation.
#include "afx/cruntimeclass.h"

class CDumpContext;

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // Writes or reads the object's own fields; the base has none.
    virtual void Serialize(CArchive& ar);
    // Diagnostics of the class library; they do nothing here.
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Diagnostic dump target; kept so that Dump overrides compile.
class CDumpContext {
public:
    int GetDepth() const { return 0; }
};
