// How much one keystroke costs the settings store: every change of a text
// box writes its key and makes it last before the next keystroke.
#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>

#include "settings/settings_store.h"

namespace brindlewick {
namespace {

// A store in a temporary folder holding the keys a used panel holds.
class TemporaryStore {
 public:
  TemporaryStore() {
    for (int n = 1; n <= 8; ++n) {
      store.WriteSetting(QStringLiteral("Text%1").arg(n),
                         QStringLiteral("a typical value %1").arg(n));
    }
    store.WriteSetting(QStringLiteral("Output Folder"), QStringLiteral("/home/ada/Desktop/"));
  }

  QTemporaryDir folder;
  SettingsStore store{QSettings::IniFormat, folder.filePath("settings.ini")};
};

void BM_WriteSettingPerKeystroke(benchmark::State& state) {
  TemporaryStore temporary;
  QString typed;
  for (auto _ : state) {
    typed += QLatin1Char('x');
    if (typed.size() > 64) typed.clear();
    temporary.store.WriteSetting(QStringLiteral("Text1"), typed);
  }
}
BENCHMARK(BM_WriteSettingPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_ReadSetting(benchmark::State& state) {
  TemporaryStore temporary;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temporary.store.ReadSetting(QStringLiteral("Text5"), QString()));
  }
}
BENCHMARK(BM_ReadSetting)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindlewick
