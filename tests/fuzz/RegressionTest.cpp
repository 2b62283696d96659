// Every file under tests/fuzz/regressions/<reader>/ goes through its reader: the
// reproducers of damaged and crafted files and every input a fuzz run found crashing
// or hanging. A file named "refused-..." must be refused, "read-..." must be read; any
// file must come back at all (no crash, no hang, no broken promise of the reader).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzReaders.h"

namespace orv::fuzz {
namespace {

TEST(FuzzRegressions, EveryFileIsACleanRefusalOrACleanReadOfItsReader) {
  StartFuzzing();
  const QDir root(QStringLiteral(ORV_FUZZ_REGRESSIONS));
  ASSERT_TRUE(root.exists());
  int files = 0;
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const Reader* reader = FindReader(folder);
    ASSERT_NE(reader, nullptr) << "no reader named " << folder.toStdString();
    const QDir dir(root.filePath(folder));
    for (const QString& name : dir.entryList(QDir::Files)) {
      SCOPED_TRACE((folder + QLatin1Char('/') + name).toStdString());
      QFile f(dir.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const Outcome got = reader->Feed(f.readAll());
      ++files;
      if (name.startsWith(QLatin1String("refused-")))
        EXPECT_EQ(got, Outcome::Refused);
      else if (name.startsWith(QLatin1String("read-")))
        EXPECT_EQ(got, Outcome::Read);
      else
        ADD_FAILURE() << "a regression file is named refused-... or read-...";
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orv::fuzz
