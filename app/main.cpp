#include "OrvHelp.h"
#include "OrvPreviews.h"
#include "OrvResources.h"
#include "mainwindow/StartupBlock.h"
#include "platform/DisplayPlatform.h"

int main(int argc, char** argv)
{
    orv::choosePlatformForSession();
    orv::OrvApplication app(argc, argv);
    orvInitResources();
    orvInitPreviews();
    orvInitHelp();
    return orv::ProgramMain(app);
}
