// The main operations over generated documents of two sizes, each on 1 and 8 threads, and once over one of
// 128,000 pages, on which the cost must still grow with the file alone. Every thread has a processor and an
// output of its own; the inputs are shared and only read.
#include <benchmark/benchmark.h>
#include <pivra/PDFProcessor.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "SampleDocument.h"

namespace {

using zel::pivra::processor::CPDFProcessor;
using zel::pivra::processor::CPDFProcException;
using zel::pivra::processor::prcPageRotation;
using zel::pivra::processor::prnWmarkAlignment;
using zel::pivra::processor::prnWmarkHPosition;
using zel::pivra::processor::prnWmarkVPosition;
using zel::pivra::processor::prnWmarkZOrder;

constexpr int kSmallDocument = 20;
constexpr int kLargeDocument = 500;
constexpr int kHugeDocument = 128000;

// The folder of inputs and outputs, removed when the program ends.
class Workspace {
 public:
  Workspace() : folder_(std::filesystem::temp_directory_path() / ("pivra-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // The document of `pages` pages, written on first use.
  std::string Input(int pages) {
    const std::lock_guard lock(mutex_);
    auto [entry, added] = inputs_.try_emplace(pages);
    if (added) {
      entry->second = (folder_ / ("input-" + std::to_string(pages) + ".pdf")).string();
      pivra_bench::WriteSampleDocument(entry->second, pages);
    }
    return entry->second;
  }
  std::string Output(const benchmark::State& state) const {
    return (folder_ / ("output-" + std::to_string(state.thread_index()) + ".pdf")).string();
  }

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<int, std::string> inputs_;
};

Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

// Runs `operation(processor, input, output)` for every iteration; a failure ends the benchmark.
template <typename Operation>
void Run(benchmark::State& state, Operation operation) {
  const std::string input = Files().Input(static_cast<int>(state.range(0)));
  const std::string output = Files().Output(state);
  const CPDFProcessor processor;
  for (auto _ : state) {
    try {
      operation(processor, input.c_str(), output.c_str());
    } catch (const CPDFProcException& failure) {
      state.SkipWithError(failure.GetMessageA());
      break;
    }
  }
  const auto pages = static_cast<double>(state.range(0)) * static_cast<double>(state.iterations());
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void PageCount(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char*) {
    benchmark::DoNotOptimize(processor.GetPageCount(input, nullptr));
  });
}

void Optimise(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.Optimize(input, output, nullptr);
  });
}

void Merge(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.Merge(input, input, output);
  });
}

void Rotate(benchmark::State& state) {
  const long last = static_cast<long>(state.range(0)) - 1;
  Run(state, [last](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.RotatePages(input, output, 0, last, prcPageRotation::kRotate90);
  });
}

void ExtractText(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char* output) {
    constexpr long kUtf8 = -3;
    processor.PDF2Text(input, output, nullptr, 0, -1, nullptr, kUtf8);
  });
}

void Watermark(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char* output) {
    constexpr long kEmbedAndSubset = 0x3;
    processor.AddWatermark(input, output, prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle,
                           prnWmarkZOrder::kOverContent, prnWmarkAlignment::kCenter, 0, 0, 0, L"DejaVu Sans", 60,
                           kEmbedAndSubset, 45, 0x000000FF, 50, 0, L"DRAFT");
  });
}

void Linearise(benchmark::State& state) {
  Run(state, [](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.Linearize(input, output, nullptr);
  });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("pages")->Arg(kSmallDocument)->Arg(kLargeDocument);
  benchmark->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// One run on one thread: each takes seconds, and eight at once would measure the machine's memory instead.
void HugeSize(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("pages")->Arg(kHugeDocument)->Threads(1)->Iterations(1)->UseRealTime();
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(PageCount)->Apply(Sizes);
BENCHMARK(Optimise)->Apply(Sizes);
BENCHMARK(Merge)->Apply(Sizes);
BENCHMARK(Rotate)->Apply(Sizes);
BENCHMARK(ExtractText)->Apply(Sizes);
BENCHMARK(Watermark)->Apply(Sizes);
BENCHMARK(Linearise)->Apply(Sizes);
BENCHMARK(PageCount)->Apply(HugeSize);
BENCHMARK(Optimise)->Apply(HugeSize);
BENCHMARK(Merge)->Apply(HugeSize);
BENCHMARK(Rotate)->Apply(HugeSize);
BENCHMARK(ExtractText)->Apply(HugeSize);
BENCHMARK(Watermark)->Apply(HugeSize);
BENCHMARK(Linearise)->Apply(HugeSize);

}  // namespace

BENCHMARK_MAIN();
