/*
 * Registers the help resource tree from outside any namespace, as Q_INIT_RESOURCE requires.
 */
#include "OrvHelp.h"

#include <QtGlobal>

void orvInitHelp()
{
    Q_INIT_RESOURCE(help);
}
