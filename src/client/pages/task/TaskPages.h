#pragma once

// The task page and the answer to its claims.

// Registers clsTaskPage under kTagTaskPage and the handler of "completeTaskResponse".
void registerTaskPages();
