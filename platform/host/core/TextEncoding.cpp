#include "platform/host/core/TextEncoding.h"

#include "platform/host/core/Utf8Check.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace host {
namespace {

bool isKnownEncoding(std::string_view name) {
    return name == "GBK" || name == "UTF-8";
}

// glibc's GBK differs from the GBK we speak in exactly these code points: it reads the byte
// 0x80 as the euro sign, writes U+20AC as 0x80, and drops the tag characters U+E0000 to
// U+E007F without a word. They are refused before glibc sees them.

// A byte 0x80 standing as a character, not as the trail byte of a pair.
bool holdsByte0x80(std::string_view gbk) {
    for (std::size_t i = 0; i < gbk.size();) {
        const auto byte = static_cast<unsigned char>(gbk[i]);
        if (byte == 0x80) {
            return true;
        }
        i += byte < 0x80 ? 1 : 2;
    }
    return false;
}

// In UTF-8 a lead byte never stands inside another character, so a match is the character.
bool holdsEuroOrTagCharacter(std::string_view utf8) {
    constexpr std::string_view kEuro = "\xE2\x82\xAC";
    constexpr std::string_view kTagsLow = "\xF3\xA0\x80";  // U+E0000..U+E003F
    constexpr std::string_view kTagsHigh = "\xF3\xA0\x81"; // U+E0040..U+E007F
    return utf8.find(kEuro) != std::string_view::npos || utf8.find(kTagsLow) != std::string_view::npos ||
           utf8.find(kTagsHigh) != std::string_view::npos;
}

// Owns one conversion descriptor.
class Converter {
public:
    Converter(const std::string& from, const std::string& to) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (valid()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> convert(std::string_view text) {
        std::string out;
        std::array<char, 4096> chunk{};
        // iconv does not write through its input pointer; the C interface is just not const.
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        bool flushing = false;
        while (true) {
            char* next = chunk.data();
            std::size_t outLeft = chunk.size();
            // A last call without input flushes any shift state.
            const std::size_t r = flushing ? ::iconv(cd_, nullptr, nullptr, &next, &outLeft)
                                           : ::iconv(cd_, &in, &inLeft, &next, &outLeft);
            out.append(chunk.data(), next);
            if (r != static_cast<std::size_t>(-1)) {
                if (flushing) {
                    return out;
                }
                flushing = true;
            } else if (errno != E2BIG) {
                return std::nullopt; // EILSEQ: invalid sequence; EINVAL: cut off at the end
            }
        }
    }

private:
    iconv_t cd_;
};

} // namespace

std::optional<std::string> iconv(std::string_view text, std::string_view from, std::string_view to) {
    if (!isKnownEncoding(from) || !isKnownEncoding(to)) {
        return std::nullopt;
    }
    // glibc reads the old five- and six-byte forms and code points past U+10FFFF as UTF-8.
    if ((from == "UTF-8" && !isValidUtf8(text)) || (from == "GBK" && holdsByte0x80(text)) ||
        (from == "UTF-8" && to == "GBK" && holdsEuroOrTagCharacter(text))) {
        return std::nullopt;
    }
    Converter converter{std::string(from), std::string(to)};
    if (!converter.valid()) {
        return std::nullopt;
    }
    return converter.convert(text);
}

} // namespace host
