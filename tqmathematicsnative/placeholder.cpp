// Keeps the library buildable while its routines are added.
