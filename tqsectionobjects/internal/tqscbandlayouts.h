#pragma once
// The pieces the section band styles build their default item layouts
// from: texts and lines anchored at the numbered points of the item's box
// ("<ОБЪЕКТ>" is the item itself), in colour 7.
#include "tqstyles/tqrslabellayout.h"
#include "wincore/cstring.h"

class TqStValue;

namespace tqsc {

// The box points of a band item, row by row from the top left.
enum BandBoxPoint : unsigned int {
    kBoxTopLeft = 50,
    kBoxTopCentre = 51,
    kBoxTopRight = 52,
    kBoxMiddleLeft = 53,
    kBoxMiddleCentre = 54,
    kBoxMiddleRight = 55,
    kBoxBottomLeft = 56,
    kBoxBottomCentre = 57,
    kBoxBottomRight = 58,
};

// The value field of a default value of the kind and name; `adjust` may
// change the value before its field is taken.
CString bandValueField(int kind, const wchar_t* name, void (*adjust)(TqStValue*) = nullptr);

struct BandText {
    const wchar_t* name;
    CString contents;
    unsigned int anchor;
    double height;
    double offsetX;
    double offsetY;
    unsigned int attachment;
    // Degrees; a negative value keeps the text component's own angle.
    double angleDegrees = -1.0;
};
void appendBandText(TqRsLabelLayout& layout, const BandText& text);
void appendBandLine(TqRsLabelLayout& layout, const wchar_t* name, unsigned int from,
                    unsigned int to);

}  // namespace tqsc
