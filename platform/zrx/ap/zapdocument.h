#pragma once
// A document: one open drawing, its database, file name and title, and the
// stack of locks taken on it.
#include <memory>
#include <string>
#include <vector>

#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;

namespace ZcAp {
enum DocLockMode : int {
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x14,
    kRead = 0x20,
    kXWrite = 0x40,
};
}  // namespace ZcAp

class ZcApDocument : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcApDocument);
    ~ZcApDocument() override;

    ZcDbDatabase* database() const { return m_db.get(); }
    const ZCHAR* fileName() const { return m_fileName.c_str(); }
    const ZCHAR* docTitle() const { return m_title.c_str(); }
    // The mode of the innermost lock, kNotLocked without one.
    ZcAp::DocLockMode lockMode(bool includeMyLocks = false) const;
    ZcAp::DocLockMode myLockMode() const { return lockMode(true); }
    bool isQuiescent() const { return m_locks.empty(); }
    // The global command name of each lock, outermost first.
    std::vector<std::wstring> lockCommandNames() const;
    int lockDepth() const { return static_cast<int>(m_locks.size()); }
    bool isReadOnly() const { return false; }

    // The commands running in the document, outermost first, as the editor
    // announced them (a transparent command runs inside another).
    const std::vector<std::wstring>& runningCommands() const { return m_commands; }
    void commandStarted(const ZCHAR* name);
    // Takes the innermost command of that name (ignoring case) off the stack;
    // an end nobody started changes nothing.
    void commandFinished(const ZCHAR* name);

private:
    friend class ZcApDocManager;
    ZcApDocument(std::unique_ptr<ZcDbDatabase> db, std::wstring fileName, std::wstring title);
    struct Lock {
        ZcAp::DocLockMode mode;
        std::wstring globalName, localName;
    };
    std::unique_ptr<ZcDbDatabase> m_db;
    std::wstring m_fileName, m_title;
    std::vector<Lock> m_locks;
    std::vector<std::wstring> m_commands;
};

// The command running in the document: the innermost one the editor announced
// and has not yet ended. eOk with its global name, eNotApplicable (and an
// empty name) when no command runs, eNullObjectPointer for no document.
Zcad::ErrorStatus zcedGetCommandForDocument(const ZcApDocument* doc, std::wstring& name);
