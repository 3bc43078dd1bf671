/*
 * Runs a loop of drag prompts, each with its own input type and keywords. For each pass doIt lets
 * onPromptInit set up the prompt, starts drag(), during which the host calls sampler repeatedly,
 * and hands the outcome to onPromptAction. The prompt and its commands last for one pass, while
 * the prompt id, the base point and the acquired values carry over to the next. sampler and doIt
 * both depend on the same rule for numbering keywords, which leaves out commands without a text.
 */
#include "tqutilities/tqutjig.h"

#include "zrx/ge/zcgetol.h"

TqUtJig::TqUtJig() = default;
TqUtJig::~TqUtJig() = default;

int TqUtJig::setPrompt(const ZCHAR* text, AcquireType type, UserInputControls controls) {
    auto prompt = std::make_unique<Prompt>();
    prompt->text = text ? text : L"";
    prompt->type = type;
    prompt->controls = controls;
    // The new prompt is complete before it replaces the old one; the commands are not touched.
    m_pPrompt = std::move(prompt);
    return 1;
}

int TqUtJig::insertPromptCmd(const ZCHAR* text, unsigned id, int position) {
    // Id 0 is reserved: doIt uses it to mean that no command matched a keyword.
    if (id == 0) return 0;
    if (m_pPromptCmds) {
        for (const PromptCmd& cmd : *m_pPromptCmds)
            if (cmd.id == id) return 0;
    }
    const int count = countPromptCmd();
    // With two commands, positions 0 to 2 are accepted, and 2 has the same effect as -1.
    if (position != -1 && (position < 0 || position > count)) return 0;
    if (!m_pPromptCmds) m_pPromptCmds = std::make_unique<std::vector<PromptCmd>>();
    PromptCmd cmd;
    cmd.text = text ? text : L"";
    cmd.id = id;
    if (position == -1)
        m_pPromptCmds->push_back(cmd);
    else
        m_pPromptCmds->insert(m_pPromptCmds->begin() + position, cmd);
    return 1;
}

int TqUtJig::removePromptCmd(unsigned id) {
    if (!m_pPromptCmds || m_pPromptCmds->empty()) return 0;
    for (auto it = m_pPromptCmds->begin(); it != m_pPromptCmds->end(); ++it) {
        if (it->id == id) {
            // Erasing invalidates the iterator, so the loop has to end here; ids are unique, so no
            // second match can follow.
            m_pPromptCmds->erase(it);
            return 1;
        }
    }
    return 0;
}

int TqUtJig::countPromptCmd() const {
    return m_pPromptCmds ? static_cast<int>(m_pPromptCmds->size()) : 0;
}

CString TqUtJig::promptCmdList() const {
    CString list;
    if (!m_pPromptCmds) return list;
    for (const PromptCmd& cmd : *m_pPromptCmds) {
        if (!list.IsEmpty()) list += L"/";
        list += cmd.text;
    }
    return list;
}

CString TqUtJig::keywordList() const {
    CString list;
    if (!m_pPromptCmds) return list;
    for (const PromptCmd& cmd : *m_pPromptCmds) {
        // An empty text would add no keyword for the host to count, so doIt skips the same
        // commands when it turns a number back into an id.
        if (cmd.text.IsEmpty()) continue;
        if (!list.IsEmpty()) list += L" ";
        list += cmd.text;
    }
    return list;
}

ZcEdJig::DragStatus TqUtJig::sampler() {
    // The values before acquisition are kept to detect a sample that changed nothing.
    const ZcGePoint3d oldPoint = m_ptCurrent;
    const double oldDistance = m_dDistance, oldAngle = m_dAngle;
    const CString keywords = keywordList();
    setKeywordList(keywords);
    const AcquireType type = m_pPrompt ? m_pPrompt->type : kNone;
    setUserInputControls(m_pPrompt ? m_pPrompt->controls : UserInputControls(0));
    DragStatus status = kNormal;
    switch (type) {
        case kPoint:
            status =
                m_bUseBasePoint ? acquirePoint(m_ptCurrent, m_ptBase) : acquirePoint(m_ptCurrent);
            break;
        case kAngle:
            status = m_bUseBasePoint ? acquireAngle(m_dAngle, m_ptBase) : acquireAngle(m_dAngle);
            break;
        case kDist:
            status =
                m_bUseBasePoint ? acquireDist(m_dDistance, m_ptBase) : acquireDist(m_dDistance);
            break;
        case kNone: {
            // The point goes into a scratch copy, so a pass that acquires nothing leaves
            // m_ptCurrent alone.
            ZcGePoint3d scratch = m_ptCurrent;
            status = acquirePoint(scratch);
            break;
        }
    }
    // Keywords, cancel and other special results go straight back to the host, without the test
    // for change.
    if (status != kNormal) return status;
    switch (type) {
        case kPoint:
            // Points are compared within the library's tolerance, distances and angles exactly. A
            // point on the base counts as no change when the base is in use.
            if ((m_bUseBasePoint && m_ptCurrent.isEqualTo(m_ptBase)) ||
                m_ptCurrent.isEqualTo(oldPoint))
                return kNoChange;
            break;
        case kDist:
            if (m_dDistance == oldDistance) return kNoChange;
            break;
        case kAngle:
            if (m_dAngle == oldAngle) return kNoChange;
            break;
        case kNone:
            return kNoChange;
    }
    return kNormal;
}

void TqUtJig::releasePrompt() {
    m_pPrompt.reset();
    m_pPromptCmds.reset();
}

void TqUtJig::doIt() {
    bool goOn = true;
    while (goOn) {
        onPromptInit();
        // A pass that sets up no prompt, or leaves the prompt id at 0, ends the loop before any
        // input is asked for.
        if (!m_pPrompt || m_nPromptId == 0) return;
        const CString list = promptCmdList();
        if (m_pPrompt->type == kNone) return;
        CString shown;
        if (!list.IsEmpty())
            shown.Format(L"%s или [%s]: ", static_cast<const ZCHAR*>(m_pPrompt->text),
                         static_cast<const ZCHAR*>(list));
        else
            shown.Format(L"%s: ", static_cast<const ZCHAR*>(m_pPrompt->text));
        setDispPrompt(shown);
        const DragStatus status = drag();
        // Saved before onPromptAction runs, since the handler may replace the prompt.
        const AcquireType type = m_pPrompt->type;
        if (status >= kKW1) {
            // Keyword n is the n-th command that has a text: the host numbers
            // the keywords of the list it was given.
            int n = 0;
            unsigned id = 0;
            if (m_pPromptCmds) {
                for (const PromptCmd& cmd : *m_pPromptCmds) {
                    if (cmd.text.IsEmpty()) continue;
                    // With the texts "A", "" and "B", status 2 picks the id of "B", because the
                    // empty one is not counted.
                    if (++n == status) {
                        id = cmd.id;
                        break;
                    }
                }
            }
            // If no command matches, the handler receives the raw status instead of an id.
            goOn = id != 0 ? onPromptAction(static_cast<int>(id)) : onPromptAction(status);
        } else {
            goOn = onPromptAction(status);
            // The base moves after the handler has run, so the handler still sees the previous
            // base next to the new point. A picked keyword leaves the base where it was.
            if (type == kPoint) m_ptBase = m_ptCurrent;
        }
        // Commands must not pile up: onPromptInit adds them anew on the next pass, and
        // insertPromptCmd would refuse ids that are still present.
        releasePrompt();
    }
}
