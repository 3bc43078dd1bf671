/*
 * Appends the kind of each beep to one process-wide list that can be copied out or cleared.
 */
#include "wincore/sound.h"

namespace {
std::vector<UINT>& beeps() {
    static std::vector<UINT> b;
    return b;
}
}  // namespace

BOOL MessageBeep(UINT uType) {
    beeps().push_back(uType);
    return TRUE;
}

namespace wc {
std::vector<UINT> beepsHeard() {
    return beeps();
}
void clearBeeps() {
    beeps().clear();
}
}  // namespace wc
