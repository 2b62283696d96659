#include <QApplication>
#include <QMainWindow>

#include "OrvResources.h"
#include "platform/DisplayPlatform.h"
#include "platform/SingleInstance.h"

namespace {

void bringToFront(QMainWindow& w)
{
    if (w.isMinimized())
        w.showNormal();
    w.show();
    w.raise();
    w.activateWindow();
    QApplication::alert(&w);
}

} // namespace

int main(int argc, char** argv)
{
    orv::choosePlatformForSession();
    QApplication app(argc, argv);

    // A second start only asks the running copy to come forward.
    orv::SingleInstance instance;
    if (instance.start() != orv::SingleInstance::Outcome::First)
        return 0;

    orvInitResources();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("ORV Derazaduv Uzozezuzod"));
    w.resize(800, 600);
    QObject::connect(&instance, &orv::SingleInstance::raiseRequested, &w, [&w] { bringToFront(w); });
    w.show();
    return app.exec();
}
