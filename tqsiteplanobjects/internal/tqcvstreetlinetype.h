#pragma once
// The linetype of a street's axis.

// Loads "CENTER" from the host's linetype file into the working database
// when the database does not have it yet; a database without a linetype
// table or a failed load is left as it is.
void tqcvEnsureCenterLinetype();
