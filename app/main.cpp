#include <QApplication>
#include <QMainWindow>

#include "OrvResources.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvInitResources();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("ORV Derazaduv Uzozezuzod"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
