// HTTP requests on libcurl. Transfers run on one worker thread of their own
// (several at once); every answer, failures included, is handed to its
// callback on the main thread through the director's queue, so a request
// never blocks a frame. Only http and https addresses are fetched; redirects
// are not followed. A body is kept up to a cap (a longer one fails the
// request), and only the content encodings the client asks for are taken.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::network {

struct HttpResponse {
  // True when an answer came back (of any status); false when the connection
  // failed or timed out.
  bool succeed = false;
  long responseCode = 0;  // HTTP status; 0 when no answer came
  std::string data;       // the body
  std::map<std::string, std::string> headers;  // names in lower case
  std::string errorBuffer;                      // why it failed
  std::string tag;
};

class HttpRequest {
 public:
  enum class Type { GET, POST, PUT, DELETE };
  using Callback = std::function<void(const HttpResponse&)>;

  Type type = Type::GET;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // POST/PUT body
  // Seconds for the whole transfer; 0 takes the client's default.
  double timeoutSeconds = 0;
  // Bytes of body kept at most, after decoding; 0 takes kMaxBodyBytes.
  std::size_t maxBodyBytes = 0;
  std::string tag;
  Callback callback;

  // A multipart form: the text fields plus one file field.
  struct FormPart {
    std::string name;
    std::string value;     // text value (when filePath is empty)
    std::string filePath;  // file to send under `name`
  };
  std::vector<FormPart> form;
  void addFormField(const std::string& name, const std::string& value) { form.push_back({name, value, ""}); }
  void addFormFile(const std::string& name, const std::string& path) { form.push_back({name, "", path}); }
};

// The schemes a transfer from `url` may be redirected to: an https address
// never leads on to plain http.
const char* redirectProtocols(const std::string& url);

class HttpClient {
 public:
  // The body kept at most: the largest file an update carries (a data table
  // of a few megabytes) with ample room. A longer body fails the request.
  static constexpr std::size_t kMaxBodyBytes = std::size_t(32) << 20;
  // The content encodings asked for (and the only ones taken besides none).
  static constexpr const char* kAcceptEncoding = "gzip, deflate";

  static HttpClient* getInstance();
  ~HttpClient();

  // Starts the request; its callback runs later on the main thread.
  void send(HttpRequest request);
  // Seconds allowed to connect, and for the whole transfer by default.
  void setTimeoutForConnect(double seconds) { connectTimeout_ = seconds; }
  double getTimeoutForConnect() const { return connectTimeout_; }
  void setTimeoutForRead(double seconds) { readTimeout_ = seconds; }
  double getTimeoutForRead() const { return readTimeout_; }
  // Requests queued or in transfer.
  std::size_t pendingRequests() const { return pending_.load(); }
  // Abandons every request: none of their callbacks will run.
  void cancelAll();

 private:
  HttpClient();
  void run();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::atomic<double> connectTimeout_{30};
  std::atomic<double> readTimeout_{60};
  std::atomic<std::size_t> pending_{0};
  std::thread worker_;
};

}  // namespace engine::network
