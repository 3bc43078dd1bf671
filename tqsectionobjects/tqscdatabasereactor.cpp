#include "tqsectionobjects/tqscdatabasereactor.h"

TqScDatabaseReactor::~TqScDatabaseReactor() = default;
