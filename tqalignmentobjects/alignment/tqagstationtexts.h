#pragma once
// Station texts of alignments, for every module: a length along an
// alignment as the station text of its stationing (station equations or a
// station index, through the alignment whose stationing it borrows), a typed
// station text back as a length, and a length carried from one plan to
// another. Positions that have no station read "?????"; lengths that have
// none are -1e20.
#include "wincore/cstring.h"

class TqDbAlignment;
class TqRsAlignmentPlan;
class TqStValue;

// With prompt non-zero the input form, else the display form; a null format
// takes the working drawing's station template. A null alignment, like an
// unset length, gives "?????".
CString tqdbStationToString(double length, TqDbAlignment* alignment, int prompt,
                            TqStValue* format = nullptr);
// Non-zero when the text gives a length on the alignment that is set and not
// negative; `length` holds what the text gave either way. Without an
// alignment the template's own reading of the text, unconverted.
int tqdbStringToStation(const CString& text, double& length, TqDbAlignment* alignment);
// The length on planB of the point at `length` on planA (byPoint non-zero),
// or the length on planA where planB's normal at `length` crosses it.
double tqdbConvertLength(double length, TqRsAlignmentPlan* planA, TqRsAlignmentPlan* planB,
                         int byPoint);
