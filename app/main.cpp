#include "OrvHelp.h"
#include "OrvPreviews.h"
#include "OrvResources.h"
#include "mainwindow/StartupBlock.h"
#include "platform/DisplayPlatform.h"
#include "platform/FontConfiguration.h"
#include "platform/StartupTrace.h"

int main(int argc, char** argv)
{
    orv::StartupTrace("main");
    orv::StartReadingFontConfiguration();
    orv::choosePlatformForSession();
    orv::OrvApplication app(argc, argv);
    orv::StartupTrace("application");
    orvInitResources();
    orvInitPreviews();
    orvInitHelp();
    orv::StartupTrace("resources");
    return orv::ProgramMain(app);
}
