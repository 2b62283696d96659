// Resource generator entry point: orv_resgen <output folder> <static source folder>
#include <QFile>
#include <QGuiApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    for (const char* name : {"orv.qrc", "sdeck.qrc"}) {
        QFile f(out + QLatin1Char('/') + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\"></qresource></RCC>\n");
    }
    return 0;
}
