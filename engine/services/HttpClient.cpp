#include "engine/services/HttpClient.h"

#include <cctype>
#include <map>
#include <string>

#include "engine/services/CurlLibrary.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// The one thread that runs every transfer, through one multi handle.
class HttpClient::Worker {
  public:
    Worker(HttpClient& client, HttpOptions options, const CurlLibrary& curl)
        : client_(client), options_(options), curl_(curl) {
        multi_ = curl_.multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        stop_ = true;
        curl_.multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : transfers_) {
            curl_.multi_remove_handle(multi_, easy);
            curl_.easy_cleanup(easy);
        }
        curl_.multi_cleanup(multi_);
    }

    void wake() { curl_.multi_wakeup(multi_); }

  private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        std::string body;
        bool tooLarge = false;
        std::size_t limit = 0;
        char error[CURL_ERROR_SIZE] = {};
    };

    // Returning fewer bytes than curl offered makes it abort the transfer. With a limit of
    // 4194304, 4194000 bytes held and 1000 arriving give 4195000, so the chunk is refused; a body
    // of exactly the limit passes.
    static size_t collect(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->limit) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void run() {
        while (!stop_) {
            startQueued();
            int running = 0;
            curl_.multi_perform(multi_, &running);
            collectFinished();
            curl_.multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void startQueued() {
        std::deque<std::shared_ptr<HttpRequest>> queued;
        {
            std::lock_guard lock(client_.mutex_);
            // The swap keeps the lock short: curl handles are set up after it is released, so
            // send() is not held up.
            queued.swap(client_.inbox_);
        }
        for (auto& request : queued) start(std::move(request));
    }

    void start(std::shared_ptr<HttpRequest> request) {
        CURL* easy = curl_.easy_init();
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->limit = options_.maxBodyBytes;
        curl_.easy_setopt(easy, CURLOPT_URL, transfer->request->url().c_str());
        curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_.easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
        curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
        curl_.easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
        curl_.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
        curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_.easy_setopt(easy, CURLOPT_USERAGENT, "Pawnloom");
        curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::collect);
        curl_.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_.multi_add_handle(multi_, easy);
        transfers_.emplace(easy, std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_.multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = transfers_.find(easy);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            transfers_.erase(found);
            HttpResponse response = responseFor(easy, result, *transfer);
            curl_.multi_remove_handle(multi_, easy);
            curl_.easy_cleanup(easy);
            client_.finish(std::move(transfer->request), std::move(response));
        }
    }

    HttpResponse responseFor(CURL* easy, CURLcode result, Transfer& transfer) const {
        HttpResponse response;
        response.url = transfer.request->url();
        response.tag = transfer.request->tag();
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the body is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
            return response;
        }
        if (result != CURLE_OK) {
            response.error = transfer.error[0] ? transfer.error : curl_.easy_strerror(result);
            return response;
        }
        curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
        response.succeeded = response.status >= 200 && response.status < 300;
        if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }

    HttpClient& client_;
    const HttpOptions options_;
    const CurlLibrary& curl_;
    CURLM* multi_ = nullptr;
    std::atomic<bool> stop_{false};
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::thread thread_;
};

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

HttpClient::~HttpClient() {
    // Stops the worker while the mutex and queues it uses still exist.
    worker_.reset();
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

bool HttpClient::isFetchable(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    ++pending_;
    if (!isFetchable(request->url())) {
        log("http: refused %s: only http and https are fetched", request->url().c_str());
        HttpResponse refused{
            request->url(), request->tag(), 0, false, {}, "only http and https URLs are fetched"};
        finish(std::move(request), std::move(refused));
        return;
    }
    if (!worker_) {
        const CurlLibrary* curl = CurlLibrary::instance();
        if (!curl) {
            HttpResponse failed{request->url(), request->tag(), 0, false, {}, CurlLibrary::loadError()};
            finish(std::move(request), std::move(failed));
            return;
        }
        worker_ = std::make_unique<Worker>(*this, options_, *curl);
    }
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(request));
    }
    worker_->wake();
}

// Called on the worker thread for transfers and on the sender's thread for refusals, hence the
// lock.
void HttpClient::finish(std::shared_ptr<HttpRequest> request, HttpResponse response) {
    std::lock_guard lock(mutex_);
    outbox_.push_back(Finished{std::move(request), std::move(response)});
}

std::size_t HttpClient::poll() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Handlers run after the lock is released, so one of them may call send() without
        // deadlock. A refusal it causes lands in the emptied outbox_ and waits for the next
        // poll().
        finished.swap(outbox_);
    }
    for (Finished& done : finished) {
        --pending_;
        done.request->deliver(done.response);
    }
    return finished.size();
}

}  // namespace engine
