// A module with no sources yet still builds as a loadable library.
