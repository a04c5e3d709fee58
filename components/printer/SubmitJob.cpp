/*
 * Turns a job's printer into a connection, a printer URI and a resource path, then sends the file
 * with an IPP Print-Job request through CUPS. An address containing "://" gets a connection of its
 * own, while a queue name, or the default printer when none is given, uses the shared CUPS
 * connection. If no destination results, no request is built.
 */
#include <cups/cups.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>

#include "PrintJob.h"

namespace zel::pivra::printer {
namespace {

struct Destination {
  // Borrowed, never closed through this struct: it is either the shared default or a connection
  // owned by `SubmitJob`.
  http_t* connection = CUPS_HTTP_DEFAULT;  // the server of CUPS_SERVER or the client configuration
  std::string uri;
  std::string resource;
};

struct ConnectionCloser {
  void operator()(http_t* connection) const { httpClose(connection); }
};

std::string DefaultPrinter() {
  cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (destination == nullptr) return {};
  // Copied first, because the next call frees the destination together with its strings.
  std::string name = destination->name;
  cupsFreeDests(1, destination);
  return name;
}

std::optional<Destination> QueueOnServer(const std::string& name) {
  // Reached with an empty name when `DefaultPrinter` found none.
  if (name.empty()) return std::nullopt;
  char uri[HTTP_MAX_URI];
  // The name is percent-encoded in the URI: a space becomes %20.
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                       name.c_str()) != HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  return Destination{CUPS_HTTP_DEFAULT, uri, "/printers/" + name};
}

std::optional<Destination> PrinterAt(const std::string& address, std::unique_ptr<http_t, ConnectionCloser>& owner) {
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  // Values below OK are errors; those above it are mere warnings and pass.
  if (httpSeparateURI(HTTP_URI_CODING_ALL, address.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                      &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  const bool secure = std::strcmp(scheme, "ipps") == 0 || std::strcmp(scheme, "https") == 0;
  // The last numbers ask for a blocking connection and allow 30000 ms to establish it.
  owner.reset(httpConnect2(host, port, nullptr, AF_UNSPEC,
                           secure ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr));
  if (!owner) return std::nullopt;
  return Destination{owner.get(), address, resource};
}

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int SubmitJob(const PrintJob& job) {
  // Lives to the end of the function, since `destination` holds only a plain pointer to it; it
  // stays empty for a queue name.
  std::unique_ptr<http_t, ConnectionCloser> connection;
  const std::optional<Destination> destination =
      job.printer.find("://") != std::string::npos
          ? PrinterAt(job.printer, connection)
          : QueueOnServer(job.printer.empty() ? DefaultPrinter() : job.printer);
  if (!destination) return kNoPrinter;

  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, destination->uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, FileName(job.file).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", job.copies);
  // IPP counts pages from 1, and a range has an upper end: the largest one stands for the last page.
  if (job.firstPage > 0 || job.lastPage >= 0) {
    // Pages 2 to 4 are sent as 3-5, and 2 with a negative last page as 3-INT_MAX. The attribute is
    // left out when the whole document is wanted.
    ippAddRange(request, IPP_TAG_JOB, "page-ranges", job.firstPage + 1, job.lastPage < 0 ? INT_MAX : job.lastPage + 1);
  }
  if (job.fitToPage) ippAddBoolean(request, IPP_TAG_JOB, "fit-to-page", 1);

  // The request is consumed; the job is accepted when the status is one of success.
  ippDelete(cupsDoFileRequest(destination->connection, request, destination->resource.c_str(), job.file.c_str()));
  const ipp_status_t status = cupsLastError();
  // Success covers several codes, among them the one for attributes the server ignored or
  // substituted.
  return status <= IPP_STATUS_OK_CONFLICTING ? 0 : static_cast<int>(status);
}

}  // namespace zel::pivra::printer
