#include "CH/ch_banText/WordMatcher.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

// A missing trie edge while the automaton is built; none is left afterwards.
constexpr std::uint32_t kNoEdge = UINT32_MAX - 1;

// The trie's state count, the number of distinct prefixes (the empty one included), so that
// the table is allocated once.
std::size_t trieStateCount(std::span<const std::string> words) {
    std::vector<std::string_view> sorted(words.begin(), words.end());
    std::sort(sorted.begin(), sorted.end());
    std::size_t states = 1;
    std::string_view previous;
    for (const std::string_view word : sorted) {
        const auto common = std::mismatch(word.begin(), word.end(), previous.begin(), previous.end());
        states += static_cast<std::size_t>(word.end() - common.first);
        previous = word;
    }
    return states;
}

} // namespace

WordMatcher::WordMatcher(std::span<const std::string> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty()) {
            throw std::invalid_argument("forbidden-word list: word " + std::to_string(i + 1) + " is empty");
        }
        for (const char c : words[i]) {
            std::uint16_t& cls = byteClass_[static_cast<unsigned char>(c)];
            if (cls == 0) {
                cls = static_cast<std::uint16_t>(classCount_++);
            }
        }
    }
    const std::size_t classes = classCount_;
    const std::size_t stateCount = trieStateCount(words);
    if (stateCount * classes >= kNoEdge) {
        throw std::length_error("forbidden-word list: too large for one automaton");
    }

    // The trie, in place in the final table: entries hold state numbers until the last pass.
    // Its edges are also listed, so that the breadth-first pass finds a state's children
    // without scanning its row.
    struct Edge {
        std::uint32_t parent;
        std::uint32_t child;
        std::uint32_t cls;
    };
    std::vector<Edge> edges;
    edges.reserve(stateCount - 1);
    next_.assign(stateCount * classes, kNoEdge);
    std::vector<std::uint8_t> ends(stateCount, 0);
    for (const std::string& word : words) {
        std::uint32_t state = 0;
        for (const char c : word) {
            const std::uint32_t cls = byteClass_[static_cast<unsigned char>(c)];
            std::uint32_t& edge = next_[state * classes + cls];
            if (edge == kNoEdge) {
                edge = static_cast<std::uint32_t>(edges.size() + 1);
                edges.push_back({state, edge, cls});
            }
            state = edge;
        }
        ends[state] = 1;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.parent < b.parent; });
    std::vector<std::uint32_t> firstEdge(stateCount + 1, 0);
    for (const Edge& edge : edges) {
        ++firstEdge[edge.parent + 1];
    }
    for (std::size_t state = 0; state < stateCount; ++state) {
        firstEdge[state + 1] += firstEdge[state];
    }

    // Breadth first: a state's missing transitions are those of its failure state, which is
    // shallower and so already complete; a state ends a word when its failure state does. The
    // root's children fail to the root, and the root's missing transitions stay at the root.
    std::vector<std::uint32_t> failure(stateCount, 0);
    std::vector<std::uint32_t> order;
    order.reserve(stateCount);
    std::replace(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(classes), kNoEdge, 0u);
    for (std::uint32_t e = firstEdge[0]; e < firstEdge[1]; ++e) {
        order.push_back(edges[e].child);
    }
    for (std::size_t head = 0; head < order.size(); ++head) {
        const std::uint32_t state = order[head];
        ends[state] |= ends[failure[state]];
        const std::uint32_t* viaFailure = next_.data() + failure[state] * classes;
        for (std::uint32_t e = firstEdge[state]; e < firstEdge[state + 1]; ++e) {
            failure[edges[e].child] = viaFailure[edges[e].cls];
            order.push_back(edges[e].child);
        }
        std::uint32_t* row = next_.data() + state * classes;
        std::transform(row, row + classes, viaFailure, row, [](std::uint32_t own, std::uint32_t inherited) {
            return own != kNoEdge ? own : inherited;
        });
    }

    const std::uint8_t* endsWord = ends.data();
    const auto width = static_cast<std::uint32_t>(classes);
    std::transform(next_.begin(), next_.end(), next_.begin(), [endsWord, width](std::uint32_t state) {
        return endsWord[state] ? kMatch : state * width;
    });
}

bool WordMatcher::containsAny(std::string_view text) const {
    std::uint32_t row = 0;
    for (const char c : text) {
        row = next_[row + byteClass_[static_cast<unsigned char>(c)]];
        if (row == kMatch) {
            return true;
        }
    }
    return false;
}
