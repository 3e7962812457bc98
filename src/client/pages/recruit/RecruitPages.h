#pragma once

// The recruit pages' start-up registration: the result page as the page the recruit answer and
// the partner item build.

void registerRecruitPages();
