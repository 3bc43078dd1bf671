// The site-plan module's load routine and exported entry.
#include "tqsiteplanobjects/tqcvobjectsapp.h"

TQBS_DEFINE_MODULE(TqCvObjectsApp, tqcvGetApplication)
