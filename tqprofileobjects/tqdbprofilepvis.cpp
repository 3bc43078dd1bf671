/*
 * Manages a profile's PVIs as a list of owned pointers, each also linked to its neighbours. Both
 * appends accept only a station beyond the last one and then go through adoptPVI, which sets
 * owner, number, links and list entry together. The profile's start and end are read from the
 * first and last entries, so they rely on that order. Calculation works on the same list.
 */
#include "tqprofileobjects/tqdbprofile.h"

// ---- PVI list

int TqDbProfile::pviCount() const {
    assertReadEnabled();
    return m_pvis.length();
}

TqRsProfilePVI* TqDbProfile::pviAt(int index) const {
    assertReadEnabled();
    // The index is passed on as it is; callers keep it within 0 to pviCount() - 1.
    return m_pvis[index];
}

TqRsProfilePVI* TqDbProfile::pviFirst() const {
    assertReadEnabled();
    return m_pvis.first();
}

TqRsProfilePVI* TqDbProfile::pviLast() const {
    assertReadEnabled();
    return m_pvis.last();
}

TqRsProfilePVI* TqDbProfile::pviAt(double station) const {
    assertReadEnabled();
    // Exact comparison with no tolerance: a station computed as 0.1 + 0.2 does not find a PVI at
    // 0.3.
    for (int i = 0; i < m_pvis.length(); ++i)
        if (m_pvis[i]->station() == station) return m_pvis[i];
    return nullptr;
}

bool TqDbProfile::pviContains(double station) const {
    return pviAt(station) != nullptr;
}

TqRsProfilePVI* TqDbProfile::pviFindByNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_pvis.length(); ++i)
        if (static_cast<int>(m_pvis[i]->number()) == number) return m_pvis[i];
    return nullptr;
}

// Owner, number and the link to the last PVI.
void TqDbProfile::adoptPVI(TqRsProfilePVI* pvi) {
    pvi->setOwnerDbObject(this);
    pvi->setNumber(m_nextPVINumber++);
    TqRsProfilePVI* last = m_pvis.isEmpty() ? nullptr : m_pvis.last();
    pvi->setPrevPVI(last);
    pvi->setNextPVI(nullptr);
    if (last) last->setNextPVI(pvi);
    m_pvis.append(pvi);
}

bool TqDbProfile::pviAppend(TqRsProfilePVI* pvi) {
    assertWriteEnabled();
    if (!pvi) return false;
    // An equal station is refused as well. On false the caller still owns the PVI; on true the
    // list does, and deletePVIs will delete it.
    if (!m_pvis.isEmpty() && m_pvis.last()->station() >= pvi->station()) return false;
    adoptPVI(pvi);
    return true;
}

TqRsProfilePVI* TqDbProfile::pviAppend(double station, double elevation) {
    assertWriteEnabled();
    // Tested before the allocation, so a refusal has nothing to free.
    if (!m_pvis.isEmpty() && station <= m_pvis.last()->station()) return nullptr;
    auto* pvi = new TqRsProfilePVI(station, elevation);
    adoptPVI(pvi);
    return pvi;
}

void TqDbProfile::deletePVIs() {
    for (int i = 0; i < m_pvis.length(); ++i) delete m_pvis[i];
    m_pvis.removeAll();
}

void TqDbProfile::pviRemoveAll() {
    assertWriteEnabled();
    deletePVIs();
    m_nextPVINumber = 1;
}

void TqDbProfile::loadPVIs(const TqDbProfile* other) {
    assertWriteEnabled();
    // Cleared before the source is looked at, so a null source leaves the profile empty.
    pviRemoveAll();
    if (!other) return;
    for (int i = 0; i < other->m_pvis.length(); ++i) {
        auto* pvi = new TqRsProfilePVI(*other->m_pvis[i]);
        pvi->setOwnerDbObject(this);
        TqRsProfilePVI* last = m_pvis.isEmpty() ? nullptr : m_pvis.last();
        // The links are set anew so that they join the copies to each other, not to the source's
        // PVIs.
        pvi->setPrevPVI(last);
        if (last) last->setNextPVI(pvi);
        m_pvis.append(pvi);
    }
}

double TqDbProfile::startStation() const {
    assertReadEnabled();
    // An empty list gives 0.0, the same as a real station 0; pviCount tells them apart.
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->station();
}

double TqDbProfile::startElevation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->elevation();
}

double TqDbProfile::endStation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->station();
}

double TqDbProfile::endElevation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->elevation();
}

// ---- Calculation

bool TqDbProfile::calculate() {
    assertWriteEnabled();
    switch (m_profileType) {
        case TqPf::kProfilePVI: {
            const bool ok = calculateSimple();
            // A failed calculation leaves the flag as it was.
            if (ok) m_isRecalculated = true;
            return ok;
        }
        default:
            // Superimposed and offset profiles are rebuilt from their source
            // by their own calculation; their PVIs are not refitted here.
            return true;
    }
}

bool TqDbProfile::calculateSimple() {
    assertWriteEnabled();
    if (m_profileType != TqPf::kProfilePVI) return false;
    // A separate pass, so every curve is reset even when a check below stops at the first invalid
    // PVI. An empty list succeeds.
    for (int i = 0; i < m_pvis.length(); ++i) m_pvis[i]->resetCurve();
    for (int i = 0; i < m_pvis.length(); ++i)
        if (!m_pvis[i]->isValid(0)) return false;
    return true;
}
