// A shared library that the module-folder test loads through a link.
extern "C" __attribute__((visibility("default"))) int PivraModuleFixture() { return 7; }
