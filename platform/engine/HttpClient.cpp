/*
 * Queues requests under a mutex and runs their transfers on a worker thread that drives libcurl's
 * multi interface. A Transfer carries each request from send() through the loop in run(), where
 * onHeader() and onBody() fill its response, to finish(), which frees its curl objects and queues
 * the callback for the main thread. A generation number, stamped in send() and raised by
 * cancelAll(), silences callbacks of requests the worker has already taken. The multi handle must
 * exist before the worker starts and outlive it.
 */
#include "platform/engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"

namespace engine::network {

namespace {

// libcurl keeps pointers into this object (the error buffer and the callbacks' user pointer), so
// it must stay at one address until its easy handle is cleaned up. Held by unique_ptr, it can pass
// between containers without moving.
struct Transfer {
  HttpRequest request;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  char error[CURL_ERROR_SIZE] = {0};
  std::string refused;  // why a callback ended the transfer
  std::uint64_t generation = 0;
};

std::size_t bodyCap(const Transfer& t) {
  return t.request.maxBodyBytes > 0 ? t.request.maxBodyBytes : HttpClient::kMaxBodyBytes;
}

// Ends the transfer from one of its callbacks with `why` as its failure.
std::size_t refuse(Transfer& t, const std::string& why) {
  // libcurl takes a returned count other than the one it passed as a failure, so 0 ends the
  // transfer; its own error would not tell the reason, which is kept here.
  t.refused = why;
  return 0;
}

std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * n;
  // The stored size never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and
  // 90 bytes held, 10 more are taken and 11 end the transfer.
  if (bytes > bodyCap(t) - t.response.data.size())
    return refuse(t, "response body beyond " + std::to_string(bodyCap(t)) + " bytes");
  t.response.data.append(data, bytes);
  return bytes;
}

std::string lowerTrimmed(std::string_view text) {
  const auto b = text.find_first_not_of(" \t");
  const auto e = text.find_last_not_of(" \t\r\n");
  std::string out(b == std::string_view::npos ? std::string_view() : text.substr(b, e - b + 1));
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Whether every coding of a Content-Encoding value is one the client asks for.
bool encodingAsked(std::string_view value) {
  size_t from = 0;
  // "gzip, br" passes gzip and then fails on br; an empty item, as after a last comma, is let
  // through.
  for (;;) {
    const size_t comma = value.find(',', from);
    const std::string coding = lowerTrimmed(value.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (!coding.empty() && coding != "identity" && coding != "gzip" && coding != "x-gzip" && coding != "deflate")
      return false;
    if (comma == std::string_view::npos) return true;
    from = comma + 1;
  }
}

std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user) {
  std::string line(data, size * n);
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    auto b = value.find_first_not_of(" \t");
    auto e = value.find_last_not_of(" \t\r\n");
    value = b == std::string::npos ? "" : value.substr(b, e - b + 1);
    auto& t = *static_cast<Transfer*>(user);
    if (name == "content-encoding" && !encodingAsked(value))
      return refuse(t, "content encoding \"" + value + "\" was not asked for");
    // Refuses an oversized body before it is downloaded. Nineteen digits always fit in 64 bits, so
    // stoull cannot throw; a longer or odd value is left to onBody(), which counts the bytes as
    // they come.
    if (name == "content-length") {
      const std::string digits = lowerTrimmed(value);
      if (!digits.empty() && digits.size() <= 19 && digits.find_first_not_of("0123456789") == std::string::npos &&
          std::stoull(digits) > bodyCap(t))
        return refuse(t, "response body of " + digits + " bytes beyond " + std::to_string(bodyCap(t)));
    }
    t.response.headers[name] = value;
  }
  return size * n;
}

}  // namespace

const char* redirectProtocols(const std::string& url) {
  const bool secure = url.size() >= 8 && lowerTrimmed(std::string_view(url).substr(0, 8)) == "https://";
  return secure ? "https" : "http,https";
}

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

struct HttpClient::Impl {
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;
  bool stop = false;
  std::atomic<std::uint64_t> generation{0};
  CURLM* multi = nullptr;
};

HttpClient* HttpClient::getInstance() {
  static HttpClient* instance = new HttpClient();
  return instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static CurlGlobal global;
  impl_->multi = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stop = true;
  }
  // The wakeup ends the worker's poll at once. The join must come before the cleanup, since run()
  // uses the multi handle until it returns.
  curl_multi_wakeup(impl_->multi);
  if (worker_.joinable()) worker_.join();
  curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest request) {
  auto t = std::make_unique<Transfer>();
  t->response.tag = request.tag;
  t->request = std::move(request);
  t->generation = impl_->generation.load();
  // Counted before it is queued, so the worker cannot finish the request and lower the count
  // first.
  ++pending_;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->incoming.push_back(std::move(t));
  }
  curl_multi_wakeup(impl_->multi);
}

// Queued requests are dropped and uncounted here. Those the worker has taken run on in libcurl
// until finish() finds their generation out of date, so pendingRequests() may stay above zero for
// a while.
void HttpClient::cancelAll() {
  ++impl_->generation;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  pending_ -= impl_->incoming.size();
  impl_->incoming.clear();
}

void HttpClient::run() {
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  auto finish = [&](std::unique_ptr<Transfer> t, CURLcode code) {
    if (t->easy) {
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      t->response.responseCode = status;
      curl_multi_remove_handle(impl_->multi, t->easy);
      curl_easy_cleanup(t->easy);
      t->easy = nullptr;
    }
    if (t->headerList) curl_slist_free_all(t->headerList);
    if (t->mime) curl_mime_free(t->mime);
    t->response.succeed = code == CURLE_OK;
    if (code != CURLE_OK) {
      // The reason from refuse() comes first, then libcurl's detailed text, then its general text
      // for the code.
      t->response.errorBuffer = !t->refused.empty() ? t->refused : t->error[0] ? t->error : curl_easy_strerror(code);
      t->response.data.clear();  // a failed answer's part is nobody's body
    }
    // The request stops counting as pending once its answer is queued for
    // the main thread, so a test that waits for no request pending finds the
    // answer there.
    if (t->generation != impl_->generation.load() || !t->request.callback) {  // cancelled, or nobody to tell
      --pending_;
      return;
    }
    auto callback = std::move(t->request.callback);
    // A cancel between here and the main thread's turn still holds.
    Director::getInstance()->runOnMainThread(
        [impl = impl_.get(), gen = t->generation, callback = std::move(callback), response = std::move(t->response)] {
          if (gen == impl->generation.load()) callback(response);
        });
    --pending_;
  };

  for (;;) {
    std::deque<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard<std::mutex> lock(impl_->mutex);
      if (impl_->stop) break;
      // Taking the whole queue in one swap keeps the lock short, so send() never waits for curl
      // work.
      fresh.swap(impl_->incoming);
    }
    for (auto& t : fresh) {
      CURL* e = curl_easy_init();
      t->easy = e;
      const HttpRequest& r = t->request;
      curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
      curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
      // Besides sending the header, this makes libcurl decode the body, so onBody() sees and
      // counts decoded bytes.
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, kAcceptEncoding);
      // Redirects are answers of their own here; should following ever be
      // turned on, an https request still never leads on to http.
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(r.url));
      double total = r.timeoutSeconds > 0 ? r.timeoutSeconds : readTimeout_.load();
      // The defaults give 30 seconds to connect and 60 in all; a request with timeoutSeconds 10
      // gets 10 for both.
      double connect = std::min(connectTimeout_.load(), total);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect * 1000));
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(total * 1000));
      for (const auto& h : r.headers) t->headerList = curl_slist_append(t->headerList, h.c_str());
      if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
      // A form takes precedence: type and body are then ignored and a multipart POST is sent.
      if (!r.form.empty()) {
        t->mime = curl_mime_init(e);
        for (const auto& part : r.form) {
          curl_mimepart* p = curl_mime_addpart(t->mime);
          curl_mime_name(p, part.name.c_str());
          if (!part.filePath.empty())
            curl_mime_filedata(p, part.filePath.c_str());
          else
            curl_mime_data(p, part.value.data(), part.value.size());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
      } else {
        switch (r.type) {
          case HttpRequest::Type::GET: break;
          case HttpRequest::Type::POST:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size is set before the body is copied; without it libcurl would measure the body
            // only up to its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            break;
          case HttpRequest::Type::PUT:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            break;
          case HttpRequest::Type::DELETE:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        }
      }
      curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
      curl_multi_add_handle(impl_->multi, e);
      active[e] = std::move(t);
    }

    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      active.erase(it);
      // The result is read from msg before finish() runs, because removing the easy handle there
      // ends the message's life.
      finish(std::move(t), msg->data.result);
    }
    // The timeout is only an upper bound: send() and the destructor end the wait through
    // curl_multi_wakeup, and a wakeup that comes just before the poll is not lost.
    curl_multi_poll(impl_->multi, nullptr, 0, active.empty() ? 1000 : 50, nullptr);
  }
  for (auto& [easy, t] : active) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    if (t->headerList) curl_slist_free_all(t->headerList);
    if (t->mime) curl_mime_free(t->mime);
  }
}

}  // namespace engine::network
