/*
 * Decides at run time whether the hand-written vector code may be used.
 */
#include "engine/Cpu.h"

namespace kalvitone::cpu {

namespace {

bool wideAllowed = true;

#ifdef KALVITONE_WIDE_X86
bool processorHasAvx2()
{
    // The static makes the processor query run once; later calls reuse its answer.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

} // namespace

bool wideCodeAvailable()
{
#if defined(KALVITONE_WIDE_X86)
    return wideAllowed && processorHasAvx2();
#elif defined(KALVITONE_WASM_LANES)
    return wideAllowed;
#else
    return false;
#endif
}

void allowWideCode(bool allow) { wideAllowed = allow; }

} // namespace kalvitone::cpu
