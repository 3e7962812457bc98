#pragma once

// Form posts to the game's web service (port 8004). The reply is its text, or none when no
// answer came whole. Start-up installs the HTTP one; tests install their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class WebService {
public:
    using Reply = std::function<void(std::optional<std::string> text)>;
    static constexpr int kPort = 8004;

    virtual ~WebService() = default;
    // `form` is sent as given (fields escaped by formEscape).
    virtual void post(const std::string& path, std::string form, Reply reply) = 0;
};

// Answers the service it replaces.
std::shared_ptr<WebService> setWebService(std::shared_ptr<WebService> service);
WebService* webService();

// Over libcurl, moved on by an entry of the director's scheduler while posts are open.
std::shared_ptr<WebService> makeHttpWebService(std::string host);

// A form field value: every byte but letters, digits and "-_.~" as %XX.
std::string formEscape(std::string_view text);
