// Opening a page: through xdg-open when the PATH has one, and a word back when no
// browser came up (no opener at all, or an opener that gave up).

#include "platform/WebBrowser.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;
using orv::test::ScopedEnvironment;

TEST(WebBrowser, OpensThroughXdgOpenAndTellsWhenNoBrowserCameUp) {
  struct Case {
    const char* What;
    const char* Opener;  // the body of a fake xdg-open; none: no opener on the PATH
    bool Told;
  };
  const Case cases[] = {
      {"no opener", nullptr, true},
      {"the opener finds no browser", "exit 3", true},
      {"the opener is killed", "kill -9 $$", true},
      {"a browser opens", "exit 0", false},
  };
  const QUrl url(QStringLiteral("https://www.kestroduziz.example/new.htm?source=orvapp"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    QTemporaryDir bin;
    const QString asked = bin.filePath(QStringLiteral("asked"));
    if (c.Opener) {
      QFile script(bin.filePath(QStringLiteral("xdg-open")));
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      const QByteArray to = QFile::encodeName(asked);
      script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + to + ".part' && mv '" + to + ".part' '" + to + "'\n" + c.Opener +
                   "\n");
      script.close();
      script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    ScopedEnvironment env;
    // sleep stays reachable for the opener's watch; nothing else the bin folder lacks.
    env.set("PATH", QFile::encodeName(bin.path()) + (c.Opener ? ":/usr/bin:/bin" : ""));
    env.unset("BROWSER");
    env.unset("DEFAULT_BROWSER");
    QObject owner;
    int told = 0;
    OpenInBrowser(url, &owner, [&told] { ++told; });
    // The answer comes once the opener has ended (or at once without one); a browser
    // that came up is told nothing, even a moment after its opener has written.
    if (c.Told) {
      EXPECT_TRUE(QTest::qWaitFor([&told] { return told > 0; }, 60000));
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&asked] { return QFile::exists(asked); }, 60000));
      QTest::qWait(100);
    }
    EXPECT_EQ(told, c.Told ? 1 : 0);
    if (c.Opener) {
      QFile f(asked);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(f.readAll()), url.toString());
    }
  }
  EXPECT_EQ(NoBrowserText(url), QStringLiteral("No web browser could be opened for ") + url.toString());
}

// The owner goes (a dialog closed) while the opener still runs: that ends the watch,
// which is no verdict on the browser, so nothing is told.
TEST(WebBrowser, AnOwnerGoneBeforeTheVerdictIsToldNothing) {
  QTemporaryDir bin;
  QFile script(bin.filePath(QStringLiteral("xdg-open")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nsleep 3\n");
  script.close();
  script.setPermissions(script.permissions() | QFile::ExeOwner);
  ScopedEnvironment env;
  env.set("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
  int told = 0;
  {
    QObject owner;
    OpenInBrowser(QUrl(QStringLiteral("https://www.kestroduziz.example/")), &owner, [&told] { ++told; });
    QTest::qWait(200);
  }
  QTest::qWait(100);
  EXPECT_EQ(told, 0);
}
