#pragma once
// A conventional-sign rule: how a topographic line (a fence, a ditch, a
// power line) is drawn, as one owned view for each view number.
#include <cstdint>
#include <map>
#include <memory>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "tqtopoplanobjects/ctpdataruleview.h"
#include "wincore/cstring.h"

class CTpDataRule : public CTpDataBase {
public:
    CTpDataRule();
    CTpDataRule(const CTpDataRule& other);
    CTpDataRule& operator=(const CTpDataRule& other);
    ~CTpDataRule() override;

    // 0 for an empty name or one the host refuses as a symbol name (the old
    // name stays); 1 when stored.
    int SetName(const CString& name);
    CString GetName() const { return m_name; }

    // Takes the view over under the number's 16 bits and sets its number;
    // the view held there before is destroyed unless it is this one. 0 for
    // a null view.
    int SetView(const int& number, CTpDataRuleView*& view);
    // The view under the number's 16 bits, or null.
    CTpDataRuleView* GetView(const int& number) const;
    // The view at that place in the order of view numbers, or null.
    CTpDataRuleView* GetViewByIndex(const int& index) const;
    int GetCountView() const { return static_cast<int>(m_views.size()); }

    void Dump() const override;
    // Name, view count (Int16) and the views.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 1 name, 280 view count and the views. The count and the view numbers
    // travel in 8 bits: a rule of more than 255 views or with a view above
    // 255 is refused with status 3 and nothing is written.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

private:
    void keepView(std::unique_ptr<CTpDataRuleView> view);

    CString m_name;
    std::map<std::uint16_t, std::unique_ptr<CTpDataRuleView>> m_views;
};
