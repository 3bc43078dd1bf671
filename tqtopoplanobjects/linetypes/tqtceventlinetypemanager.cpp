/*
 * Passes listener registration on to the event manager implementation held by the module
 * application, which is looked up on each call; without an application the call does nothing.
 */
#include "tqtopoplanobjects/tqtceventlinetypemanager.h"

#include "tqtopoplanobjects/tqtcobimplinetypeeventmanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"

TqTcEventLineTypeManager::~TqTcEventLineTypeManager() = default;

void TqTcEventLineTypeManager::addEvent(TqTcEventLineType* listener) {
    if (TqTopoPlanObjectsApp* app = tqtcGetObjectApp())
        app->lineTypeEventImplementation()->addEvent(listener);
}

void TqTcEventLineTypeManager::removeEvent(TqTcEventLineType* listener) {
    if (TqTopoPlanObjectsApp* app = tqtcGetObjectApp())
        app->lineTypeEventImplementation()->removeEvent(listener);
}
