// The WebAssembly module is the C library and nothing more: every function it exports is a
// kvt_ function of kalvitone/kalvitone.h (or malloc and free, for the bytes the JavaScript
// package hands across). This file only gives the module's link a source of its own.
