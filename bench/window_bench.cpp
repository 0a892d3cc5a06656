// The window's own costs: filling its list with many paths, and a run over
// many small files driven through "Start Appending Text", beside the same
// run by brindlewick-batch. The window runs under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <random>
#include <string>

#include "app/main_window.h"
#include "app/testing/scripted_prompts.h"
#include "engine/testing/test_files.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

constexpr int kListedPaths = 100'000;
constexpr int kSmallFiles = 10'000;
constexpr int kSmallFileFolders = 10;

// 10,000 CR LF files of 1 to 200 lines, spread over 10 folders, written once.
class SmallFiles {
 public:
  SmallFiles() {
    // A fixed seed gives every run the same line counts, so the timed work is the same from one
    // run to the next.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> line_count(1, 200);
    const std::string line = "a line of an ordinary text file, about forty bytes\r\n";
    for (int i = 0; i < kSmallFiles; ++i) {
      // Files go round the folders by index: file 0 into folder0, file 13 into folder3, 1,000
      // files in each.
      const std::filesystem::path folder =
          tree_ / ("folder" + std::to_string(i % kSmallFileFolders));
      std::filesystem::create_directories(folder);
      std::string content;
      for (int n = line_count(random); n > 0; --n) content += line;
      const std::filesystem::path file = folder / ("file" + std::to_string(i) + ".csv");
      WriteBytes(file, content);
      paths_.append(TextOfPath(file));
    }
  }

  const QStringList& Paths() const { return paths_; }
  std::filesystem::path Tree() const { return tree_.path(); }
  std::filesystem::path Output() const { return output_.path(); }

 private:
  TemporaryFolder tree_;
  TemporaryFolder output_;
  QStringList paths_;
};

// Built on the first call and kept, so the files are written once per process and shared by the
// window and command-line runs, outside their timed loops.
const SmallFiles& TheSmallFiles() {
  static const SmallFiles files;
  return files;
}

// A shown main window with settings of its own and every box answered.
class BenchWindow {
 public:
  BenchWindow()
      : window_(prompts_, settings_, {QString(), [] { return QStringLiteral("/tmp/"); }, [] {}}) {
    window_.StartUp();
    window_.show();
    QApplication::processEvents();
  }

  MainWindow& Window() { return window_; }
  ScriptedPrompts& Prompts() { return prompts_; }

 private:
  ScriptedPrompts prompts_;
  QTemporaryDir settings_folder_;
  // Members are built in declaration order, so settings_folder_ exists before settings_ takes a
  // path in it, and prompts_ and settings_ exist before window_ is given them.
  SettingsStore settings_{QSettings::IniFormat, settings_folder_.filePath("settings.ini")};
  MainWindow window_;
};

void BM_AppendPathsToTheShownList(benchmark::State& state) {
  BenchWindow bench;
  QStringList paths;
  for (int i = 0; i < kListedPaths; ++i) {
    paths.append(
        QStringLiteral("/home/ada/projects/data/2026/part%1/records-%2.csv").arg(i % 100).arg(i));
  }
  for (auto _ : state) {
    for (const QString& path : paths) bench.Window().Files().AppendPath(path);
    QApplication::processEvents();  // the view lays out and paints the new rows
    // Clearing the list is kept out of the timing, so each iteration measures only appending to an
    // empty list.
    state.PauseTiming();
    bench.Window().Files().Clear();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["paths"] = kListedPaths;
}
BENCHMARK(BM_AppendPathsToTheShownList)->Unit(benchmark::kMillisecond)->Iterations(3);

// Time per file, as an inverted rate.
void CountFiles(benchmark::State& state) {
  // kIsIterationInvariantRate counts kSmallFiles per iteration over the measured time, and kInvert
  // turns that rate into seconds per file.
  state.counters["per_file"] = benchmark::Counter(
      kSmallFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WindowRunOverSmallFiles(benchmark::State& state) {
  const SmallFiles& files = TheSmallFiles();
  BenchWindow bench;
  MainWindow& window = bench.Window();
  window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral(";"));
  window.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(TextOfPath(files.Output()));
  // The list is filled once outside the loop, so each click runs over the same 10,000 files.
  window.Files().AppendPaths(files.Paths());
  auto* start = window.findChild<QPushButton*>(QStringLiteral("PushButton2"));
  for (auto _ : state) {
    QTest::mouseClick(start, Qt::LeftButton);
    // Exactly one shown prompt is expected per run, and any other count marks the benchmark as
    // failed; the list of prompts is then emptied so the next click counts afresh.
    if (bench.Prompts().shown.size() != 1) state.SkipWithError("the run did not say Done alone");
    bench.Prompts().shown.clear();
  }
  CountFiles(state);
}
BENCHMARK(BM_WindowRunOverSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CommandLineRunOverSmallFiles(benchmark::State& state) {
  const SmallFiles& files = TheSmallFiles();
  const std::string command = std::string(BRINDLEWICK_BATCH_PROGRAM) + " -m end -t ';' -o '" +
                              files.Output().string() + "' '" + files.Tree().string() + "'";
  for (auto _ : state) {
    // A nonzero status from std::system marks the benchmark as failed.
    if (std::system(command.c_str()) != 0) state.SkipWithError("brindlewick-batch failed");
  }
  CountFiles(state);
}
BENCHMARK(BM_CommandLineRunOverSmallFiles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace brindlewick

int main(int argc, char* argv[]) {
  // The offscreen platform is set only when none is chosen, so a platform given in the environment
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir runtime_folder;
  // The runtime folder points at a temporary folder declared before application, so it outlives
  // the application that uses it.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_folder.path()));
  QApplication application(argc, argv);
  // QApplication goes first: it takes out the arguments it knows, leaving the rest for the
  // benchmark library to parse.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
