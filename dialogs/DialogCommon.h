#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace orv {

// Results that the dialogs around play hand back from exec(): callers tell them apart by
// number, so the values are fixed.
namespace ModalResult {
inline constexpr int None = 0;       // the dialog stays open
inline constexpr int Ok = 1;         // OK, Yes, or play the chosen game
inline constexpr int Cancel = 2;     // Cancel, No, or closed
inline constexpr int Replay = 4;     // replay a deal chosen in a log
inline constexpr int PlayChosen = 6; // play the game chosen in the statistics
} // namespace ModalResult

// The web site's pages are paths on this host.
inline constexpr const char* WebSiteHost = "https://www.kestroduziz.example";

// The caption of the program's message boxes.
inline QString ProgramTitle() { return QStringLiteral("ORV Derazaduv Uzozezuzod"); }

// Places a window in the middle of the screen's free area (for the forms that stand
// centred on the desktop rather than over their owner). Call once it has its size.
inline void CentreOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    w->move(r.topLeft());
}

} // namespace orv
