#pragma once

// The first-session milestones the client reports to the server.

enum class Enum_Progress : int {
    CreateRole = 1,
    CompletedPrologBattle1_3,
    CompletedPrologBattle2_3,
    CompletedPrologBattle3_3,
    CompletedFirstBattle,
    CompletedRecruit
};

// Sends "progressRequest" with the milestone, without awaiting an answer.
void recordProgressToServer(Enum_Progress milestone);
