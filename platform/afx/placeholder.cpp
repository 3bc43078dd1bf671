// Keeps the library buildable while its classes are added.
