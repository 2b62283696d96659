#pragma once

// Set-ups of a real main window that several suites share: a one-pack board laid out
// all but won, and the game selection dialog opened over the window's records.

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/GameDlg.h"
#include "mainwindow/MainForm.h"
#include "session/records/RecordFiles.h"

#include <memory>

namespace orv::test {

// Every card of a one-pack game with four foundations (Klondike) taken off the board and
// laid home face up, suit by suit; with KeptOn given, the King of Spades goes there
// instead, one card short of the win.
inline void LayEveryCardHome(TMain_F& W, TDeck* KeptOn = nullptr) {
  for (TDeck* d : W.Board().Decks())
    while (TCard* c = d->TopCard) d->RemoveCard(c);
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      TCard* c = W.CardPool[static_cast<size_t>(13 * (suit - 1) + rank)];
      (KeptOn && suit == 4 && rank == 13 ? KeptOn : W.Foundation(suit))->AddCard(c);
      c->SetFace(true);
      c->Show();
    }
}

// The game selection dialog over the window's records, made known to the window as the
// one open (the window's play commands and checks look for it).
inline std::unique_ptr<TGameDlg> OpenGameDialog(TMain_F& W) {
  TGameDlgContext gc;
  gc.Info = &W.Info;
  gc.Groups = &W.Groups;
  gc.Custom = &W.CustomGames;
  gc.Players = &W.Players;
  gc.WindowOptions = &W.GameWindowOptions;
  gc.Log = W.Paths().Log;
  gc.Today = TodayAsDays();
  auto dlg = std::make_unique<TGameDlg>(gc, &W);
  W.SetGameDialog(dlg.get());
  return dlg;
}

}  // namespace orv::test
