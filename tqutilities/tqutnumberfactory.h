#pragma once
// A set of whole numbers kept in ascending order, and the range texts that
// name such sets ("1-5,8,10-12"). A range may be written either way round;
// blanks are ignored and runs of commas count as one.
#include "afx/cstringarray.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqBsProgress;

// One range of a range text, bounds in either order.
class TqUtDomen {
public:
    TqUtDomen() = default;
    virtual ~TqUtDomen() = default;
    TqUtDomen(const TqUtDomen&) = default;
    TqUtDomen& operator=(const TqUtDomen&) = default;

    // A number, or two numbers joined by one "-" (no sign).
    bool setFromString(const CString& piece);
    bool isInside(int number) const;

    int m_nFirst = 0;
    int m_nSecond = 0;
};

class TqUtNumberFactory {
public:
    TqUtNumberFactory();
    explicit TqUtNumberFactory(const ZcArray<int>& numbers);
    explicit TqUtNumberFactory(const CStringArray& texts);
    explicit TqUtNumberFactory(int count);
    virtual ~TqUtNumberFactory();
    TqUtNumberFactory(const TqUtNumberFactory& other);
    TqUtNumberFactory& operator=(const TqUtNumberFactory& other);

    // `count` zeros, not known to be sorted.
    int init(int count);
    int init(const ZcArray<int>& numbers);
    // Each text read as the runtime's _wtoi reads it.
    int init(const CStringArray& texts);

    int count() const { return m_numbers.length(); }
    int operator[](int index) const { return m_numbers[index]; }
    void append(int number);
    // Adds each number the set did not hold before the call.
    void append(const ZcArray<int>& numbers);
    void remove(int number);
    void clear();
    void sort();
    int find(int number);
    // 1 when an entry went.
    int removeDuplicates();
    CString stringOfUsedNumbers();
    // The numbers of this set that the text names, once per naming range,
    // into `result` (another set), ascending. 0 for a bad text or a cancel
    // through the progress object (used with `bProgress` only).
    int getFactoryFromString(const CString& text, TqUtNumberFactory& result,
                             TqBsProgress* pProgress = nullptr, int bProgress = 0);
    // 1 when the text is not a valid range text.
    static int isHasError(const CString& text);
    static int compareFind(const void* a, const void* b);
    static int compareSort(const void* a, const void* b);

protected:
    static const int FIRST_NUMBER;
    static const int LAST_NUMBER;

private:
    ZcArray<int> m_numbers = ZcArray<int>(0, 8);  // grows by 8
    bool m_bSorted = false;
};
