#include "tqgeologyobjects/tqgodatabasereactor.h"

TqGoDatabaseReactor::~TqGoDatabaseReactor() = default;
