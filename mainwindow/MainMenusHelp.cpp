// The Modify Rules and help commands of the main window.
#include "mainwindow/MainMenus.h"

#include <QMessageBox>

#include "cardtable/TBoard.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/DialogCommon.h"
#include "mainwindow/MainForm.h"
#include "platform/HelpViewer.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"
#include "session/records/RecordFiles.h"

namespace orv {

void TMainMenus::miCustomizeRulesClick() {
  cmds_->ResumeIfPaused();
  TTimer& check = m_.CheckTimer();
  const bool wasRunning = check.Enabled();
  check.SetEnabled(false);
  const int previous = m_.PreviousGameNumber;
  m_.PreviousGameNumber = m_.GameNumber;

  TCustomRulesContext ctx;
  ctx.GameNumber = m_.GameNumber;
  ctx.Custom = &m_.CustomGames;
  ctx.Info = &m_.Info;
  ctx.Groups = &m_.Groups;
  ctx.WindowOptions = &m_.GameWindowOptions;
  ctx.Players = m_.Players.Names();
  ctx.Today = TodayAsDays();
  ctx.GameDlg = m_.GameDialog();
  ctx.ShowError = [this](const QString& Text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), Text, QMessageBox::Ok, &m_);
    m_.ExecModal(box);
  };
  TCustomRulesForm form(std::move(ctx), &m_);
  form.setWindowTitle(QStringLiteral("Modify Rules for %1").arg(m_.GameNameOf(m_.GameNumber)));
  bool started = false;
  if (m_.ExecModal(form) == ModalResult::Ok) {
    const QString name = form.NewGame.Name;
    const QString question = m_.Board().GameStarted() == 1
                                 ? QStringLiteral("Do you want to stop the current game and start playing '%1' ?")
                                 : QStringLiteral("Do you want to start playing '%1' ?");
    QMessageBox box(QMessageBox::Question, ProgramTitle(), question.arg(name), QMessageBox::Yes | QMessageBox::No, &m_);
    const int index = m_.CustomGames.IndexOfGame(name);
    if (m_.ExecModal(box) == QMessageBox::Yes && index >= 0) {
      m_.ChooseGame(FirstCustomGameNumber + index);
      // The player has just said yes to leaving the game.
      const bool confirm = m_.Settings.Confirm_New_Game;
      m_.Settings.Confirm_New_Game = false;
      started = cmds_->NewGame();
      m_.Settings.Confirm_New_Game = confirm;
    }
  }
  if (started) return;
  // Nothing chosen, or New Game refused to leave the game (the demonstration stayed, the
  // screen is too small): the game on the board goes on as it was.
  m_.PreviousGameNumber = previous;
  if (wasRunning && check.HasOnTimer()) check.SetEnabled(true);
}

void TMainMenus::GameHelp1Click() {
  if (!IsCustomGameNumber(m_.GameNumber)) {
    AppHelp(HelpContext::GameRules(m_.GameNumber));
    return;
  }
  TCustomHelp sheet(m_.CustomGames, m_.S.OldTBStyle != 0, &m_);
  sheet.GameNumber = m_.GameNumber;
  sheet.ShowHelp = [this](int Context) { return AppHelp(Context); };
  sheet.setWindowTitle(QStringLiteral("Customization details for game '%1'").arg(m_.GameNameOf(m_.GameNumber)));
  m_.ExecModal(sheet);
}

bool TMainMenus::AppHelp(int Context) {
  // A request without a topic is dropped unless it asks for the contents.
  if (Context <= 0) return false;
  if (ShowHelpPage) return ShowHelpPage(Context);
  return HelpViewer::Instance().ShowContext(Context);
}

}  // namespace orv
