#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "OrvResources.h"
#include "cardtable/TBoard.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/SettingsStore.h"
#include "session/PlayCommands.h"

namespace {

// A main window over scratch folders whose dialogs all answer OK at once.
class QuietMain : public orv::TMain_F {
 public:
  explicit QuietMain(orv::TMainEnvironment Env)
      : GameSession(static_cast<orv::GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Dialog.done(orv::ModalResult::Ok);
    return orv::ModalResult::Ok;
  }
};

enum class Room { OwnSize, Larger, Maximised };

// The window's New Game of Klondike as a player meets it: a fresh deal (without the
// deal's slides), the window grown to the layout, the board fit to the window and
// painted. The window at its own size (the size the deal before left it), made larger
// than its layout by the player (the board spread to fill it), or maximised (the board
// fit to the maximised room).
void WindowNewGame(benchmark::State& state, Room Where) {
  orvInitResources();
  QTemporaryDir tmp;
  QDir().mkpath(tmp.filePath(QStringLiteral("data")));
  {
    auto s = orv::openIniSettingsStore(tmp.filePath(QStringLiteral("s.ini")));
    for (const char* off : {"TipShowAtStartup", "Confirm_New_Game", "PlayShuffle", "RunMaximized"})
      s->writeString(QStringLiteral("Duziz"), QLatin1String(off), QStringLiteral("0"));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("Game"), QStringLiteral("108"));
    s->flush();
  }
  orv::TMainEnvironment env;
  env.SettingsPath = tmp.filePath(QStringLiteral("s.ini"));
  env.DataFolder = tmp.filePath(QStringLiteral("data"));
  // The card sets of every size beside the program, as installed: the deal takes the
  // size it asks for rather than loading a set again at every deal.
  env.ProgramFolder = QCoreApplication::applicationDirPath();
  env.DocumentsFolder = tmp.path();
  // The window's screen (the offscreen platform's) is the one the card size fits.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  env.AvailableScreen = [screen] { return screen; };
  auto w = std::make_unique<QuietMain>(env);
  w->Board().SuppressAnimation = true;
  w->show();
  if (Where == Room::Maximised) w->setWindowState(Qt::WindowMaximized);
  if (Where == Room::Larger) w->resize(screen.size() - QSize(40, 60));
  QDeadlineTimer started(60000);
  while (!w->DeferredStartupDone && !started.hasExpired()) QCoreApplication::processEvents();
  if (!w->DeferredStartupDone) {
    state.SkipWithError("the window's start-up did not end");
    return;
  }
  orv::PlayCommands& c = w->Menus->Commands();
  std::uint32_t seed = 1;
  auto deal = [&] {
    w->ReplayDeal = 1;
    w->DealNumber = seed++;
    const bool dealt = c.NewGame();
    QCoreApplication::processEvents();  // what the deal left for the message loop: a resize, the paint
    return dealt;
  };
  // The first deal grows the window to its layout.
  deal();
  for (auto _ : state) benchmark::DoNotOptimize(deal());
  const orv::TBoard& b = w->Board();
  state.SetLabel(QStringLiteral("window %1x%2, scale %3,%4")
                     .arg(w->width())
                     .arg(w->height())
                     .arg(b.ScaleX, 0, 'f', 3)
                     .arg(b.ScaleY, 0, 'f', 3)
                     .toStdString());
  w->FormClose();
}

void BM_NewGameWindowOwnSize(benchmark::State& state) { WindowNewGame(state, Room::OwnSize); }
BENCHMARK(BM_NewGameWindowOwnSize)->Unit(benchmark::kMillisecond);
void BM_NewGameWindowLarger(benchmark::State& state) { WindowNewGame(state, Room::Larger); }
BENCHMARK(BM_NewGameWindowLarger)->Unit(benchmark::kMillisecond);
void BM_NewGameWindowMaximised(benchmark::State& state) { WindowNewGame(state, Room::Maximised); }
BENCHMARK(BM_NewGameWindowMaximised)->Unit(benchmark::kMillisecond);

}  // namespace
