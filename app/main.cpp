/*
 * Sends a clear command straight to ProgramMain on a bare QCoreApplication; any other start reads
 * fonts and chooses the platform before the OrvApplication is built, then initialises the
 * resources and enters ProgramMain.
 */
#include "OrvHelp.h"
#include "OrvPreviews.h"
#include "OrvResources.h"
#include "mainwindow/StartupBlock.h"
#include "platform/DisplayPlatform.h"
#include "platform/Folders.h"
#include "platform/FontConfiguration.h"
#include "platform/StartupTrace.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv)
{
    orv::StartupTrace("main");
    orv::ignoreRelativeXdgFolders();
    // "/CLEAR" resets the settings and ends without a window: it needs no display.
    if (argc > 1 && orv::IsClearCommand({QString::fromLocal8Bit(argv[1])})) {
        QCoreApplication app(argc, argv);
        return orv::ProgramMain(app);
    }
    orv::StartReadingFontConfiguration();
    orv::choosePlatformForSession();
    std::unique_ptr<orv::OrvApplication> app;
    {
        // Lives only while the application is constructed; the pointer declared outside the block
        // keeps the application alive afterwards.
        const orv::DisplayNeeded watch(argc, argv);
        app = std::make_unique<orv::OrvApplication>(argc, argv);
    }
    orv::StartupTrace("application");
    orvInitResources();
    orvInitPreviews();
    orvInitHelp();
    orv::StartupTrace("resources");
    return orv::ProgramMain(*app);
}
