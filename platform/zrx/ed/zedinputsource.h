#pragma once
// Where the editor's prompts take their answers from. There is no person
// at the keyboard: tests queue answers, the host program reads them from its
// script. A prompt that finds no answer fails instead of waiting.
#include "zrx/ed/zedinputitem.h"

class ZcEdInputSource {
public:
    virtual ~ZcEdInputSource() = default;
    // The next answer, or false when there is none.
    virtual bool next(ZcEdInputItem& item) = 0;
    // The next answer without taking it.
    virtual bool peek(ZcEdInputItem& item) = 0;
};
