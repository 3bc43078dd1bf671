#pragma once
// A scoped open: the object is opened in the constructor and closed in the
// destructor, on every path; the status of the open is kept. A pointer that
// holds a new object (create or acquire) deletes it unless it was added to
// a database, in which case it is closed.
#include "zrx/db/zdbopen.h"

template <class T>
class ZcDbObjectPointer {
public:
    ZcDbObjectPointer() = default;
    ZcDbObjectPointer(ZcDbObjectId id, ZcDb::OpenMode mode, bool openErased = false) {
        open(id, mode, openErased);
    }
    ~ZcDbObjectPointer() { close(); }
    ZcDbObjectPointer(const ZcDbObjectPointer&) = delete;
    ZcDbObjectPointer& operator=(const ZcDbObjectPointer&) = delete;

    Zcad::ErrorStatus openStatus() const { return m_status; }
    Zcad::ErrorStatus open(ZcDbObjectId id, ZcDb::OpenMode mode, bool openErased = false) {
        close();
        m_status = zcdbOpenObject(m_object, id, mode, openErased);
        return m_status;
    }
    Zcad::ErrorStatus close() {
        if (!m_object) return Zcad::eNullObjectPointer;
        Zcad::ErrorStatus es = Zcad::eOk;
        if (m_object->database())
            es = m_object->close();
        else
            delete m_object;
        m_object = nullptr;
        m_status = Zcad::eNullObjectPointer;
        return es;
    }
    // A new object owned by the pointer.
    Zcad::ErrorStatus create() {
        close();
        m_object = new T();
        m_status = Zcad::eOk;
        return m_status;
    }
    // Takes a new (non-resident) object; the old one is closed.
    Zcad::ErrorStatus acquire(T*& object) {
        if (!object) return Zcad::eNullObjectPointer;
        close();
        m_object = object;
        object = nullptr;
        m_status = Zcad::eOk;
        return m_status;
    }
    // Gives the object up without closing it.
    Zcad::ErrorStatus release(T*& object) {
        object = m_object;
        m_object = nullptr;
        m_status = Zcad::eNullObjectPointer;
        return object ? Zcad::eOk : Zcad::eNullObjectPointer;
    }

    T* object() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
    Zcad::ErrorStatus m_status = Zcad::eNullObjectPointer;
};

// Reads are the same scoped pointer over ZcDbObject.
using ZcDbObjectPointerBase = ZcDbObjectPointer<ZcDbObject>;
