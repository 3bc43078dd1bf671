#pragma once
// Numbers, flags and variants to display text and back, with the unset
// values: "." stands for the number -1e20 and for the integer -2147483648.
#include "com/variant.h"
#include "wincore/cstring.h"

class TqStValue;

// 1 and the value when read ("." gives -1e20); 0 leaves the value.
int tqstStringToDouble(const CString& text, double& value);
int tqstStringToInteger(const CString& text, int& value);
// Rounded half away from zero to the precision; the integer digits filled
// to the minimal width behind a leading "-" (0 for no width).
CString tqstDoubleToString(double value, int precision, int width = 0, wchar_t fill = L'0');
CString tqstIntegerToString(int value, int width = 0, wchar_t fill = L'0');
// "Да" or "Нет".
CString tqstBooleanToString(int flag);
// The variant by its type; the format is used only when it matches the type.
CString tqstVariantToString(const VARIANT& value, const TqStValue* format);
