#pragma once

#include <string>
#include <utility>

struct sqlite3;

namespace brenko {

// Closes a connection that has not been handed on. It and the two calls
// below serve SqliteSettingsOpener and WalCheckpointer; SqliteSettings uses
// DescribeSqliteError.
struct SqliteConnection {
    sqlite3* db = nullptr;
    ~SqliteConnection();
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

// SQLite's message for `rc` on `db` (or for `rc` alone when `db` is null),
// followed by the system's error when there is one.
std::string DescribeSqliteError(sqlite3* db, int rc);

// Runs `sql` and puts the first column of its first row, or "" when it has
// no row, in *out. Returns SQLITE_OK or the error.
int QuerySqliteText(sqlite3* db, const char* sql, std::string* out);

}  // namespace brenko
