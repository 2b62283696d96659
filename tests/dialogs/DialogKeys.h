#pragma once

// What the tests that drive dialogs by the keys share: the dialog shown as the active
// window (so the keys reach its focus), and a page brought to the front.

#include <QApplication>
#include <QWidget>

#include "widgets/themed/EnhPgCtl.h"

namespace orv::test {

inline void showActive(QWidget& Dialog) {
  Dialog.show();
  Dialog.activateWindow();
  QApplication::setActiveWindow(&Dialog);
}

// Brings the page that holds W to the front (dialogs with pages only).
inline void showPageOf(QWidget* W) {
  for (QWidget* p = W; p; p = p->parentWidget())
    if (auto* sheet = dynamic_cast<TEnhTabSheet*>(p)) {
      for (QWidget* q = sheet->parentWidget(); q; q = q->parentWidget())
        if (auto* pages = dynamic_cast<TEnhPageControl*>(q)) {
          pages->SetActivePage(sheet);
          break;
        }
      return;
    }
}

}  // namespace orv::test
