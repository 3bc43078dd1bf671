#pragma once
// The hook through which an outside command module serves the networks
// module: the standard distance between two kinds of networks and the
// interactive choice of an object style. The outside module derives from
// it and installs one object; asked through the base class, both services
// forward to that object, and answer false while none is installed.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class CWnd;

class TqNtCallback {
public:
    TqNtCallback() = default;
    TqNtCallback(const TqNtCallback&) = default;
    TqNtCallback& operator=(const TqNtCallback&) = default;
    virtual ~TqNtCallback() = default;

    // The installed object's answer; false, the distance untouched, without.
    virtual bool getStandardDistanceProfile(const CString& first, const CString& second,
                                            double& distance);
    // The installed object's answer; false, the choice untouched, without.
    virtual bool pickObjectStyle(const ZcDbObjectId& first, const ZcDbObjectId& second, int kind,
                                 CWnd* parent, ZcDbObjectId& chosen);

    // The first non-null object stays for the module's life; later calls
    // and null change nothing.
    static void setInstance(TqNtCallback* callback);
    // The installed object; not to be used before one is installed.
    static TqNtCallback& instance();

private:
    static TqNtCallback* s_pCallbackInstance;
};
