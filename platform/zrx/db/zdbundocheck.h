#pragma once
// The undo check, for finding changes the undo history never sees. With
// DOZUV_UNDO_CHECK set, an object opened for write is filed as its write
// open begins (an open for write, upgradeOpen, upgradeFromNotify) and again
// as it ends (close, downgradeOpen, downgradeToNotify), and the object as
// undo would leave it is compared with the first: a change that the records
// of that open cannot take back is a finding that names the class and the
// command. Undo, for the check, puts back the open's pre-image, or else
// takes the open's partial records back from its end, the last first, and
// drops the entries of the entities appended to a block (their own append
// records take them back), all on a stand-in for the object (a fresh object
// of its class given the state), the object itself staying as the open left
// it; a partial record that the stand-in refuses there is a finding too. A pre-image the group took
// in an earlier open covers the object whole, as does its being new in the command's undo group
// (undo erases it). With recording off, or while undoing, nothing is recorded and nothing is
// checked. A pre-image that holds a change made in the open before it was taken (one the open's
// partial records before it do not take back) is a finding. A cancel that leaves the object
// otherwise than as its open found it leaves a change no record takes back (the open's records go
// with the cancel).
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
