/*
 * Keeps a layer's properties in one Data block and guards access to it: getters assert read
 * access, setters assert write access before they change a field. Data::visit names the fields in
 * a single sequence, and the filing methods pass the block to the zdbi helpers after the base
 * record's part. The setters return eOk in every case, so wrong access is left to the assertions
 * and not to the status.
 */
#pragma once
// A layer: colour, linetype, lineweight, plot style name and the on, frozen,
// locked and plottable switches.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbLayerTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbLayerTableRecord);
    ZcDbLayerTableRecord();

    ZcCmColor color() const {
        assertReadEnabled();
        return m_d.color;
    }
    Zcad::ErrorStatus setColor(const ZcCmColor& value) {
        assertWriteEnabled();
        m_d.color = value;
        return Zcad::eOk;
    }
    ZcDbObjectId linetypeObjectId() const {
        assertReadEnabled();
        return m_d.linetype;
    }
    Zcad::ErrorStatus setLinetypeObjectId(ZcDbObjectId value) {
        assertWriteEnabled();
        m_d.linetype = value;
        return Zcad::eOk;
    }
    // Off, frozen and locked are separate flags: turning a layer off does not freeze it, so a
    // caller that needs both states must ask for both.
    bool isOff() const {
        assertReadEnabled();
        return m_d.off;
    }
    Zcad::ErrorStatus setIsOff(bool value) {
        assertWriteEnabled();
        m_d.off = value;
        return Zcad::eOk;
    }
    bool isFrozen() const {
        assertReadEnabled();
        return m_d.frozen;
    }
    Zcad::ErrorStatus setIsFrozen(bool value) {
        assertWriteEnabled();
        m_d.frozen = value;
        return Zcad::eOk;
    }
    bool isLocked() const {
        assertReadEnabled();
        return m_d.locked;
    }
    Zcad::ErrorStatus setIsLocked(bool value) {
        assertWriteEnabled();
        m_d.locked = value;
        return Zcad::eOk;
    }
    bool isPlottable() const {
        assertReadEnabled();
        return m_d.plottable;
    }
    Zcad::ErrorStatus setIsPlottable(bool value) {
        assertWriteEnabled();
        m_d.plottable = value;
        return Zcad::eOk;
    }
    bool isHidden() const {
        assertReadEnabled();
        return m_d.hidden;
    }
    Zcad::ErrorStatus setIsHidden(bool value) {
        assertWriteEnabled();
        m_d.hidden = value;
        return Zcad::eOk;
    }
    // Points into the record's own string, so a later setDescription or dwgInFields can invalidate
    // it; copy the text to keep it.
    const ZCHAR* description() const {
        assertReadEnabled();
        return m_d.description.c_str();
    }
    Zcad::ErrorStatus setDescription(const ZCHAR* value) {
        assertWriteEnabled();
        // Assigning a null pointer to a std::wstring is undefined behaviour, so null is replaced
        // before the assignment.
        m_d.description = value ? value : L"";
        return Zcad::eOk;
    }
    // The name of the layer's plot style; filed with the layer.
    const ZCHAR* plotStyleName() const {
        assertReadEnabled();
        return m_d.plotStyleName.c_str();
    }
    Zcad::ErrorStatus setPlotStyleName(const ZCHAR* value) {
        assertWriteEnabled();
        m_d.plotStyleName = value ? value : L"";
        return Zcad::eOk;
    }
    ZcDb::LineWeight lineWeight() const {
        assertReadEnabled();
        // The weight is held as a 16-bit integer, the form visit files, and becomes the enum only
        // at this interface.
        return static_cast<ZcDb::LineWeight>(m_d.lineWeight);
    }
    Zcad::ErrorStatus setLineWeight(ZcDb::LineWeight weight) {
        assertWriteEnabled();
        m_d.lineWeight = static_cast<std::int16_t>(weight);
        return Zcad::eOk;
    }
    bool isInUse() const { return true; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Data {
        ZcCmColor color{};
        ZcDbObjectId linetype{};
        std::int16_t lineWeight = -3;
        bool off = false;
        bool frozen = false;
        bool locked = false;
        bool plottable = true;
        bool hidden = false;
        std::wstring description{};
        std::wstring plotStyleName{};
        template <class V>
        void visit(V& v) {
            // This order is the record's layout. The switches below are neighbours of the same
            // type, so swapping two of them would still compile but exchange their values in
            // records already written.
            v(color);
            // HardRef marks the id as a hard reference instead of handing the visitor a bare id.
            v(zdbi::HardRef{linetype});
            v(lineWeight);
            v(off);
            v(frozen);
            v(locked);
            v(plottable);
            v(hidden);
            v(description);
            v(plotStyleName);
        }
    };
    Data m_d;
};
