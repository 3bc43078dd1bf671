#pragma once
// The text a label or table cell shows: its value fields filled from the
// feature data of the object being shown.
#include "wincore/cstring.h"

class TqStFeatureData;

// Every well-formed field «<[Name(items)]>» whose name the feature data
// knows replaced by the feature's value in the field's format (empty when
// the feature has no value), and every "$" by the diameter sign "Ø".
// Without feature data the text comes back untouched.
CString tqstContentToDisplay(const CString& contents, const TqStFeatureData* data);
