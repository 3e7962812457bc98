#pragma once

// The clan's latest donation records that the server pushes: the player record keeps the five
// newest, newest first. A record's content is a rich-content document of the server's making;
// one that is not such a document shows as plain text, so it can neither start colour markup
// nor show nothing.

#include "client/user/User.h"

#include <string>
#include <vector>

class clsRichText;

inline constexpr std::size_t kContributionRecordsKept = 5;

// Adds the record, sorts the list by time, newest first (equal times: the newer arrival first),
// and drops what lies past the fifth.
void keepContributionRecord(std::vector<ContributionRecord>& records, ContributionRecord record);

// Shows the record's content: its document when it is one with something to show, else the
// text itself, escaped, in white.
void showContributionRecord(clsRichText& text, const std::string& content);
