/*
 * Keeps the record list sorted and short, and turns a record's content into ticker text. The list
 * holds the raw content, which is parsed each time it is shown.
 */
#include "client/pages/clan/contribute/ContributionRecords.h"

#include "client/utils/Console.h"
#include "client/utils/richtext/clsRichText.h"

#include <algorithm>

namespace {

constexpr double kPlainTextSize = 20;

} // namespace

void keepContributionRecord(std::vector<ContributionRecord>& records, ContributionRecord record) {
    // The list stays sorted: the record goes before the first one that is not newer.
    const auto place = std::ranges::find_if(
        records, [&record](const ContributionRecord& kept) { return kept.time <= record.time; });
    // Kept as an index, because push_back may move the storage and invalidate the iterator.
    const auto at = place - records.begin();
    records.push_back(std::move(record));
    // Moves the new last element to its place: times 9, 7, 5 with a new 7 become 9, 7 (new), 7, 5.
    std::rotate(records.begin() + at, records.end() - 1, records.end());
    if (records.size() > kContributionRecordsKept) {
        records.resize(kContributionRecordsKept);
    }
}

void showContributionRecord(clsRichText& text, const std::string& content) {
    const std::optional<RichContent> document = parseRichContentJson(content);
    if (document && !document->parts.empty()) {
        text.setContent(content, false);
        return;
    }
    echoInfo("contribution record: the content is no rich-content document; it shows as text");
    text.setString("#FFFFFFFF" + escapeColorMarkup(content), kPlainTextSize);
}
