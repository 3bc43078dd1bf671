/*
 * Declares the linetype record as a flat interface over a private list of dashes, which callers
 * reach only by index. The count has to be set before the values, since the setters do not extend
 * the list.
 */
#pragma once
// A linetype: its description and its pattern of dashes (positive: drawn,
// negative: gap, zero: a dot), each dash optionally carrying a text or shape.
#include <string>
#include <vector>

#include "zrx/db/zdbsymboltablerecord.h"
#include "zrx/ge/zcgevector2d.h"

// Strings come back as pointers into the record, so copy them before changing or closing it.
class ZcDbLinetypeTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbLinetypeTableRecord);
    ZcDbLinetypeTableRecord() = default;

    Zcad::ErrorStatus comments(const ZCHAR*& text) const;
    const ZCHAR* comments() const;
    Zcad::ErrorStatus setComments(const ZCHAR* text);
    // The two asciiDescription methods are other names for comments and setComments and work on
    // the same string.
    Zcad::ErrorStatus asciiDescription(const ZCHAR*& text) const { return comments(text); }
    Zcad::ErrorStatus setAsciiDescription(const ZCHAR* text) { return setComments(text); }
    double patternLength() const;
    Zcad::ErrorStatus setPatternLength(double length);
    bool isScaledToFit() const;
    void setIsScaledToFit(bool scaledToFit);
    int numDashes() const;
    // Limits the count to the range 0 to 12, so read numDashes() back instead of relying on the
    // number passed in.
    void setNumDashes(int count);
    double dashLengthAt(int index) const;
    Zcad::ErrorStatus setDashLengthAt(int index, double value);
    ZcDbObjectId shapeStyleAt(int index) const;
    Zcad::ErrorStatus setShapeStyleAt(int index, ZcDbObjectId id);
    int shapeNumberAt(int index) const;
    Zcad::ErrorStatus setShapeNumberAt(int index, int shapeNumber);
    ZcGeVector2d shapeOffsetAt(int index) const;
    Zcad::ErrorStatus setShapeOffsetAt(int index, const ZcGeVector2d& offset);
    double shapeScaleAt(int index) const;
    Zcad::ErrorStatus setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    Zcad::ErrorStatus setShapeRotationAt(int index, double rotation);
    Zcad::ErrorStatus textAt(int index, const ZCHAR*& text) const;
    Zcad::ErrorStatus setTextAt(int index, const ZCHAR* text);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // A new dash has length zero, which is a dot, with scale 1 and no text.
    struct Dash {
        double length = 0.0;
        ZcDbObjectId shapeStyle;
        std::int32_t shapeNumber = 0;
        double offsetX = 0.0, offsetY = 0.0, scale = 1.0, rotation = 0.0;
        std::wstring text;
    };
    // Null when the index is out of range.
    const Dash* dash(int index) const;
    Dash* dash(int index);
    std::wstring m_comments;
    // Independent of m_dashes: changing a dash does not update it.
    double m_patternLength = 0.0;
    bool m_scaledToFit = false;
    std::vector<Dash> m_dashes;
};
