#pragma once
// The pickers: the base module's dialogs run in a modal scope on the
// module's resources, handing the choice back only on OK.
#include "wincore/cstring.h"

class CWnd;

// The hatch pattern: `pattern` in is shown first and out is the chosen one;
// `folder` is the folder of the pattern file (empty: the product folder);
// `patternType` becomes 1 on OK. False and nothing changed on Cancel.
bool tqbsGetHatchPattern(int* patternType, CString* pattern, CString* folder, CWnd* parent);
