// Renders the window's own painted icon to the PNG sizes of the desktop's icon theme:
// OUT/hicolor/NxN/apps/felkbot.png. Run at build time on the offscreen platform.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/qt/Pictures.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QIcon icon = ui::qt::WindowIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        QDir().mkpath(dir);
        if (!icon.pixmap(size, size).save(dir + "/felkbot.png")) {
            std::fprintf(stderr, "cannot write %s/felkbot.png\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
