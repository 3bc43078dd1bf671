#pragma once
// The base of the system's interactive drag input: a loop of prompts, each
// asking for a point, a distance or an angle while offering command
// keywords. A derived class sets up each pass in `onPromptInit` (prompt
// text, what to acquire, the commands) and acts on its outcome in
// `onPromptAction`, which receives the drag status or, for a picked keyword,
// the command's id. The state is the prompt id; 0 ends the loop.
#include <memory>
#include <vector>

#include "wincore/cstring.h"
#include "zrx/ed/zedjig.h"
#include "zrx/ge/zcgepoint3d.h"

class TqUtJig : public ZcEdJig {
public:
    enum AcquireType { kNone = 0, kAngle = 1, kDist = 2, kPoint = 3 };

    TqUtJig();
    ~TqUtJig() override;
    // The jig owns its prompt and commands.
    TqUtJig(const TqUtJig&) = delete;
    TqUtJig& operator=(const TqUtJig&) = delete;

    DragStatus sampler() override;
    // Runs the prompt loop until `onPromptAction` answers false or a pass
    // sets up no prompt.
    void doIt();

protected:
    struct Prompt {
        CString text;
        AcquireType type = kNone;
        UserInputControls controls = UserInputControls(0);
    };
    struct PromptCmd {
        CString text;
        unsigned id = 0;
    };

    void setPromptId(unsigned id) { m_nPromptId = id; }
    unsigned promptId() const { return m_nPromptId; }
    // Replaces the current prompt; always 1.
    int setPrompt(const ZCHAR* text, AcquireType type, UserInputControls controls);
    // Adds a command at the position (-1 appends); 0 for id 0, an id already
    // present or a position outside 0..count.
    int insertPromptCmd(const ZCHAR* text, unsigned id, int position = -1);
    int removePromptCmd(unsigned id);
    int countPromptCmd() const;
    // The command texts joined by "/", as the prompt shows them.
    CString promptCmdList() const;
    // The non-empty command texts joined by blanks, as the host takes them.
    CString keywordList() const;

    virtual void onPromptInit() {}
    virtual bool onPromptAction(int status) {
        (void)status;
        return false;
    }

    const Prompt* prompt() const { return m_pPrompt.get(); }

    ZcGePoint3d m_ptCurrent;
    ZcGePoint3d m_ptBase;
    int m_bUseBasePoint = 0;
    double m_dDistance = 0.0;
    double m_dAngle = 0.0;

private:
    void releasePrompt();

    unsigned m_nPromptId = 0;
    std::unique_ptr<Prompt> m_pPrompt;
    std::unique_ptr<std::vector<PromptCmd>> m_pPromptCmds;
};
