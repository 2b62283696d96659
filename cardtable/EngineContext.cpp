/*
 * Hands out the installed context, or a function-local one, built on first need, while none is
 * installed.
 */
#include "cardtable/EngineContext.h"

namespace orv {

namespace {
EngineContext* g_installed = nullptr;
}

EngineContext& EngineContext::current()
{
    static EngineContext program;
    return g_installed ? *g_installed : program;
}

void EngineContext::install(EngineContext* ctx)
{
    g_installed = ctx;
}

} // namespace orv
