#include "tqalignmentobjects/tqagalignmentaccess.h"

TqAgAlignmentAccess& tqagAlignmentAccess() {
    static TqAgAlignmentAccess access;
    return access;
}
