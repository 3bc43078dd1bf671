#pragma once
#include "zrx/ap/zapdocmanager.h"

// A scoped document lock: locked in the constructor, unlocked in the
// destructor when the lock was taken.
class ZcAxDocLock {
public:
    explicit ZcAxDocLock(ZcApDocument* doc = nullptr, ZcAp::DocLockMode mode = ZcAp::kWrite,
                         const ZCHAR* globalCmdName = nullptr)
        : m_doc(doc ? doc : zcDocManager->curDocument()) {
        m_status =
            m_doc ? zcDocManager->lockDocument(m_doc, mode, globalCmdName) : Zcad::eNoDatabase;
    }
    ~ZcAxDocLock() {
        if (m_status == Zcad::eOk) zcDocManager->unlockDocument(m_doc);
    }
    ZcAxDocLock(const ZcAxDocLock&) = delete;
    ZcAxDocLock& operator=(const ZcAxDocLock&) = delete;
    Zcad::ErrorStatus lockStatus() const { return m_status; }

private:
    ZcApDocument* m_doc;
    Zcad::ErrorStatus m_status;
};
