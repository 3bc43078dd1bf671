#pragma once
// Scripted answers for the editor's prompts. A ScriptedInput installs
// itself as the command line's input source for its lifetime, with an
// empty transcript and no input errors; tests queue answers, run the code
// under test and read the transcript and the errors. An answer that does
// not fit its prompt, or a prompt with no answer left, is an input error.
#include <deque>
#include <string>
#include <vector>

#include "zrx/ed/zedinputsource.h"

class ZcDbDatabase;

namespace tqheadless {

class ScriptedInput : public ZcEdInputSource {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& point(double x, double y, double z = 0.0);
    ScriptedInput& keyword(const std::wstring& keyword);
    ScriptedInput& entity(const ZcDbObjectId& id, double x = 0.0, double y = 0.0, double z = 0.0);
    ScriptedInput& real(double value);
    ScriptedInput& string(const std::wstring& text);
    ScriptedInput& enter();
    ScriptedInput& cancel();
    ScriptedInput& drag(double x, double y, double z = 0.0);
    ScriptedInput& hover(double x, double y, double z = 0.0);
    ScriptedInput& add(const ZcEdInputItem& item);

    bool next(ZcEdInputItem& item) override;
    bool peek(ZcEdInputItem& item) override;

    std::size_t remaining() const { return m_queue.size(); }
    const std::wstring& transcript() const;
    const std::vector<std::wstring>& errors() const;

private:
    std::deque<ZcEdInputItem> m_queue;
    ZcEdInputSource* m_previous;
};

// One script line as an answer: an empty line or "ENTER" is an empty
// answer, "CANCEL" a cancel, "x,y[,z]" a point, a number a real,
// "DRAG x,y[,z]" and "HOVER x,y[,z]" cursor samples, "ENTITY <hex handle>
// [x,y[,z]]" an entity of `db`, a quoted text a string, any other word a
// keyword. False with a message for a malformed line.
bool parseInputLine(const std::wstring& line, ZcDbDatabase* db, ZcEdInputItem& item,
                    std::wstring& error);

}  // namespace tqheadless
