// Converts an editable table source (UTF-8, LF line ends) into its shipped form (GBK, CR LF),
// the form the game and the server read. Used by the build: tableconv <source> <output>.

#include "platform/host/core/TextEncoding.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return std::nullopt;
    }
    return text;
}

// Each LF-ended line, converted; nothing (and a message naming the line) on the first line that
// cannot be carried.
std::optional<std::string> convert(std::string_view source, const std::string& name) {
    std::string out;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size();) {
        ++lineNumber;
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            std::cerr << name << ":" << lineNumber << ": the last line has no line end\n";
            return std::nullopt;
        }
        std::string_view line = source.substr(start, end - start);
        if (line.find('\r') != std::string_view::npos || line.find('^') != std::string_view::npos) {
            std::cerr << name << ":" << lineNumber
                      << ": a line holds CR or '^', which the table format cuts at\n";
            return std::nullopt;
        }
        std::optional<std::string> gbk = host::iconv(line, "UTF-8", "GBK");
        if (!gbk) {
            std::cerr << name << ":" << lineNumber << ": not UTF-8, or a character without a GBK form\n";
            return std::nullopt;
        }
        out += *gbk;
        out += "\r\n";
        start = end + 1;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tableconv <source.csv> <output.csv>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path output = argv[2];
    std::optional<std::string> text = readFile(source);
    if (!text) {
        std::cerr << source.string() << ": cannot be read\n";
        return 1;
    }
    std::optional<std::string> shipped = convert(*text, source.string());
    if (!shipped) {
        return 1;
    }
    // Written beside the output and renamed, so a failed run never leaves half a table.
    std::filesystem::path partial = output;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(shipped->data(), static_cast<std::streamsize>(shipped->size()));
        if (!out) {
            std::cerr << partial.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::cerr << output.string() << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
