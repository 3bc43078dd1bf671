#pragma once
// An object array that owns the objects it holds.
#include "afx/carchive.h"
#include "afx/cobarray.h"

class TqBsObArray : public CObArray {
    DECLARE_SERIAL(TqBsObArray)
public:
    TqBsObArray() = default;
    ~TqBsObArray() override;
    TqBsObArray(const TqBsObArray&) = delete;
    TqBsObArray& operator=(const TqBsObArray&) = delete;

    // Deletes every object held, then empties the array.
    void RemoveAll();
    void Serialize(CArchive& ar) override;
};
