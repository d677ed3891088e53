#pragma once

// The running game's strings-table text of szId, or szFallback when there is no game, no id or
// no such id (the table logs an unknown id). Main thread, like the table.
const char* lookUpString(const char* szId, const char* szFallback);
