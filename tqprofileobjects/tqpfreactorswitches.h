#pragma once
// The switches of the profiles module's reactor hooks: while one is off (0)
// the module's reactor leaves profiles (or profile views) alone, so that an
// operation that changes them in several steps is not answered half-way.
// Both are on (1) when the module loads.
void tqpfSetProfileRactorActive(int active);
void tqpfSetViewRactorActive(int active);
int tqpfProfileRactorActive();
int tqpfViewRactorActive();
