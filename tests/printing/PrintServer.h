// A print server of the test's own: cupsd on a free loopback port, with private folders and one raw queue
// that writes to /dev/null and keeps every job's file and attributes.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

// A job as the server keeps it.
struct ServerJob {
  std::string bytes;
  std::map<std::string, std::string> attributes;  // each value as text; a range as "lower-upper"
};

class PrintServer {
 public:
  static constexpr const char* kQueue = "raw";

  // Starts the server, adds the queue and makes it the default. Check Running() afterwards; Problem() says
  // why it is not.
  PrintServer();
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool Running() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  // "127.0.0.1:port", the value of CUPS_SERVER for its clients.
  const std::string& Address() const { return address_; }
  std::string QueueUri() const { return "ipp://" + address_ + "/printers/" + kQueue; }

  // The job ids the server has been given, in order.
  std::vector<int> JobIds() const;
  std::optional<ServerJob> Job(int id) const;

 private:
  void Start();
  bool WaitUntilListening() const;

  ScratchFolder folder_;
  std::string address_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace zel::pivra::testing
