#pragma once

// The named coroutine runner g_coroutineMgr: the login and update flows run their waits as
// coroutines under a name, resumed once per coroutine tick until they end.

#include "client/utils/response/Coroutine.h"

#include <map>
#include <string>
#include <string_view>

class clsgCoroutineMgr {
public:
    // Stores the coroutine and runs its first step. False, with a log line, when the name is
    // taken (the running one stays). A failing first step is logged; the next tick removes it.
    bool add(const std::string& name, CoroutinePtr coroutine);
    // The coroutine under the name, also one that has ended, until the next tick removes it.
    clsCoroutine* get(std::string_view name) const;
    // Removes the ended ones and resumes every other once; a failing step is logged, its
    // coroutine removed, and the rest wait for the next tick.
    void tick();

private:
    std::map<std::string, CoroutinePtr, std::less<>> list_;
};

extern clsgCoroutineMgr g_coroutineMgr;
