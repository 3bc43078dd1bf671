#pragma once
// The number lists by which section records refer to each other, and their
// filing: a list refused by the reader (a broken count) leaves the record's
// list as it was.
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/rx/zcarray.h"

namespace tqgo {

inline int intListFind(const ZcArray<int>& list, int number) {
    for (int i = 0; i < list.length(); ++i)
        if (list[i] == number) return i;
    return -1;
}

inline void intListRemoveAt(ZcArray<int>& list, int index) {
    if (index >= 0 && index < list.length()) list.removeAt(index);
}

inline void intListRemoveFirst(ZcArray<int>& list, int number) {
    intListRemoveAt(list, intListFind(list, number));
}

inline void intListRemoveEvery(ZcArray<int>& list, int number) {
    for (int i = list.length() - 1; i >= 0; --i)
        if (list[i] == number) list.removeAt(i);
}

inline Zcad::ErrorStatus readIntList(ZcDbDwgFiler* filer, ZcArray<int>& list) {
    ZcArray<int> read;
    const Zcad::ErrorStatus es = ZcGeDwgIO::inFields(filer, read);
    if (es != Zcad::eOk || filer->filerStatus() != Zcad::eOk) return es;
    list = read;
    return Zcad::eOk;
}

}  // namespace tqgo
