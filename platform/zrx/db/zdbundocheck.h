#pragma once
// The undo check, for finding changes the undo history never sees. With
// DOZUV_UNDO_CHECK set, an object opened for write is filed as its write
// open begins (an open for write, upgradeOpen, upgradeFromNotify) and again
// as it ends (close, downgradeOpen, downgradeToNotify); a change that the
// records of that open cannot take back is a finding that names the class
// and the command. The records can take it back when the open took the
// object's pre-image, made a partial record of it, or the object is new in
// the command's undo group (an entity appended to a block is taken back by
// its own append record, the block's entry with it); with recording off, or
// while undoing, nothing
// is recorded and nothing is checked. A pre-image taken after the object
// had already changed in the open holds the change: a finding too. A
// cancel that leaves the object otherwise than as its open found it leaves
// a change no record takes back (the open's records go with the cancel).
#include <cstddef>
#include <functional>
#include <string>

namespace zdbi {

enum class UndoCheck {
    kOff,
    kAbort,   // a finding is written to standard error and ends the program
    kReport,  // every finding is written to standard error, and the program goes on
};

// The mode, read from DOZUV_UNDO_CHECK once: unset, empty or "0" is off,
// "report" reports, anything else ends the program at the first finding.
UndoCheck undoCheck();
inline bool undoChecking() {
    return undoCheck() != UndoCheck::kOff;
}
// Another mode from now on (the check's own tests).
void setUndoCheck(UndoCheck mode);
// Where findings go instead of standard error, the program going on in either
// mode; an empty function puts them back.
void setUndoCheckSink(std::function<void(const std::wstring& finding)> sink);
// A finding, as the mode and the sink have it.
void reportUndoCheckFinding(const std::wstring& finding);
// How many findings the process has made.
std::size_t undoCheckFindings();

}  // namespace zdbi
