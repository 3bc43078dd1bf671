#pragma once
// One drawing variant of a rule, chosen by its view number: the parallel
// lines it draws (it owns them; a new view holds one default line) and how
// its pattern is laid along the drawn line.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "tqtopoplanobjects/ctpdataruleline.h"

class CTpDataRuleView : public CTpDataBase {
public:
    CTpDataRuleView();
    CTpDataRuleView(const CTpDataRuleView& other);
    CTpDataRuleView(CTpDataRuleView&& other) noexcept = default;
    CTpDataRuleView& operator=(const CTpDataRuleView& other);
    CTpDataRuleView& operator=(CTpDataRuleView&& other) noexcept = default;
    ~CTpDataRuleView() override;

    // Sets the number only: a rule holding the view keeps it under its key.
    int SetView(const int& view);
    int GetView() const { return m_view; }
    int GetPlinegen() const { return m_plinegen; }
    int GetOffsetRequest() const { return m_offsetRequest; }
    double GetVertexBorder() const { return m_vertexBorder; }
    // The flags store 1 for 1 and 0 for any other value.
    void SetPlinegen(int plinegen) { m_plinegen = plinegen == 1 ? 1 : 0; }
    void SetOffsetRequest(int offsetRequest) { m_offsetRequest = offsetRequest == 1 ? 1 : 0; }
    void SetVertexBorder(const double& border) { m_vertexBorder = border; }

    int GetCountLine() const { return static_cast<int>(m_lines.size()); }
    // Null outside the list.
    CTpDataRuleLine* GetLine(const int& index) const;
    // Appends default lines up to `count`; never removes one.
    void SetLineCount(const int& count);
    // Kept for the exported interface; it changes nothing.
    void SetLine(const int& index, CTpDataRuleLine*& line);

    // The largest offset that is 0 or more (0 when none); false and 0 for a
    // view of fewer than two lines.
    bool getWidthLeft(double& width) const;
    // The size of the most negative offset (0 when none); false and 0 for a
    // view of fewer than two lines.
    bool getWidthRight(double& width) const;
    // Both sides together, whatever the number of lines.
    double width() const;

    void Dump() const override;
    // View (Int16), flags (UInt8: bit 0 Plinegen, bit 1 OffsetRequest),
    // vertex border, line count (Int16) and the lines.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 280 view (8 bits: a larger number is refused with status 3), 90
    // flags, 40 vertex border, 70 line count and the lines.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

private:
    double leftWidth() const;
    double rightWidth() const;

    std::int32_t m_offsetRequest = 0;
    std::int32_t m_view = 0;
    std::int32_t m_plinegen = 1;
    double m_vertexBorder = 0.1;
    std::vector<std::unique_ptr<CTpDataRuleLine>> m_lines;
};
