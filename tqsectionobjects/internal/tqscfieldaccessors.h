#pragma once
// The getter and setter of a plain field of the module's filed objects and
// records: the getter checks read access, the setter write access (through
// the owner for a record). PARAM is the setter's parameter type: the type
// itself, or a constant reference to it.
#define TQSC_FIELD_ACCESSORS(CLASS, TYPE, PARAM, NAME, SETTER, MEMBER) \
    TYPE CLASS::NAME() const {                                         \
        assertReadEnabled();                                           \
        return MEMBER;                                                 \
    }                                                                  \
    void CLASS::SETTER(PARAM value) {                                  \
        assertWriteEnabled();                                          \
        MEMBER = value;                                                \
    }

// The getter of a plain field alone.
#define TQSC_FIELD_GETTER(CLASS, TYPE, NAME, MEMBER) \
    TYPE CLASS::NAME() const {                       \
        assertReadEnabled();                         \
        return MEMBER;                               \
    }
