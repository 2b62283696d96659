/*
 * Registers the main resource tree on the first call; a static flag makes later calls do nothing.
 */
#include "OrvResources.h"

#include <QtGlobal>

static void initOnce()
{
    Q_INIT_RESOURCE(orv);
}

void orvInitResources()
{
    static bool done = false;
    if (!done) {
        initOnce();
        done = true;
    }
}
