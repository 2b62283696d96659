// Resource generator: orv_resgen <output folder> <static source folder> [icon name]
//
// Writes every picture, sound and texture of the program, then the two resource
// collections: orv.qrc (compiled into the program) and sdeck.qrc (the small and
// large cards, compiled into a bundle beside the program). With an icon name, the
// program's icon for the desktop's icon theme as well (hicolor/, installed).
#include "ResGen.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orv_resgen <output folder> [static folder] [icon name]\n");
        return 2;
    }
    const QString outFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(outFolder)) {
        std::fprintf(stderr, "orv_resgen: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!resgen::loadFonts()) {
        std::fprintf(stderr, "orv_resgen: the DejaVu fonts are missing (package fonts-dejavu-core)\n");
        return 1;
    }

    resgen::Output out(outFolder);
    resgen::generateFaces(out);
    resgen::generateBacks(out);
    resgen::generateMarks(out);
    resgen::generateSounds(out);
    resgen::generateTextures(out);
    resgen::generateIcons(out);
    resgen::generateGlyphs(out);
    resgen::generateBundleStrings(out);
    if (argc > 3)
        resgen::generateThemeIcons(out, QString::fromLocal8Bit(argv[3]));
    if (out.failures() > 0)
        return 1;

    if (!resgen::writeQrc(outFolder + QStringLiteral("/orv.qrc"), out.programEntries(), QStringLiteral("/orv"))
        || !resgen::writeQrc(outFolder + QStringLiteral("/sdeck.qrc"), out.bundleEntries(), QStringLiteral("/"))) {
        std::fprintf(stderr, "orv_resgen: cannot write the resource collections\n");
        return 1;
    }
    return 0;
}
