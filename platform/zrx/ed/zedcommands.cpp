/*
 * Runs host commands for a calling module. zcedCommandS turns its variable arguments into a resbuf
 * list and hands that to zcedCmdS, which takes the command name from the first item and passes the
 * rest on as answers to the prompts. The list belongs to zcedCommandS, which frees it after the
 * command has returned.
 */
#include "zrx/ed/zedcommands.h"

#include <cstdarg>
#include <cwctype>
#include <string>

#include "zrx/ed/zedcommandline.h"

namespace {

resbuf* commandArgItem(int type) {
    resbuf* rb = zcutNewRb(type);
    return rb;
}

std::wstring commandUpper(const ZCHAR* text) {
    std::wstring out = text ? text : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(c));
    return out;
}

}  // namespace

int zcedCommandS(int rtype, ...) {
    va_list ap;
    va_start(ap, rtype);
    resbuf* head = nullptr;
    resbuf** tail = &head;
    bool known = true;
    for (int type = rtype; type != RTNONE && type != 0; type = va_arg(ap, int)) {
        resbuf* rb = nullptr;
        switch (type) {
            case RTSTR: {
                // A null text is passed on as an empty one, which answers a prompt like Enter.
                const ZCHAR* text = va_arg(ap, const ZCHAR*);
                rb = zcutBuildList(RTSTR, text ? text : L"", 0);
                break;
            }
            case RTPICKS:
            case RTENAME: {
                const std::int64_t* name = va_arg(ap, const std::int64_t*);
                rb = commandArgItem(type);
                rb->resval.rlname[0] = name ? name[0] : 0;
                rb->resval.rlname[1] = name ? name[1] : 0;
                break;
            }
            case RTPOINT:
            case RT3DPOINT: {
                const double* p = va_arg(ap, const double*);
                rb = commandArgItem(type);
                // For RTPOINT only x and y are read, so the caller's array may have just two
                // numbers; z becomes 0. A null pointer gives the origin.
                for (int i = 0; i < 3; ++i)
                    rb->resval.rpoint[i] = p && (i < 2 || type == RT3DPOINT) ? p[i] : 0.0;
                break;
            }
            case RTREAL:
            case RTANG:
                rb = commandArgItem(type);
                rb->resval.rreal = va_arg(ap, double);
                break;
            case RTSHORT:
                rb = commandArgItem(type);
                // A short passed through "..." arrives as an int and must be read as one.
                rb->resval.rint = static_cast<short>(va_arg(ap, int));
                break;
            default:
                // The size of an unknown value is unknown: nothing after it can be read.
                known = false;
                break;
        }
        if (!known) break;
        *tail = rb;
        // tail holds the address of the link to fill next, so the first item needs no case of its
        // own.
        tail = &rb->rbnext;
    }
    va_end(ap);
    // After an unknown type nothing is run, but the items built so far are still freed.
    const int result = known ? zcedCmdS(head) : RTERROR;
    zcutRelRb(head);
    return result;
}

int zcedCmdS(const resbuf* args) {
    // The first item must be a text, since it names the command.
    if (!args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
    std::wstring name = commandUpper(args->resval.rstring);
    // "_" asks for the global name, "." for the built-in command: both are ours.
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) name.erase(0, 1);
    if (name == L"-BOUNDARY") return zcedBoundaryCommand(args->rbnext);
    zcedCommandLine().write(L"\nUnknown command \"" + name + L"\".");
    return RTERROR;
}
