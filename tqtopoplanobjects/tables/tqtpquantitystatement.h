#pragma once
// What the two material quantity statements share over the module's other
// statements: the settings of the quantities they take (the listed
// definitions, the attach types allowed and the length a per-length quantity
// uses) with their accessors, and their source, every object of the drawing.
// The setters do not mark the table for update.
#include "tqtopoplanobjects/tqtpquantitysettings.h"
#include "tqtopoplanobjects/tqtptablestatement.h"

template <class Table>
class TqTpQuantityStatement : public TqTpTableStatement<Table> {
public:
    ZcArray<int> materialTypes() const {
        this->assertReadEnabled();
        return m_settings.materialTypes;
    }
    void setMaterialTypes(const ZcArray<int>& types) {
        this->assertWriteEnabled();
        m_settings.materialTypes = types;
    }
    // Count, length, area: non-zero takes values of that attach type.
    void allowedAttachTypes(int& count, int& length, int& area) const {
        this->assertReadEnabled();
        count = m_settings.allowCount ? 1 : 0;
        length = m_settings.allowLength ? 1 : 0;
        area = m_settings.allowArea ? 1 : 0;
    }
    void setAllowedAttachTypes(int count, int length, int area) {
        this->assertWriteEnabled();
        m_settings.allowCount = count != 0;
        m_settings.allowLength = length != 0;
        m_settings.allowArea = area != 0;
    }
    // Non-zero: a per-length quantity uses the plan length, else the 3D one.
    int calcLineByLength() const {
        this->assertReadEnabled();
        return m_settings.lineByLength ? 1 : 0;
    }
    void setCalcLineByLength(int value) {
        this->assertWriteEnabled();
        m_settings.lineByLength = value != 0;
    }

protected:
    explicit TqTpQuantityStatement(const wchar_t* name)
        : TqTpTableStatement<Table>(name, TqSt::kTableSourceObjects, TqSt::kEntityLocalizationAny) {
    }

    tqtp::QuantityTableSettings m_settings;
};
