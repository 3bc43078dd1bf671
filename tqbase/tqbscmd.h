#pragma once
// A group of host commands that a module registers through its application
// object (TqBsApp::AddCommandClass) and that is unregistered and deleted when
// the module unloads. A module derives a group and adds its commands in its
// RegisterCommands override.
#include "wincore/cstring.h"
#include "zrx/ed/zedcommandstack.h"

class TqBsApp;

class TqBsCmd {
public:
    TqBsCmd();
    explicit TqBsCmd(const CString& groupName);
    virtual ~TqBsCmd() = default;
    TqBsCmd(const TqBsCmd&) = delete;
    TqBsCmd& operator=(const TqBsCmd&) = delete;

    virtual void RegisterCommands() {}
    // Removes the group from the host's command stack; an unnamed group is left alone.
    void UnregisterCommands();
    TqBsApp* GetOwnerApp() const { return m_pOwnerApp; }
    const CString& GetGroupName() const { return m_strGroupName; }
    int GetCommandFlags() const { return m_nCommandFlags; }

    // Opens the help at the topic when the user's "ShowHelp" setting under the
    // product key is the text of 1.
    static void ShowHelpTheme(const CString& topic);

protected:
    Zcad::ErrorStatus AddCommand(const ZCHAR* groupName, const ZCHAR* globalName,
                                 const ZCHAR* localName, int commandFlags,
                                 ZcRxFunctionPtr function);
    Zcad::ErrorStatus AddCommand(const ZCHAR* globalName, const ZCHAR* localName,
                                 ZcRxFunctionPtr function);

private:
    friend class TqBsApp;
    CString m_strGroupName;
    int m_nCommandFlags = ZcEdCommandFlags::kUsePickSet;
    TqBsApp* m_pOwnerApp = nullptr;
};
