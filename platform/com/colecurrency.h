#pragma once
// MFC's COleCurrency as far as the modules use it: a CY (ten-thousandths)
// with a status. The platform formats currency in one fixed locale whatever
// the machine's: an optional "-", the whole units without grouping, and "."
// with the fewest decimals (none to four) that hold the value, as the
// automation library writes a currency in the "C" locale ("12.5", "-0.0001",
// "3").
#include "com/variant.h"
#include "wincore/cstring.h"

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency();
    COleCurrency(CY cySrc);  // NOLINT
    COleCurrency(long nUnits, long nFractionalUnits);

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }

    // The value as above; an empty text for a null or invalid currency.
    CString Format() const;

    CY m_cur{0};
    CurrencyStatus m_status = valid;
};
