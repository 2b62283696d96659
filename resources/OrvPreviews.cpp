#include "OrvPreviews.h"

#include <QtGlobal>

// Qt registers a resource tree once however often it is asked, and one release takes
// it away again, so neither needs a flag of its own.
void orvInitPreviews()
{
    Q_INIT_RESOURCE(previews);
}

void orvReleasePreviews()
{
    Q_CLEANUP_RESOURCE(previews);
}
