#pragma once
// Where the engine chooses processor-specific code. Every other engine file asks this header
// and nothing else, so that the choice is written once.
//
// Four kinds of code can run, all giving the same integers (the kernels hold only integer
// arithmetic):
//   - the baseline build of every kernel: plain loops the compiler vectorises for the processor
//     the program is built for (SSE2 on x86-64);
//   - on x86-64 with GCC, a second AVX2 build of every kernel (KALVITONE_VECTOR_CLONES), picked
//     when the program is loaded where the processor has AVX2;
//   - on x86-64, hand-written AVX2 code (KALVITONE_WIDE_X86: the phase lanes and the 16-bit
//     smoothing pass), taken at run time when wideCodeAvailable() says so;
//   - in WebAssembly with SIMD, hand-written 128-bit code (KALVITONE_WASM_LANES: the phase
//     lanes, the smoothing in lanes and the 16-bit smoothing pass), in every such build, the
//     baseline engine included (the machine has no other vector code to choose from). The
//     web tests compare its renders with the native tool's.
// KALVITONE_VECTOR_LANES says that one of the two builds of the phase lanes
// (engine/PhaseLanes.h) and of the smoothing in lanes (engine/FusedSmoothing.h) is there.
//
// What the tests reach: the normal build on an AVX2 machine runs the AVX2 clones and the
// hand-written code; switching allowWideCode(false) sends it through the plain paths of the
// hand-written parts, but the loader still picks the AVX2 clones. The baseline clones therefore
// run only in a build configured with KALVITONE_ENGINE_BASELINE=ON, which leaves out both the
// clones and the hand-written AVX2 code: the test command runs the engine tests in such a build
// (build-baseline/). Clang builds (the fuzz targets) and AddressSanitizer and ThreadSanitizer
// builds have no clones: the loader runs a clone's chooser before the sanitizer has started,
// and an instrumented chooser crashes there.

#if !defined(KALVITONE_ENGINE_BASELINE) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KALVITONE_WIDE_X86 1
#include <immintrin.h>
#endif

#if defined(__wasm_simd128__)
#define KALVITONE_WASM_LANES 1
#include <wasm_simd128.h>
#endif

#if defined(KALVITONE_WIDE_X86) || defined(KALVITONE_WASM_LANES)
#define KALVITONE_VECTOR_LANES 1
#endif

#if defined(KALVITONE_WIDE_X86) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define KALVITONE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KALVITONE_VECTOR_CLONES
#endif

namespace kalvitone::cpu {

// True when hand-written vector code is built in and may run (AVX2 code where the processor
// has AVX2, or WebAssembly SIMD code), and tests have not switched it off.
bool wideCodeAvailable();

// Tests: false sends the hand-written parts through their plain code on this machine too;
// true restores the default.
void allowWideCode(bool allow);

} // namespace kalvitone::cpu
