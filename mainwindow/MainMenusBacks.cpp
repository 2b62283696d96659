// The card back command of the main window.
#include "mainwindow/MainMenus.h"

#include "cardtable/EngineContext.h"
#include "dialogs/DeckDlg.h"
#include "mainwindow/MainForm.h"

namespace orv {

void TMainMenus::Deck_MIClick() {
  TDeckFormContext c;
  c.CustBackFile = m_.CustBackFile;
  c.CustomBackStyle = m_.S.CustomBackStyle;
  c.ResetToDefualtBack = m_.ResetToDefualtBack;
  c.PicturesFolder = m_.Paths().DecksFolder;
  TDeckForm form(c, &m_);
  int back = m_.Back;
  form.OpenOn(back);
  m_.Back = back;
  const int result = m_.ExecModal(form);
  form.FormClose();
  // The picture chosen and the two boxes stay whatever the result.
  m_.CustBackFile = form.CustBackFile();
  m_.S.CustBackFile = m_.CustBackFile;
  m_.S.CustomBackStyle = form.CustomBackStyle();
  EngineContext::current().CustomBackStyle = m_.S.CustomBackStyle;
  m_.ResetToDefualtBack = form.ResetToDefualtBack();
  m_.S.ResetToDefualtBack = m_.ResetToDefualtBack;
  if (result != 1) return;
  const int chosen = form.ChosenBack();
  if (chosen == m_.Back && chosen != 100) return;
  m_.Back = chosen;
  m_.RefreshCardImages();
}

}  // namespace orv
