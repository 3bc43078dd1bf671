#pragma once
// A named, ordered list of definition numbers of a registry, each at most
// once, that gives an object several definitions at once: the semantic
// property groups and the quantity groups. The name is the style object's.
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "zrx/ge/zcgearrays.h"

class TqDbNumberGroup : public TqDbStyleObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqDbNumberGroup() override;

    int count() const;
    int at(int index) const;
    bool isExist(int number) const;
    // False (nothing changes) for a number already listed.
    bool append(int number);
    // An index outside the list changes nothing.
    void removeAt(int index);
    void removeAll();

    // After the style object's fields: version 1, then the numbers.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    TqDbNumberGroup();
    TqDbNumberGroup(const TqDbNumberGroup& other);
    TqDbNumberGroup& operator=(const TqDbNumberGroup& other);

    // Exchanges the number with the one before (after); false at the list's end.
    bool moveNumberUp(int index);
    bool moveNumberDown(int index);

private:
    ZcGeIntArray m_numbers;
};
