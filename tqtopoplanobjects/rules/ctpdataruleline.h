#pragma once
// One of a rule view's parallel lines: its offset from the drawn line, its
// width, its colour, the length before its pattern starts and the pattern's
// elements, which it owns.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "tqtopoplanobjects/ctpdatarulesign.h"

class CTpDataRuleLine : public CTpDataBase {
public:
    CTpDataRuleLine();
    CTpDataRuleLine(const CTpDataRuleLine& other);
    CTpDataRuleLine(CTpDataRuleLine&& other) noexcept = default;
    CTpDataRuleLine& operator=(const CTpDataRuleLine& other);
    CTpDataRuleLine& operator=(CTpDataRuleLine&& other) noexcept = default;
    ~CTpDataRuleLine() override;

    void SetOffset(const double& offset) { m_offset = offset; }
    void SetIndent(const double& indent) { m_indent = indent; }
    // A negative width changes nothing.
    void SetWidth(const double& width);
    void SetColorIndex(int colorIndex) { m_colorIndex = colorIndex; }
    double GetOffset() const { return m_offset; }
    double GetWidth() const { return m_width; }
    double GetIndent() const { return m_indent; }
    int GetColorIndex() const { return m_colorIndex; }

    // Takes the element over and answers 1; 0 for a null or invalid element,
    // which stays the caller's.
    int AddSubObject(CTpDataRuleSign*& sign);
    int GetCountSubObject() const { return static_cast<int>(m_signs.size()); }
    // Null outside the list.
    CTpDataRuleSign* GetSubObject(const int& index) const;

    void Dump() const override;
    // Offset, width, indent (doubles), colour index (Int32, absent from
    // records of rule objects older than 5), the element count (Int16) and
    // the elements.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 40 offset, 40 indent, 40 width, 70 element count and the elements; the
    // colour is not part of the record and reads back as 0.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

private:
    double m_indent = 0.0;
    double m_width = 0.0;
    double m_offset = 0.0;
    std::int32_t m_colorIndex = 0;
    std::vector<std::unique_ptr<CTpDataRuleSign>> m_signs;
};
