#pragma once

// "Publish to Web": the player's name, place and e-mail put in front of the published
// statistics text, cut into lines of 63 characters for the player to copy into the
// form on the web site or into a mail. The program itself sends nothing.

#include <functional>

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

#include "dialogs/ThemedMembers.h"

namespace orv {

class TOrvURLLabel;

// The name, place and e-mail are short strings of the player's block: at most this many
// bytes each.
inline constexpr int kPublishStringMax = 255;

// The memo's text: "ORVT~(name|place|e-mail)" + the statistics text, with CR LF after
// every 63rd character (after the last one too when the length is a multiple of 63).
QString PublishMemoText(const QString& Name, const QString& Place, const QString& Email, const QString& Statistics);
QString WrapPublishBlock(const QString& Data);

// What a typed character becomes in an edit holding Text with the caret at Caret: a
// blank into an empty edit is dropped (a null QChar); with Capitalise a lower-case
// letter at the start or after a blank or a comma becomes upper case.
QChar PublishTypedChar(const QString& Text, int Caret, QChar Typed, bool Capitalise);

// The pages the form links to.
QString PublishSubmitUrl();
QString PublishMailUrl();
QString TopScoresUrl();

class TWebPubForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWebPubForm(QWidget* Parent = nullptr);

  // The three strings of the player's block; the edits show them (FormCreate).
  void SetPublishStrings(const QString& Name, const QString& Place, const QString& Email);
  // The edits back into the strings (FormClose).
  void FormClose();
  // "Generate Statistics": checks the edits, then fills the memo. False when a check
  // failed (the user was told and the edit has the focus).
  bool Button2Click();

  QString StatisticsText;
  QString PublishName, PublishPlace, PublishEmail;
  // Tells the user what is missing; a warning box unless a test answers.
  std::function<void(const QString& Caption, const QString& Text)> ShowWarning;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit1 = nullptr;  // name
  QLineEdit* Edit2 = nullptr;  // place
  QLineEdit* Edit3 = nullptr;  // e-mail
  TEnhPopupButton* Button2 = nullptr;  // "Generate Statistics"
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label10 = nullptr;
  TOrvURLLabel* Label13 = nullptr;  // the submission page
  QLabel* Label14 = nullptr;
  TOrvURLLabel* Label15 = nullptr;  // the statistics mail address
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  TOrvURLLabel* Label18 = nullptr;  // the top-scores page
  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&Close"

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

}  // namespace orv
