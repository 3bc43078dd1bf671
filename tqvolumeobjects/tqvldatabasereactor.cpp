#include "tqvolumeobjects/tqvldatabasereactor.h"

TqVlDatabaseReactor::~TqVlDatabaseReactor() = default;
