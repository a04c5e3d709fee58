/*
 * Runs a private cupsd for the printing tests and reads back what it was given. Start() writes the
 * configuration, spawns the server, waits for its port and then adds the queue. If the server is
 * absent, does not start or does not answer, the reason goes into problem_, which makes Running()
 * false, and the later steps are skipped. JobIds() reads the spool folder, while Job() takes the
 * document from there and asks the server for the attributes over IPP.
 */
#include "PrintServer.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/PdfBuilder.h"

extern char** environ;

namespace zel::pivra::testing {
namespace {

constexpr const char* kMimeTypes = "/usr/share/cups/mime/mime.types";

// Binds to port 0, which makes the system choose a free port, and reads the number back. The
// socket is closed so that cupsd can bind the port itself. Returns 0 if no port could be had.
int FreeLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(socket);
  return port;
}

// Takes the strings by value because argv needs writable pointers into them; they have to live
// only until the call returns. The list must not be empty, since argv[0] names the program.
// Returns -1 if it cannot be started.
pid_t Spawn(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// True only if the program started, exited by itself and returned 0; an end by a signal counts as
// failure.
bool RunToEnd(std::vector<std::string> arguments) {
  const pid_t pid = Spawn(std::move(arguments));
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Text that does not fit the buffer is cut to 1023 characters.
std::string AttributeText(ipp_attribute_t* attribute) {
  char text[1024];
  ippAttributeString(attribute, text, sizeof text);
  return text;
}

}  // namespace

PrintServer::PrintServer() { Start(); }

void PrintServer::Start() {
  if (!std::filesystem::exists(kMimeTypes)) {
    problem_ = "cupsd is not installed";
    return;
  }
  // The server drops its rights for some work when it runs as root; its folders must stay reachable.
  ::chmod(folder_.Root().c_str(), 0755);
  for (const char* name : {"spool", "cache", "state", "log", "conf", "data/mime"}) {
    std::filesystem::create_directories(folder_.Path(name));
  }
  // DataDir below names the private data folder, so the server looks for its MIME types there.
  std::filesystem::copy_file(kMimeTypes, folder_.Path("data/mime/mime.types"));
  port_ = FreeLoopbackPort();
  address_ = "127.0.0.1:" + std::to_string(port_);
  // PreserveJobFiles keeps each document in the spool after printing, where JobIds() and Job()
  // look for it. No authentication is asked for, so lpadmin can add the queue without a password.
  WriteFile(folder_.Path("conf/cupsd.conf"),
            "Listen " + address_ +
                "\nLogLevel warn\nPreserveJobFiles Yes\nPreserveJobHistory Yes\nDirtyCleanInterval 0\n"
                "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  // Without FileDevice, cupsd would refuse the queue's file: address.
  std::string files = "FileDevice Yes\nServerBin /usr/lib/cups\n";
  for (const auto& [key, name] : {std::pair{"RequestRoot", "spool"},
                                  {"TempDir", "spool"},
                                  {"CacheDir", "cache"},
                                  {"StateDir", "state"},
                                  {"DataDir", "data"},
                                  {"ServerRoot", "conf"}}) {
    files += std::string(key) + " " + folder_.Path(name) + "\n";
  }
  for (const char* log : {"ErrorLog", "AccessLog", "PageLog"})
    files += std::string(log) + " " + folder_.Path("log/") + log + "\n";
  WriteFile(folder_.Path("conf/cups-files.conf"), files);

  // With -f the server stays in the foreground, so pid_ remains the process that the destructor
  // has to stop.
  pid_ = Spawn({"cupsd", "-f", "-c", folder_.Path("conf/cupsd.conf"), "-s", folder_.Path("conf/cups-files.conf")});
  if (pid_ < 0) {
    problem_ = "cupsd cannot be started";
    return;
  }
  if (!WaitUntilListening()) {
    problem_ = "cupsd does not answer on " + address_;
    return;
  }
  // After -p, -E enables the queue and makes it accept jobs; before it, -E would ask for
  // encryption. The queue must exist before -d can make it the default.
  if (!RunToEnd({"lpadmin", "-h", address_, "-p", kQueue, "-E", "-v", "file:///dev/null"}) ||
      !RunToEnd({"lpadmin", "-h", address_, "-d", kQueue})) {
    problem_ = "lpadmin cannot add the queue";
  }
}

// Makes up to 200 attempts with 50 ms between them, about 10 seconds in all. Each attempt uses a
// new socket, because the state of one whose connect() failed is unspecified.
bool PrintServer::WaitUntilListening() const {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    if (connected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

PrintServer::~PrintServer() {
  // Without this check, a pid_ of -1 would send the signal to every process the user may signal.
  // Waiting lets the server end before folder_ is destroyed, which happens after this body.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::vector<int> PrintServer::JobIds() const {
  std::vector<int> ids;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path("spool"))) {
    const std::string name = entry.path().filename().string();
    // Matches the first document of a job: "d00012-001" has 10 characters, and its five digits
    // give the id 12.
    if (name.size() == 10 && name.starts_with('d') && name.ends_with("-001"))
      ids.push_back(std::stoi(name.substr(1, 5)));
  }
  // A directory lists its entries in no set order.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::optional<ServerJob> PrintServer::Job(int id) const {
  char name[32];
  std::snprintf(name, sizeof name, "spool/d%05d-001", id);
  ServerJob job{ReadFile(folder_.Path(name)), {}};
  http_t* connection = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
  if (connection == nullptr) return std::nullopt;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
               ("ipp://localhost/jobs/" + std::to_string(id)).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  // cupsDoRequest() frees the request, so only the response is deleted below.
  ipp_t* response = cupsDoRequest(connection, request, "/");
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
    // Separators between attribute groups have no name and are passed over.
    if (ippGetName(attribute) != nullptr) job.attributes[ippGetName(attribute)] = AttributeText(attribute);
  }
  ippDelete(response);
  httpClose(connection);
  return job;
}

}  // namespace zel::pivra::testing
