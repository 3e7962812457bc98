#pragma once

// The error log of earlier runs ("error.txt" in the writable folder) goes to the web
// service's "/errorLog" at each visit of the login scene: the whole text, escaped, with the
// account name. Only the server's "ok" removes what was sent; lines written meanwhile stay
// for the next visit, and any other answer leaves the file as it is.

void uploadErrorLog();
