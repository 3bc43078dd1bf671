/*
 * Holds one dimension style as a private block of values behind checked accessors. Getters assert
 * read access and setters assert write access before they touch the block. Setters store the value
 * as given, with no range check, and answer eOk. Filing takes the base record first and then the
 * block, whose visit method lists the fields in one order for both directions.
 */
#pragma once
// A dimension style: the dimension variables the modules read.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbDimStyleTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDimStyleTableRecord);
    ZcDbDimStyleTableRecord();

    double dimscale() const {
        assertReadEnabled();
        return m_d.dimscale;
    }
    Zcad::ErrorStatus setDimscale(double value) {
        assertWriteEnabled();
        m_d.dimscale = value;
        return Zcad::eOk;
    }
    double dimasz() const {
        assertReadEnabled();
        return m_d.dimasz;
    }
    Zcad::ErrorStatus setDimasz(double value) {
        assertWriteEnabled();
        m_d.dimasz = value;
        return Zcad::eOk;
    }
    double dimtxt() const {
        assertReadEnabled();
        return m_d.dimtxt;
    }
    Zcad::ErrorStatus setDimtxt(double value) {
        assertWriteEnabled();
        m_d.dimtxt = value;
        return Zcad::eOk;
    }
    double dimexe() const {
        assertReadEnabled();
        return m_d.dimexe;
    }
    Zcad::ErrorStatus setDimexe(double value) {
        assertWriteEnabled();
        m_d.dimexe = value;
        return Zcad::eOk;
    }
    double dimexo() const {
        assertReadEnabled();
        return m_d.dimexo;
    }
    Zcad::ErrorStatus setDimexo(double value) {
        assertWriteEnabled();
        m_d.dimexo = value;
        return Zcad::eOk;
    }
    double dimgap() const {
        assertReadEnabled();
        return m_d.dimgap;
    }
    Zcad::ErrorStatus setDimgap(double value) {
        assertWriteEnabled();
        m_d.dimgap = value;
        return Zcad::eOk;
    }
    double dimlfac() const {
        assertReadEnabled();
        return m_d.dimlfac;
    }
    Zcad::ErrorStatus setDimlfac(double value) {
        assertWriteEnabled();
        m_d.dimlfac = value;
        return Zcad::eOk;
    }
    std::int16_t dimdec() const {
        assertReadEnabled();
        return m_d.dimdec;
    }
    Zcad::ErrorStatus setDimdec(std::int16_t value) {
        assertWriteEnabled();
        m_d.dimdec = value;
        return Zcad::eOk;
    }
    std::int16_t dimtad() const {
        assertReadEnabled();
        return m_d.dimtad;
    }
    Zcad::ErrorStatus setDimtad(std::int16_t value) {
        assertWriteEnabled();
        m_d.dimtad = value;
        return Zcad::eOk;
    }
    // Answered by value: changing the returned colour leaves the style as it was until the colour
    // is passed to setDimclrd.
    ZcCmColor dimclrd() const {
        assertReadEnabled();
        return m_d.dimclrd;
    }
    Zcad::ErrorStatus setDimclrd(const ZcCmColor& value) {
        assertWriteEnabled();
        m_d.dimclrd = value;
        return Zcad::eOk;
    }
    ZcCmColor dimclre() const {
        assertReadEnabled();
        return m_d.dimclre;
    }
    Zcad::ErrorStatus setDimclre(const ZcCmColor& value) {
        assertWriteEnabled();
        m_d.dimclre = value;
        return Zcad::eOk;
    }
    ZcCmColor dimclrt() const {
        assertReadEnabled();
        return m_d.dimclrt;
    }
    Zcad::ErrorStatus setDimclrt(const ZcCmColor& value) {
        assertWriteEnabled();
        m_d.dimclrt = value;
        return Zcad::eOk;
    }
    ZcDbObjectId dimtxsty() const {
        assertReadEnabled();
        return m_d.dimtxsty;
    }
    // Neither the class nor the database of the id is tested here.
    Zcad::ErrorStatus setDimtxsty(ZcDbObjectId value) {
        assertWriteEnabled();
        m_d.dimtxsty = value;
        return Zcad::eOk;
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // The initial values are those of a record just made, except the three colours, which the
    // constructor sets.
    struct Data {
        double dimscale = 1.0;
        double dimasz = 2.5;
        double dimtxt = 2.5;
        double dimexe = 1.25;
        double dimexo = 0.625;
        double dimgap = 0.625;
        double dimlfac = 1.0;
        std::int16_t dimdec = 2;
        std::int16_t dimtad = 1;
        ZcCmColor dimclrd{};
        ZcCmColor dimclre{};
        ZcCmColor dimclrt{};
        ZcDbObjectId dimtxsty{};
        std::wstring dimpost{};
        // The order and types of these calls are the record's layout. A drawing opens only if each
        // record is read exactly to its end, so a field added after dimpost would make the reader
        // run past the end of records saved before, and a field removed would leave bytes over.
        template <class V>
        void visit(V& v) {
            v(dimscale);
            v(dimasz);
            v(dimtxt);
            v(dimexe);
            v(dimexo);
            v(dimgap);
            v(dimlfac);
            v(dimdec);
            v(dimtad);
            v(dimclrd);
            v(dimclre);
            v(dimclrt);
            // Wrapped so that the visitor files the id as a hard reference, which the bare id type
            // does not tell it.
            v(zdbi::HardRef{dimtxsty});
            // No accessor here exposes this text; filing it keeps a value read from a drawing for
            // the next save.
            v(dimpost);
        }
    };
    Data m_d;
};
