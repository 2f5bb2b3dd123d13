/*
 * Runs HTTP requests side by side on one curl multi handle without blocking the caller. Send
 * checks the URL, configures a Transfer and attaches it; Poll lets curl make progress, turns
 * finished transfers into responses and runs their completions. Every outcome, whether refusal,
 * failure, abort or success, passes through MarkDone, which queues the id, and completions run
 * only from Poll. The transfer map, the done queue and the attached count are changed without a
 * lock, so all calls belong on one thread.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/HttpPump.h"
#include "engine/platform/HttpUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

namespace engine {
namespace {

// curl's message for an error it met, without the time it took: the same failure then reads
// the same every time, and the log counts it instead of writing it again.
std::string ErrorText(const char* buffer, CURLcode code) {
    // The buffer stays empty when curl had no details to add; the generic text for the code stands
    // in then.
    return HttpClient::WithoutTiming(buffer[0] ? buffer : curl_easy_strerror(code));
}

std::unique_ptr<HttpClient>& ClientSlot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

WeakRef<HttpPump>& PumpSlot() {
    static WeakRef<HttpPump> pump;
    return pump;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// The phrase of a status code, for servers (and HTTP/2) that send none.
const char* StandardReason(int code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

}  // namespace

// Everything one request owns, from Send until its completion has run. curl keeps raw pointers to
// this object, its body and its error buffer, so it lives on the heap at a fixed address and
// cannot be copied.
struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    CURLM* multi = nullptr;  // set while the handle is attached
    std::string body;
    HttpResponse response;
    Completion completion;
    std::size_t maxBytes = kDefaultMaxResponseBytes;
    bool connected = false;
    bool tooLarge = false;
    bool done = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

    // Can be called repeatedly: `multi` is null unless the handle is attached, so a second call
    // does nothing.
    void Detach() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        multi = nullptr;
    }
    // The order matters: the easy handle must leave the multi handle before it is cleaned up, and
    // the URL and header list it points to are freed only after it. Clearing the pointers lets the
    // destructor run this again harmlessly.
    void Release() {
        Detach();
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
        easy = nullptr;
        url = nullptr;
        headers = nullptr;
    }

    // curl calls this for each piece of the body as it arrives. With a limit of 100, a body of 90
    // bytes refuses a piece of 20 but accepts one of 10, since exactly the limit is allowed.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (self->response.body.size() + bytes > self->maxBytes) {
            // Finish needs this flag, because curl itself reports only a write error.
            self->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        self->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.substr(0, 5) == "HTTP/") {
            // "HTTP/1.1 500 Internal Server Error\r\n": the phrase follows the second space. A new
            // status line (after 100 Continue) replaces the previous one.
            self->response.statusMessage.clear();
            const auto first = line.find(' ');
            const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
            if (second != std::string_view::npos) {
                std::string_view phrase = line.substr(second + 1);
                while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n')) phrase.remove_suffix(1);
                self->response.statusMessage.assign(phrase);
            }
        }
        // Any other count would make curl abort the transfer, so lines that are not status lines
        // are reported as consumed too.
        return bytes;
    }

    // curl calls this once a connection is ready and before the request goes out. Finish uses the
    // flag to tell a slow answer from a connection that never came up.
    static int OnConnected(void* user, char*, char*, int, int) {
        static_cast<Transfer*>(user)->connected = true;
        return CURL_PREREQFUNC_OK;
    }
};

HttpClient& HttpClient::Instance() {
    auto& slot = ClientSlot();
    if (!slot) {
        static std::once_flag curlInit;
        // curl's global setup runs once per process, even if the client is dropped and created
        // again.
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        slot.reset(new HttpClient());
        // Registered with each new client; running it destroys the client and drops its pending
        // requests, and the next Instance call builds a fresh one.
        ResetRegistry::Add([] { ClientSlot().reset(); });
    }
    return *slot;
}

bool HttpClient::HasInstance() { return ClientSlot() != nullptr; }

// Unlike Instance, this does not create a client when there is none.
void HttpClient::PollInstance() {
    if (auto& slot = ClientSlot()) slot->Poll();
}

HttpClient::HttpClient() : multi_(curl_multi_init()) {}

HttpClient::~HttpClient() {
    // This must come before the multi handle is cleaned up, because each transfer removes itself
    // from it.
    transfers_.clear();  // detaches and frees every handle, completions are dropped
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void HttpClient::SetMaxConnectionsPerHost(int count) {
    // curl reads 0 as no limit, so negative counts mean the same.
    curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(std::max(count, 0)));
}

void HttpClient::SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
void HttpClient::SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }

// Makes sure a pump component exists in the scene. Its object is marked to survive scene loads,
// and the weak reference lets a later Send create a new pump once the old one is gone.
void HttpClient::EnsurePump() {
    auto& pump = PumpSlot();
    if (pump.get()) return;
    GameObject& object = GameObject::Create(HttpPump::kObjectName);
    GameObject::DontDestroyOnLoad(object);
    pump = WeakRef<HttpPump>(&object.AddComponent<HttpPump>());
}

// Returns an id in every case, even for a request that is refused at once. The refusal reaches the
// completion through a later Poll, so a completion never runs inside Send.
HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    EnsurePump();
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = ++lastId_;
    t.completion = std::move(completion);
    // Copied per request, so changing the limit later does not affect transfers already sent.
    t.maxBytes = maxResponseBytes_;
    t.body = std::move(request.body);
    // The map takes the pointer, not the object, so `t` stays valid after the move.
    transfers_.emplace(t.id, std::move(transfer));

    // Nothing is attached yet when this is used, so MarkDone only queues the id and leaves the
    // attached count alone.
    auto refuse = [&](std::string why) {
        t.response.state = HttpState::Error;
        t.response.errorMessage = std::move(why);
        MarkDone(t);
        return t.id;
    };

    // The URL is parsed once, here, and the same parsed handle goes to the transfer, so the host
    // that was checked is the host that is contacted.
    t.url = curl_url();
    if (!t.url || curl_url_set(t.url, CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
        return refuse("Malformed URL");
    }
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(t.url, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(t.url, CURLUPART_HOST, &host, 0);
    // curl allocated both strings, so they are copied here and handed back to curl_free before any
    // early return.
    const std::string schemeText = scheme ? scheme : "";
    const std::string hostText = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    const bool https = schemeText == "https";
    if (!https && schemeText != "http") return refuse("Only http and https URLs are supported");
    if (!https && !HttpUrl::IsLoopbackHost(hostText)) {
        return refuse("Plain http is allowed only to a loopback address; use https for " + hostText);
    }

    t.easy = curl_easy_init();
    if (!t.easy) return refuse("Could not create a transfer");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_CURLU, t.url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 3xx answer goes to the completion as it is, and no host is
    // contacted that skipped the checks above.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Loopback traffic never goes through a proxy: it must stay on this machine.
    if (!https) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    // Poll gets the Transfer back from the curl handle through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::OnConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
    // Stops a transfer early when the server announces a body that is too long; OnBody catches
    // those whose length was not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    // A timeout of zero or less is not passed on, which leaves curl's own default in force.
    if (requestTimeout_.count() > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout_.count()));
    if (connectTimeout_.count() > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    }

    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // No "Expect: 100-continue" pause before larger bodies, and no default Accept header: only the
    // caller's headers go out.
    t.headers = curl_slist_append(t.headers, "Expect:");
    t.headers = curl_slist_append(t.headers, "Accept:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    // Any method other than Post goes out as a GET, without the body.
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl does not copy these bytes, which is why the body was moved into the Transfer. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    Start(t);
    return t.id;
}

void HttpClient::Start(Transfer& t) {
    if (curl_multi_add_handle(Multi(multi_), t.easy) != CURLM_OK) {
        t.response.state = HttpState::Error;
        t.response.errorMessage = "Could not start the transfer";
        MarkDone(t);
        return;
    }
    // Set only after the add succeeded, so Detach never removes a handle that was not attached.
    // The count goes up here and comes down in MarkDone.
    t.multi = Multi(multi_);
    ++attached_;
}

// The single way to end a transfer. The `done` flag makes later calls do nothing, so an id is
// queued once and its completion cannot run twice. The Transfer stays in the map until Poll
// delivers it.
void HttpClient::MarkDone(Transfer& t) {
    if (t.done) return;
    if (t.multi) {
        t.Detach();
        --attached_;
    }
    t.done = true;
    done_.push_back(t.id);
}

// Removes each " after <number> ms" or " after <number> milliseconds". "Connection timed out after
// 10001 milliseconds with 0 bytes" becomes "Connection timed out with 0 bytes".
std::string HttpClient::WithoutTiming(std::string message) {
    // " after 16 ms", " after 10001 milliseconds"
    std::size_t at = 0;
    while ((at = message.find(" after ", at)) != std::string::npos) {
        std::size_t end = at + 7;
        while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
        std::size_t unitLength = 0;
        if (end > at + 7) {
            for (const std::string unit : {" milliseconds", " ms"}) {
                const std::size_t next = end + unit.size();
                // The unit must not run on into another letter, so " after 5 msgs" is left alone.
                if (message.compare(end, unit.size(), unit) == 0 &&
                    (next == message.size() || !std::isalpha(static_cast<unsigned char>(message[next])))) {
                    unitLength = unit.size();
                    break;
                }
            }
        }
        // After an erase the search resumes at the same position, where the following text has
        // moved up; otherwise it steps one character on so it cannot find the same match again.
        if (unitLength > 0) message.erase(at, end + unitLength - at);
        else ++at;
    }
    return message;
}

// Turns curl's result into the response. A status such as 404 still counts as Finished, because
// curl reports success whenever an answer arrived in full; the caller has to look at the status
// code.
void HttpClient::Finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    // Stays 0 when no answer arrived, and the reason phrase is then left empty.
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& r = t.response;
    r.statusCode = static_cast<int>(status);
    if (r.statusCode != 0 && r.statusMessage.empty()) r.statusMessage = StandardReason(r.statusCode);
    if (code == CURLE_OK) {
        r.state = HttpState::Finished;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.state = t.connected ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
        r.errorMessage = ErrorText(t.errorBuffer, code);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.state = HttpState::Error;
        r.errorMessage = "The response is larger than " + std::to_string(t.maxBytes) + " bytes";
    } else {
        r.state = HttpState::Error;
        r.errorMessage = ErrorText(t.errorBuffer, code);
    }
    // A partial body is never handed out, but a status code that did arrive is kept.
    if (r.state != HttpState::Finished) r.body.clear();
    MarkDone(t);
}

// Ends a request early; its completion still runs from Poll, with the state Aborted. An unknown id
// is ignored, and so is a transfer that is done but not yet delivered, which keeps its real
// result.
void HttpClient::Abort(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end() || it->second->done) return;
    Transfer& t = *it->second;
    t.response = HttpResponse{};
    t.response.state = HttpState::Aborted;
    t.response.errorMessage = "Aborted";
    MarkDone(t);
}

void HttpClient::AbortAll() {
    std::vector<RequestId> ids;
    ids.reserve(transfers_.size());
    for (const auto& [id, transfer] : transfers_) ids.push_back(id);
    // Ids grow with each Send, so sorting makes the aborted completions run in the order the
    // requests were sent.
    std::sort(ids.begin(), ids.end());
    for (RequestId id : ids) Abort(id);
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    if (attached_ > 0) {
        int running = 0;
        // Does whatever work is ready and returns without waiting for the network.
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is read before Finish runs, because detaching the handle there
            // invalidates `message`.
            if (t) Finish(*t, static_cast<int>(message->data.result));
        }
    }
    if (done_.empty()) return;
    // Completions may send or abort requests; those land in the next batch.
    std::vector<RequestId> batch;
    // Taking the queue first leaves done_ empty for ids that completions add, so this loop never
    // grows while it runs.
    batch.swap(done_);
    for (RequestId id : batch) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // The transfer leaves the map before its completion runs, so a completion that sends or
        // aborts can change the map freely, and aborting its own id does nothing.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        // Frees the curl handles before the callback; the response is held separately and remains
        // intact.
        t->Release();
        if (!t->completion) continue;
        // A standard exception from one completion is stopped here, so the rest of the batch is
        // still delivered.
        try {
            t->completion(t->response);
        } catch (const std::exception&) {
            // The message may quote the answer; only the fact is logged.
            Log::Error("an HTTP completion raised an error");
        }
    }
}

}  // namespace engine
