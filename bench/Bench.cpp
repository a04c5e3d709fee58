// The main operations over generated documents of two sizes, each on 1 and 8 threads, and once over one of
// 128,000 pages and over two shapes that stress the caches, on which the cost must still grow with the file
// alone. Every thread has a processor and an output of its own; the inputs are shared and only read.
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
using zel::pivra::processor::prcDefaultFont;
using zel::pivra::processor::prcNoteIcon;
using zel::pivra::processor::prcPageRotation;
using zel::pivra::processor::prnWmarkAlignment;
using zel::pivra::processor::prnWmarkHPosition;
using zel::pivra::processor::prnWmarkVPosition;
using zel::pivra::processor::prnWmarkZOrder;

// Run by `Sizes`, which pairs both page counts with both thread counts.
constexpr int kSmallDocument = 20;
constexpr int kLargeDocument = 500;
// As a sample document this makes 3 + 2 * 128000 = 256003 objects, because each page brings a
// content stream of its own.
constexpr int kHugeDocument = 128000;
// Enough pages for each of the two object streams to pass the cache's budget, and for the flat root's Kids
// to pass that of the parsed objects.
constexpr int kPackedObjectsDocument = 30000;
// The pages are objects 5 to 250004, so a Kids entry such as "250004 0 R " takes up to 11 bytes
// and the whole array about 2.6 million.
constexpr int kFlatTreeDocument = 250000;

// The numeric value becomes part of the input's file name, and the enumerator is half of the key
// in `inputs_`. A new shape also needs a case in `Workspace::Input`, or its path is handed out
// without a file behind it.
enum class Shape { kSample, kPackedObjects, kFlatTree };

// The folder of inputs and outputs, removed when the program ends.
class Workspace {
 public:
  // The process id keeps two runs on the same machine from sharing a folder, which the destructor
  // of the first to end would remove under the other.
  Workspace() : folder_(std::filesystem::temp_directory_path() / ("pivra-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~Workspace() {
    // The overload that takes an error code reports a failed removal instead of throwing, and an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // The document of the shape with `pages` pages, written on first use.
  std::string Input(Shape shape, int pages) {
    // Held until the document is written: the threads of one benchmark ask for the same input at
    // once, and those that find the entry already present must not get its path before the file is
    // complete.
    const std::lock_guard lock(mutex_);
    // Inserts an empty path when the key is new; `added` is then true, and this caller alone
    // generates the file. Later benchmarks with the same shape and page count reuse it.
    auto [entry, added] = inputs_.try_emplace({shape, pages});
    if (added) {
      // The packed shape with 30000 pages becomes "input-1-30000.pdf", so no two keys share a
      // name.
      const std::string name = std::to_string(static_cast<int>(shape)) + "-" + std::to_string(pages);
      entry->second = (folder_ / ("input-" + name + ".pdf")).string();
      switch (shape) {
        case Shape::kSample:
          pivra_bench::WriteSampleDocument(entry->second, pages);
          break;
        case Shape::kPackedObjects:
          pivra_bench::WritePackedObjectsDocument(entry->second, pages);
          break;
        case Shape::kFlatTree:
          pivra_bench::WriteFlatTreeDocument(entry->second, pages);
          break;
      }
    }
    return entry->second;
  }
  // Thread 3 writes "output-3.pdf". The name depends on the thread alone, so each benchmark
  // overwrites what the one before it left, and the folder holds no more outputs than there are
  // threads.
  std::string Output(const benchmark::State& state) const {
    return (folder_ / ("output-" + std::to_string(state.thread_index()) + ".pdf")).string();
  }

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::pair<Shape, int>, std::string> inputs_;
};

// Created on the first call, which the language makes safe when several threads arrive together,
// and destroyed when the program exits normally, which removes the folder.
Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

// Runs `operation(processor, input, output)` for every iteration, optimising each output when asked to; a
// failure ends the benchmark.
template <typename Operation>
void Run(benchmark::State& state, Shape shape, Operation operation, bool optimiseAfter = false) {
  // Fetched before the loop, since the library times only the loop: generating a document never
  // counts towards the result. `range(0)` is the page count given to `Arg`.
  const std::string input = Files().Input(shape, static_cast<int>(state.range(0)));
  const std::string output = Files().Output(state);
  // The library calls the benchmark function once in each thread, so this local object is never
  // shared; its construction is not timed either.
  CPDFProcessor processor;
  processor.SetOptimizeAfterEachProcess(optimiseAfter ? 1 : 0);
  for (auto _ : state) {
    try {
      operation(processor, input.c_str(), output.c_str());
    } catch (const CPDFProcException& failure) {
      // The library does not leave the loop by itself after an error is reported, hence the
      // `break`.
      state.SkipWithError(failure.GetMessageA());
      break;
    }
  }
  // Counts the pages of the input, whatever the operation does with them: `Merge` reads the file
  // twice but counts it once, and `ExtractPages` counts the whole document rather than its forty
  // pages.
  const auto pages = static_cast<double>(state.range(0)) * static_cast<double>(state.iterations());
  // `kIsRate` divides by the elapsed time: 10 iterations over 500 pages in 2 seconds give 2500
  // pages/s on one thread.
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void PageCount(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char*) {
    // No output is written here, so the count is the only result; `DoNotOptimize` keeps the
    // compiler from discarding it.
    benchmark::DoNotOptimize(processor.GetPageCount(input, nullptr));
  });
}

void Optimise(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.Optimize(input, output, nullptr);
  });
}

void Merge(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char* output) {
    // The same file serves as both inputs, so a single generated document is enough.
    processor.Merge(input, input, output);
  });
}

void Rotate(benchmark::State& state, Shape shape) {
  // Page numbers start at 0: a document of 500 pages is covered by 0 to 499.
  const long last = static_cast<long>(state.range(0)) - 1;
  Run(state, shape, [last](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.RotatePages(input, output, 0, last, prcPageRotation::kRotate90);
  });
}

// Forty pages out of the middle, optimised afterwards, as a user who splits a document off would have them.
void ExtractPages(benchmark::State& state, Shape shape) {
  Run(
      state, shape,
      [](const CPDFProcessor& processor, const char* input, const char* output) {
        // Both ends count, 49 - 10 + 1 = 40 pages, so the input needs at least 50. That rules out
        // `kSmallDocument`, and with it `Sizes`.
        processor.ExtractPages(input, output, 10, 49);
      },
      true);
}

void ExtractText(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char* output) {
    constexpr long kUtf8 = -3;
    processor.PDF2Text(input, output, nullptr, 0, -1, nullptr, kUtf8);
  });
}

void Watermark(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char* output) {
    constexpr long kEmbedAndSubset = 0x3;
    processor.AddWatermark(input, output, prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle,
                           prnWmarkZOrder::kOverContent, prnWmarkAlignment::kCenter, 0, 0, 0, L"DejaVu Sans", 60,
                           kEmbedAndSubset, 45, 0x000000FF, 50, 0, L"DRAFT");
  });
}

void Note(benchmark::State& state, Shape shape) {
  const long last = static_cast<long>(state.range(0)) - 1;
  Run(state, shape, [last](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.AddNote(input, output, 0, last, 72, 72, L"note", L"title", L"subject", prcNoteIcon::kComment, 0x000000FF,
                      0);
  });
}

void PageText(benchmark::State& state, Shape shape) {
  const long last = static_cast<long>(state.range(0)) - 1;
  Run(state, shape, [last](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.AddPDFText(input, output, 0, last, 72, 72, L"page %p of %P", 12, prcDefaultFont::kHelvetica, 0x000000FF);
  });
}

void Linearise(benchmark::State& state, Shape shape) {
  Run(state, shape, [](const CPDFProcessor& processor, const char* input, const char* output) {
    processor.Linearize(input, output, nullptr);
  });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  // Two page counts times two thread counts make four runs of each benchmark.
  benchmark->ArgName("pages")->Arg(kSmallDocument)->Arg(kLargeDocument);
  // Real time makes the wall clock the basis of iteration counts and rates, so time spent waiting
  // for the disk or for another thread is included.
  benchmark->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// One run on one thread: each takes seconds, and eight at once would measure the machine's memory instead.
void OneRun(benchmark::internal::Benchmark* benchmark, int pages) {
  // A fixed iteration count stops the library from repeating the operation until its minimum
  // measuring time is reached.
  benchmark->ArgName("pages")->Arg(pages)->Threads(1)->Iterations(1)->UseRealTime();
  benchmark->Unit(benchmark::kMillisecond);
}
// `Apply` passes nothing but the benchmark, so each page count is bound in a function of its own.
void HugeSize(benchmark::internal::Benchmark* benchmark) { OneRun(benchmark, kHugeDocument); }
void PackedObjectsSize(benchmark::internal::Benchmark* benchmark) { OneRun(benchmark, kPackedObjectsDocument); }
void FlatTreeSize(benchmark::internal::Benchmark* benchmark) { OneRun(benchmark, kFlatTreeDocument); }

// The second macro argument becomes part of the reported name, as in "PageCount/sample", and the
// third is passed on as `shape`. Seven operations with four runs each make 28 results.
BENCHMARK_CAPTURE(PageCount, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(Optimise, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(Merge, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(Rotate, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(ExtractText, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(Watermark, sample, Shape::kSample)->Apply(Sizes);
BENCHMARK_CAPTURE(Linearise, sample, Shape::kSample)->Apply(Sizes);
// The same seven operations over the huge document, to be compared with the rates above: a cost
// that grows faster than the file shows as fewer pages/s.
BENCHMARK_CAPTURE(PageCount, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(Optimise, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(Merge, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(Rotate, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(ExtractText, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(Watermark, sample, Shape::kSample)->Apply(HugeSize);
BENCHMARK_CAPTURE(Linearise, sample, Shape::kSample)->Apply(HugeSize);
// Eight operations over the packed shape. `ExtractPages`, `Note` and `PageText` appear only with
// the two stress shapes.
BENCHMARK_CAPTURE(Optimise, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(ExtractPages, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(Rotate, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(Note, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(PageText, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(ExtractText, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(Watermark, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
BENCHMARK_CAPTURE(Linearise, packed_objects, Shape::kPackedObjects)->Apply(PackedObjectsSize);
// The same eight operations as for the packed shape, on pages that inherit their attributes from
// one very large root.
BENCHMARK_CAPTURE(Optimise, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(ExtractPages, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(Rotate, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(Note, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(PageText, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(ExtractText, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(Watermark, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);
BENCHMARK_CAPTURE(Linearise, flat_tree, Shape::kFlatTree)->Apply(FlatTreeSize);

}  // namespace

// The benchmarks above register themselves during static initialisation, before this `main` runs.
// The workspace appears only once a benchmark calls `Run`, so merely listing the benchmarks
// creates no folder.
BENCHMARK_MAIN();
