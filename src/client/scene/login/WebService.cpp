/*
 * Sends form posts without blocking and hands each answer to its callback. post() starts a
 * transfer and, if none was being polled, schedules poll(), which then checks all open transfers
 * on each scheduler step. When the last one ends, poll() removes its own schedule entry and the
 * next post() makes a new one. Replies therefore run inside the scheduler's step, not inside
 * post().
 */
#include "client/scene/login/WebService.h"

#include "platform/engine/Director.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/core/Log.h"
#include "platform/host/update/HttpTransfer.h"

#include <list>

namespace {

// Replies are texts like "ok" or a small JSON record.
constexpr std::uint64_t kReplyCap = 64 * 1024;

// Has to be owned by a shared_ptr, as makeHttpWebService() does: otherwise weak_from_this() is
// empty and the scheduled step would never reach poll().
class HttpWebService : public WebService, public std::enable_shared_from_this<HttpWebService> {
public:
    explicit HttpWebService(std::string host) : host_(std::move(host)) {}
    ~HttpWebService() override {
        if (entry_ != 0) {
            engine::director().scheduler().unschedule(entry_);
        }
    }

    void post(const std::string& path, std::string form, Reply reply) override {
        Open& open = open_.emplace_back();
        open.reply = std::move(reply);
        open.transfer.startPost("http://" + host_ + ":" + std::to_string(kPort) + path, form, kReplyCap);
        if (entry_ == 0) {
            std::weak_ptr<HttpWebService> self = weak_from_this();
            entry_ = engine::director().scheduler().schedule(
                [self](double) {
                    // The lock keeps the service alive through poll(), even if a reply installs
                    // another service and drops the last outside reference.
                    if (std::shared_ptr<HttpWebService> service = self.lock()) {
                        service->poll();
                    }
                },
                0);
        }
    }

private:
    struct Open {
        host::HttpTransfer transfer;
        Reply reply;
    };

    void poll() {
        for (auto it = open_.begin(); it != open_.end();) {
            const host::HttpTransfer::State state = it->transfer.poll();
            if (state == host::HttpTransfer::State::Running) {
                ++it;
                continue;
            }
            std::optional<std::string> text;
            // Only a finished transfer with status 200 has a text; a complete answer with status
            // 404 is reported as none too.
            if (state == host::HttpTransfer::State::Done && it->transfer.status() == 200) {
                text = it->transfer.body();
            } else {
                host::logLine("web service: no answer: " + it->transfer.error());
            }
            // The reply is moved out and the entry erased before the call, because the reply may
            // post again and so change open_. A list keeps the iterator valid when that post
            // appends.
            Reply reply = std::move(it->reply);
            it = open_.erase(it);
            reply(std::move(text));
        }
        // Checked after the replies have run, so a post made by one of them keeps the schedule
        // going.
        if (open_.empty() && entry_ != 0) {
            engine::director().scheduler().unschedule(entry_);
            entry_ = 0;
        }
    }

    std::string host_;
    std::list<Open> open_;
    engine::EntryHandle entry_ = 0;
};

} // namespace

std::shared_ptr<WebService> setWebService(std::shared_ptr<WebService> service) {
    return host::installService(std::move(service));
}

WebService* webService() {
    return host::installedService<WebService>().get();
}

std::shared_ptr<WebService> makeHttpWebService(std::string host) {
    return std::make_shared<HttpWebService>(std::move(host));
}

std::string formEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // As a signed char a byte above 127 would be negative and give a wrong index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            // High half first: a space is 0x20 and becomes "%20". Characters of several UTF-8
            // bytes give one group per byte, so "é" becomes "%C3%A9".
            escaped.push_back(kHex[byte >> 4]);
            escaped.push_back(kHex[byte & 0xF]);
        }
    }
    return escaped;
}
