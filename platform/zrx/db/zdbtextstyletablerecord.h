/*
 * Keeps the settings of a text style in one Data struct, with accessors that assert read or write
 * access before touching it. The filing methods hand that struct to shared helpers, which reach
 * its fields through visit(). A new setting therefore needs a member, a line in visit() and its
 * accessors.
 */
#pragma once
// A text style: font files, height, width factor and obliquing angle.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbTextStyleTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbTextStyleTableRecord);
    ZcDbTextStyleTableRecord();

    // This size does not reach the measuring of a ZcDbText, which uses the text's own height; the
    // same holds for the X scale and the obliquing angle.
    double textSize() const {
        assertReadEnabled();
        return m_d.textSize;
    }
    Zcad::ErrorStatus setTextSize(double value) {
        // Write is asserted before the value is stored, here and in the other setters, so that
        // undo's pre-image still holds the old one.
        assertWriteEnabled();
        m_d.textSize = value;
        return Zcad::eOk;
    }
    double xScale() const {
        assertReadEnabled();
        return m_d.xScale;
    }
    Zcad::ErrorStatus setXScale(double value) {
        assertWriteEnabled();
        m_d.xScale = value;
        return Zcad::eOk;
    }
    double obliquingAngle() const {
        assertReadEnabled();
        return m_d.obliquingAngle;
    }
    Zcad::ErrorStatus setObliquingAngle(double value) {
        assertWriteEnabled();
        m_d.obliquingAngle = value;
        return Zcad::eOk;
    }
    double priorSize() const {
        assertReadEnabled();
        return m_d.priorSize;
    }
    Zcad::ErrorStatus setPriorSize(double value) {
        assertWriteEnabled();
        m_d.priorSize = value;
        return Zcad::eOk;
    }
    bool isShapeFile() const {
        assertReadEnabled();
        return m_d.shapeFile;
    }
    Zcad::ErrorStatus setIsShapeFile(bool value) {
        assertWriteEnabled();
        m_d.shapeFile = value;
        return Zcad::eOk;
    }
    bool isVertical() const {
        assertReadEnabled();
        return m_d.vertical;
    }
    Zcad::ErrorStatus setIsVertical(bool value) {
        assertWriteEnabled();
        m_d.vertical = value;
        return Zcad::eOk;
    }
    // Kept apart from the two booleans: setIsShapeFile() and setIsVertical() do not change these
    // bits, and setFlagBits() does not change the booleans.
    std::int16_t flagBits() const {
        assertReadEnabled();
        return m_d.flagBits;
    }
    Zcad::ErrorStatus setFlagBits(std::int16_t value) {
        assertWriteEnabled();
        m_d.flagBits = value;
        return Zcad::eOk;
    }
    Zcad::ErrorStatus fileName(const ZCHAR*& name) const {
        assertReadEnabled();
        // The pointer leads into the record's own string. It holds until the name is set again,
        // the record is read anew or the record is destroyed, so a caller that needs it longer
        // copies it.
        name = m_d.fileName.c_str();
        return Zcad::eOk;
    }
    Zcad::ErrorStatus setFileName(const ZCHAR* name) {
        assertWriteEnabled();
        // A null name clears the font file and is not an error; fileName() then returns an empty
        // string, not null.
        m_d.fileName = name ? name : L"";
        return Zcad::eOk;
    }
    Zcad::ErrorStatus bigFontFileName(const ZCHAR*& name) const {
        assertReadEnabled();
        name = m_d.bigFontFileName.c_str();
        return Zcad::eOk;
    }
    Zcad::ErrorStatus setBigFontFileName(const ZCHAR* name) {
        assertWriteEnabled();
        m_d.bigFontFileName = name ? name : L"";
        return Zcad::eOk;
    }
    // The TrueType font: typeface, bold, italic, character set, pitch and family.
    Zcad::ErrorStatus font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const {
        assertReadEnabled();
        typeface = m_d.typeface;
        bold = m_d.bold;
        italic = m_d.italic;
        charset = m_d.charset;
        pitchAndFamily = m_d.pitchAndFamily;
        return Zcad::eOk;
    }
    Zcad::ErrorStatus setFont(const ZCHAR* typeface, bool bold, bool italic, int charset,
                              int pitchAndFamily) {
        // The five values are replaced together. To change just one, such as bold, read the others
        // with font() first and pass them back.
        assertWriteEnabled();
        m_d.typeface = typeface ? typeface : L"";
        m_d.bold = bold;
        m_d.italic = italic;
        m_d.charset = charset;
        m_d.pitchAndFamily = pitchAndFamily;
        return Zcad::eOk;
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // The initialisers are the state of a new record, apart from the font file, which the
    // constructor fills in.
    struct Data {
        std::wstring fileName{};
        std::wstring bigFontFileName{};
        double textSize = 0.0;
        double xScale = 1.0;
        double obliquingAngle = 0.0;
        double priorSize = 2.5;
        bool shapeFile = false;
        bool vertical = false;
        std::int16_t flagBits = 0;
        std::wstring typeface{};
        bool bold = false;
        bool italic = false;
        // A fixed 32-bit width, as for the field below, keeps the filed size independent of the
        // platform's int.
        std::int32_t charset = 0;
        std::int32_t pitchAndFamily = 0;
        // The order of these calls is the order in the file, for writing and reading alike.
        // Moving, adding or dropping a line changes the layout, and records filed before would be
        // read into the wrong fields.
        template <class V>
        void visit(V& v) {
            v(fileName);
            v(bigFontFileName);
            v(textSize);
            v(xScale);
            v(obliquingAngle);
            v(priorSize);
            v(shapeFile);
            v(vertical);
            v(flagBits);
            v(typeface);
            v(bold);
            v(italic);
            v(charset);
            v(pitchAndFamily);
        }
    };
    Data m_d;
};
