#pragma once

// Small makers for the dialogs' themed buttons, check boxes and radio buttons: each takes
// its caption the way the forms give it (accelerator marks included).

#include "widgets/themed/EnhCheckCtl.h"
#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhLabel.h"
#include "widgets/themed/EnhPopBtn.h"

#include <algorithm>

namespace orv {

inline TEnhPopupButton* ThemedButton(const QString& Caption, QWidget* Parent) {
  auto* b = new TEnhPopupButton(Parent);
  // The dialogs' buttons are old-styled: the theme's face where there is a theme, a
  // raised two-ring frame where there is none.
  b->SetOldStyled(true);
  b->SetCaption(Caption);
  // Wide enough for its caption, as the forms size their buttons.
  const QString plain = QString(Caption).remove(QLatin1Char('&'));
  b->setMinimumWidth(std::max(75, b->fontMetrics().horizontalAdvance(plain) + 20));
  return b;
}

inline TEnhCheckBox* ThemedCheckBox(const QString& Caption, QWidget* Parent) {
  auto* b = new TEnhCheckBox(Parent);
  b->SetCaption(Caption);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

inline TEnhRadioButton* ThemedRadioButton(const QString& Caption, QWidget* Parent) {
  auto* b = new TEnhRadioButton(Parent);
  b->SetCaption(Caption);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

}  // namespace orv
