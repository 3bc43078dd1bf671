#pragma once
// The editor object the system registry holds under "ZcEditor"; editor
// reactors attach to it and hear commands start, end, be cancelled or fail,
// and system variables change. The host program announces those through the
// editor's notify members.
#include <vector>

#include "zrx/rx/zrxobject.h"

class ZcEditorReactor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEditorReactor);
    ~ZcEditorReactor() override = default;

    virtual void commandWillStart(const ZCHAR* cmdStr) {}
    virtual void commandEnded(const ZCHAR* cmdStr) {}
    virtual void commandCancelled(const ZCHAR* cmdStr) {}
    virtual void commandFailed(const ZCHAR* cmdStr) {}
    virtual void unknownCommand(const ZCHAR* cmdStr, void* al) {}
    virtual void sysVarWillChange(const ZCHAR* varName) {}
    virtual void sysVarChanged(const ZCHAR* varName, bool success) {}
};

class ZcEditor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEditor);

    void addReactor(ZcRxObject* reactor);
    void removeReactor(ZcRxObject* reactor);
    bool hasReactor(const ZcRxObject* reactor) const;

    // The host's announcements, passed to every editor reactor in the order
    // they were added.
    void notifyCommandWillStart(const ZCHAR* cmdStr);
    void notifyCommandEnded(const ZCHAR* cmdStr);
    void notifyCommandCancelled(const ZCHAR* cmdStr);
    void notifyCommandFailed(const ZCHAR* cmdStr);
    void notifySysVarWillChange(const ZCHAR* varName);
    void notifySysVarChanged(const ZCHAR* varName, bool success);

private:
    template <class F>
    void each(F f);
    std::vector<ZcEditorReactor*> m_reactors;
};

ZcEditor* zcedEditor();
