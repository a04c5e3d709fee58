// Separate processors on separate threads: a mix of operations gives what a serial run gives, and no
// operation, failed or not, leaves a descriptor, a work file or a temporary file behind.
#include <pivra/PDFProcessor.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

namespace fs = std::filesystem;
using processor::prcNoteIcon;
using processor::prcPageRotation;
using processor::prcSecAnnotationPerm;
using processor::prcSecEncryption;
using processor::prcSecExtractionPerm;
using processor::prcSecModificationPerm;
using processor::prcSecPrintingPerm;

// The test runs a fixed mix of operations twice on one thread and then repeatedly on several
// threads at once, and compares the outcomes. RunAll turns each operation into an Outcome: a
// stable text that must match in every run, and output bytes that must match only where the two
// serial runs agree on them. The threads share the input files, which they only read, but each has
// its own processor and its own output folder. Descriptors are counted before the first run and
// after the last thread has ended, and the temporary folder must then be empty.
constexpr int kThreads = 8;
// Eight threads with three rounds make 24 runs of the mix. The rounds of one thread use the same
// folder, so later rounds write over the outputs of earlier ones.
constexpr int kRounds = 3;

// Pages of text in a standard font, so that extraction has something to find.
std::string TextDocument(int pages) {
  // The builder numbers objects in the order they are added: 1 is the catalog, 2 the page tree, 3
  // the font. Page i, counted from 0, is then 4 + 2i and its contents 5 + 2i, so the order of the
  // Add calls must not change.
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  // The pages are referred to before they exist. Three pages give 4 0 R, 6 0 R and 8 0 R.
  for (int i = 0; i < pages; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  pdf.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < pages; ++i) {
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
            std::to_string(5 + 2 * i) + " 0 R >>");
    // The page number in the text makes a lost, repeated or misplaced page visible in the
    // extracted text.
    pdf.Add(Stream("BT /F1 12 Tf 72 700 Td (Page " + std::to_string(i + 1) + " of the mix) Tj ET"));
  }
  return pdf.Build();
}

// The members hold paths; the fixture writes the files themselves.
struct Inputs {
  std::string text;     // three pages of text
  std::string second;   // two pages
  std::string damaged;  // no cross-reference section, no trailer
};

// One operation: what it gives that does not depend on the time or a random identifier, and the bytes
// of its output file (compared only where two serial runs agree on them).
struct Outcome {
  // Ends with the result code. After a failure it is the code alone, as the operation returned no
  // text.
  std::string stable;
  // Stays empty if there is no file at the output path.
  std::string bytes;
};

using Operation = std::function<std::string(const CPDFProcessor&, const Inputs&, const std::string& out)>;

// The text takes a detour through a file beside the document, which is removed so that it does not
// stay among the outputs.
std::string Text(const CPDFProcessor& pdf, const std::string& path, const char* password = "") {
  const std::string txt = path + ".txt";
  pdf.PDF2Text(path.c_str(), txt.c_str(), password, 0, -1, "--", -3);
  std::string text = ReadFile(txt);
  fs::remove(txt);
  return text;
}

// Counting the pages of an output also shows that the file can be opened again with the given
// password.
std::string Count(const CPDFProcessor& pdf, const std::string& path, const char* password = "") {
  return std::to_string(pdf.GetPageCount(path.c_str(), password));
}

const std::map<std::string, Operation>& Operations() {
  // A local static is built once, even if several threads arrive together, and is only read
  // afterwards. The map sorts by name, so the mix starts with "add note" and not with the first
  // entry written here.
  static const std::map<std::string, Operation> operations = {
      {"page count",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string&) { return Count(pdf, in.text); }},
      {"optimise",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.Optimize(in.text.c_str(), out.c_str(), nullptr);
         return Count(pdf, out) + Text(pdf, out);
       }},
      {"rotate",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.RotatePages(in.text.c_str(), out.c_str(), 0, 1, prcPageRotation::kRotate90);
         std::string rotations;
         // Only pages 0 and 1 are turned, but all three are read, so a change to the last page
         // would be noticed too.
         for (long page = 0; page < 3; ++page)
           rotations += std::to_string(static_cast<int>(pdf.GetPageRotation(out.c_str(), page)));
         return rotations;
       }},
      {"merge",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         // The inputs have three and two pages, so mixing up the files would change the count as
         // well as the text.
         pdf.Merge(in.text.c_str(), in.second.c_str(), out.c_str());
         return Count(pdf, out) + Text(pdf, out);
       }},
      {"add note",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.AddNote(in.text.c_str(), out.c_str(), 0, 2, 50, 50, L"note", L"title", L"subject", prcNoteIcon::kNote,
                     0xFF, 0);
         return Count(pdf, out) + Text(pdf, out);
       }},
      {"page text",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string&) {
         wchar_t* text = nullptr;
         pdf.PDF2Text(in.text.c_str(), "", 1, 0, 0, 612, 792, &text);
         // The string belongs to the caller: it is copied first and then given back through
         // SysFreeString. A null is replaced by an empty text, as a wstring cannot be built from
         // it.
         const std::wstring copy = text != nullptr ? text : L"";
         processor::SysFreeString(text);
         // Narrowing each character is enough because the page text is plain ASCII.
         return std::string(copy.begin(), copy.end());
       }},
      {"text extraction",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         // The text is written straight to the output path, so RunAll picks it up as the bytes and
         // the stable part is just the code.
         pdf.PDF2Text(in.text.c_str(), out.c_str(), "", 0, -1, "--", -3);
         return std::string();
       }},
      {"linearise",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.Linearize(in.second.c_str(), out.c_str(), "");
         return Count(pdf, out) + Text(pdf, out);
       }},
      {"encrypt",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.Encrypt(in.text.c_str(), out.c_str(), "user", "owner", prcSecEncryption::k128Bit,
                     prcSecAnnotationPerm::kAllowed, prcSecExtractionPerm::kAllowed, prcSecModificationPerm::kDenied,
                     prcSecPrintingPerm::kAllowed);
         // The output is opened with the user password, so encryption and decryption both take
         // part in the comparison.
         return std::to_string(pdf.IsEncrypted(out.c_str())) + Count(pdf, out, "user") + Text(pdf, out, "user");
       }},
      {"damaged input",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         // The call is expected to throw; the word after it is returned only if it does not.
         pdf.Optimize(in.damaged.c_str(), out.c_str(), nullptr);
         return std::string("written");
       }},
      {"missing folder",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         // No one creates the folder with this name, so the output has nowhere to go.
         pdf.Linearize(in.text.c_str(), (out + ".missing/out.pdf").c_str(), "");
         return std::string("written");
       }},
      {"wrong password",
       [](const CPDFProcessor& pdf, const Inputs& in, const std::string& out) {
         pdf.Encrypt(in.text.c_str(), out.c_str(), "user", "owner", prcSecEncryption::k40Bit,
                     prcSecAnnotationPerm::kAllowed, prcSecExtractionPerm::kAllowed, prcSecModificationPerm::kAllowed,
                     prcSecPrintingPerm::kAllowed);
         // The file just encrypted is opened with the user password instead of the owner password,
         // and this second step is the one meant to fail.
         pdf.Linearize(out.c_str(), (out + ".lin").c_str(), "user");
         return std::string("written");
       }},
  };
  return operations;
}

// Runs every operation once, from the one at `start` on, outputs in `folder`, each failure recorded as its code.
std::map<std::string, Outcome> RunAll(const CPDFProcessor& pdf, const Inputs& in, const std::string& folder,
                                      std::size_t start = 0) {
  const std::vector<std::pair<std::string, Operation>> operations(Operations().begin(), Operations().end());
  std::map<std::string, Outcome> outcomes;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // The index wraps round: with twelve operations and a start of 10 the order is 10, 11, 0, 1
    // and so on up to 9. The output is named after this index and not after i, so an operation
    // writes to the same name whatever the start.
    const std::size_t which = (start + i) % operations.size();
    const auto& [name, operation] = operations[which];
    const std::string out = folder + "/out" + std::to_string(which) + ".pdf";
    // The entry is made before the operation runs, so a failed operation is in the map too.
    Outcome& outcome = outcomes[name];
    const prcResult code = CodeOf([&] { outcome.stable = operation(pdf, in, out); });
    outcome.stable += " code " + std::to_string(static_cast<int>(code));
    // This is checked after failures as well, so a file left by a failed operation is recorded.
    if (fs::exists(out)) outcome.bytes = ReadFile(out);
  }
  return outcomes;
}

// Reads the process's own entries in /proc, so it needs Linux. The iterator holds a descriptor
// while it counts, but it does so in each call, and the difference between two calls stays right.
int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The regular files under the folder, at any depth.
std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  return files;
}

class ConcurrencyTest : public ::testing::Test {
 protected:
  ConcurrencyTest() {
    // The library's own temporary files go to a folder of this test, so that others' files do not count.
    if (const char* old = std::getenv("TMPDIR")) savedTemp_ = old;
    fs::create_directory(temp_);
    // The environment is changed before any thread starts, as setenv must not run while other
    // threads read the environment.
    setenv("TMPDIR", temp_.c_str(), 1);
    WriteFile(inputs_.text, TextDocument(3));
    WriteFile(inputs_.second, TextDocument(2));
    WriteFile(inputs_.damaged, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n");
  }
  // Puts the earlier value back for later tests in this process. An unset and an empty TMPDIR both
  // end up unset.
  ~ConcurrencyTest() override { savedTemp_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", savedTemp_.c_str(), 1); }

  std::string Folder(const std::string& name) const {
    const std::string path = folder_.Path(name);
    fs::create_directory(path);
    return path;
  }

  // Has to stay the first member: temp_ and inputs_ are initialised from it.
  ScratchFolder folder_;
  std::string temp_ = folder_.Path("temp");
  std::string savedTemp_;
  Inputs inputs_{folder_.Path("text.pdf"), folder_.Path("second.pdf"), folder_.Path("damaged.pdf")};
};

TEST_F(ConcurrencyTest, EightThreadsGiveWhatASerialRunGivesAndLeaveNothing) {
  // Taken before the first operation, so a descriptor that the library opened on first use and
  // kept would count as left behind.
  const int descriptors = OpenDescriptors();
  const auto first = RunAll(CPDFProcessor(), inputs_, Folder("serial1"));
  const auto second = RunAll(CPDFProcessor(), inputs_, Folder("serial2"));
  // The failures among the mix fail: what they leave behind counts too.
  for (const char* failing : {"damaged input", "missing folder", "wrong password"}) {
    EXPECT_NE(first.at(failing).stable, "written code 0") << failing;
  }
  // A fixed expectation, since comparing the runs with each other would not notice that all of
  // them are wrong in the same way.
  EXPECT_EQ(first.at("page count").stable, "3 code 0");
  for (const auto& [name, outcome] : first) EXPECT_EQ(outcome.stable, second.at(name).stable) << name;

  // The outer vector has its full size from the start and each thread appends only to its own
  // element, so no lock is needed.
  std::vector<std::vector<std::map<std::string, Outcome>>> results(kThreads);
  std::vector<std::string> folders;
  for (int t = 0; t < kThreads; ++t) folders.push_back(Folder("thread" + std::to_string(t)));
  {
    // The threads are joined when this vector goes out of scope, so the block must end before the
    // results and descriptors are looked at.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The thread number is captured by value because the loop goes on changing it; the rest is
      // captured by reference and outlives the block.
      threads.emplace_back([&, t] {
        const CPDFProcessor pdf;
        // Each thread starts at another operation, so that different ones overlap.
        for (int round = 0; round < kRounds; ++round) {
          // Thread 2 starts its rounds at operations 2, 3 and 4, thread 3 at 3, 4 and 5.
          results[t].push_back(RunAll(pdf, inputs_, folders[t], static_cast<std::size_t>(t + round)));
        }
      });
    }
  }
  for (int t = 0; t < kThreads; ++t) {
    for (const auto& run : results[t]) {
      for (const auto& [name, outcome] : run) {
        EXPECT_EQ(outcome.stable, first.at(name).stable) << name << " on thread " << t;
        // Two empty byte strings agree as well: if neither serial run left an output, the thread
        // must not leave one either.
        if (first.at(name).bytes == second.at(name).bytes) {
          EXPECT_TRUE(outcome.bytes == first.at(name).bytes) << name << " on thread " << t << " wrote other bytes";
        }
      }
    }
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(FilesUnder(temp_), std::vector<std::string>());
  // Each folder holds the outputs alone: no work file of an operation, failed or not, stays.
  for (const auto& folder : folders) {
    for (const auto& file : FilesUnder(folder)) {
      // Searching backwards from position 0 can match only at the start of the name, so this tests
      // for a prefix.
      EXPECT_EQ(fs::path(file).filename().string().rfind("KVQ", 0), std::string::npos) << file;
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
