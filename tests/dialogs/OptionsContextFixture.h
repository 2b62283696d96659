#pragma once

// The live settings and game tables an options dialog opens over, for tests that open
// one without a main window.

#include "dialogs/OptionsDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/Settings.h"

namespace orv::test {

struct OptionsTables {
  TOptionsContext context() {
    TOptionsContext c;
    c.Live = &S;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &custom;
    return c;
  }
  TSettings S;
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TCustomGamesList custom;
};

}  // namespace orv::test
