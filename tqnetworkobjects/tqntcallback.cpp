#include "tqnetworkobjects/tqntcallback.h"

TqNtCallback* TqNtCallback::s_pCallbackInstance = nullptr;

bool TqNtCallback::getStandardDistanceProfile(const CString& first, const CString& second,
                                              double& distance) {
    // The installed object answers through its own override; the base
    // reached on it (an outside class that keeps one service) has none.
    if (!s_pCallbackInstance || s_pCallbackInstance == this) return false;
    return s_pCallbackInstance->getStandardDistanceProfile(first, second, distance);
}

bool TqNtCallback::pickObjectStyle(const ZcDbObjectId& first, const ZcDbObjectId& second, int kind,
                                   CWnd* parent, ZcDbObjectId& chosen) {
    if (!s_pCallbackInstance || s_pCallbackInstance == this) return false;
    return s_pCallbackInstance->pickObjectStyle(first, second, kind, parent, chosen);
}

void TqNtCallback::setInstance(TqNtCallback* callback) {
    if (!s_pCallbackInstance) s_pCallbackInstance = callback;
}

TqNtCallback& TqNtCallback::instance() {
    return *s_pCallbackInstance;
}
