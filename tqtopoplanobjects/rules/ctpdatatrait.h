#pragma once
// A point sign (a tree, a well, a pole): its name, origin, the border that
// gives its extent, and the drawing commands it owns, executed in order by
// the sign drawer.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "tqtopoplanobjects/ctpdatatraitcmd.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"

class CTpDataTrait : public CTpDataBase {
public:
    enum BorderType : std::int32_t { kBorderRectangle = 1, kBorderCircle = 2, kBorderNone = 4 };

    CTpDataTrait();
    CTpDataTrait(const CTpDataTrait& other);
    CTpDataTrait(CTpDataTrait&& other) noexcept = default;
    CTpDataTrait& operator=(const CTpDataTrait& other);
    CTpDataTrait& operator=(CTpDataTrait&& other) noexcept = default;
    ~CTpDataTrait() override;

    // The list form: the numbers must fit the code (their count and values);
    // codes 1 to 4 set the origin or the border, the others append a command.
    // 0 (nothing changes) for a code or numbers refused, else 1.
    int AddCommand(const int& code, const ZcGeDoubleArray& numbers);
    // The record form: a text record (20), a font record (22) or a 0/1 int32
    // (23) is copied into a new command. 0 for any other code or null data.
    int AddCommand(const int& code, void* data);
    int GetCountCommand() const { return static_cast<int>(m_commands.size()); }
    // Null outside the list.
    const CTpDataTraitCmd* GetCommand(const int& index) const;

    CString GetName() const { return m_name; }
    // 0 for an empty name or one the host refuses as a symbol name (the old
    // name stays); 1 when stored.
    int SetName(const CString& name);
    // 1 when the sign has a name.
    int IsValidData() const { return m_name.IsEmpty() ? 0 : 1; }
    ZcGePoint2d GetOrigin() const { return m_origin; }
    // The two corners, whatever the border type.
    void GetBorder(ZcGePoint2d& corner1, ZcGePoint2d& corner2) const;
    int GetBorderType() const { return m_borderType; }
    // The extent of the rectangle or circle border; (0, 0) without either.
    ZcGePoint2d getBoundLeftBottom() const;
    ZcGePoint2d getBoundRightTop() const;

    void Dump() const override;
    // Name, origin, border type (UInt8), circle centre and radius, both
    // corners, the command count (Int16) and the commands.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 1 name, 70 border type, the border's groups (10 corners, or 10 centre
    // and 40 radius; none for a sign without border), 10 origin, 70 command
    // count and the commands.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

private:
    // 1 when `count` numbers fit the code.
    int IsValidCommandParameter(const int& code, const int& count) const;
    void append(CTpDataTraitCmd command);

    CString m_name;
    ZcGePoint2d m_origin;
    std::int32_t m_borderType = kBorderRectangle;
    ZcGePoint2d m_center;
    double m_radius = 0.0;
    ZcGePoint2d m_corner1{-0.5, -0.5};
    ZcGePoint2d m_corner2{0.5, 0.5};
    std::vector<std::unique_ptr<CTpDataTraitCmd>> m_commands;
};
