/*
 * Reaches both managers through the application object on each call, so without that object the
 * answer is null.
 */
#include "tqvolumeobjects/tqvlfunctions.h"

#include "tqvolumeobjects/tqvlobjectsapp.h"

TqVlStyleManager* tqvlStyleManager() {
    TqVlObjectsApp* app = tqvlGetApplication();
    return app ? app->styleManager() : nullptr;
}

TqVlObjectManager* tqvlObjectManager() {
    TqVlObjectsApp* app = tqvlGetApplication();
    return app ? app->objectManager() : nullptr;
}
