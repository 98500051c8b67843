/*
 * Closes a SQLite handle with its owner, words its errors, and runs a query for a single text
 * value.
 */
#include "platform/engine/store/SqliteConnection.h"

#include <sqlite3.h>

#include <cstring>

namespace brenko {

SqliteConnection::~SqliteConnection() {
    // With statements still open, close_v2 puts off the real close until they are finalized.
    if (db != nullptr) sqlite3_close_v2(db);
}

std::string DescribeSqliteError(sqlite3* db, int rc) {
    // The connection's message is for its latest error, which a rollback
    // since may have replaced.
    const bool current = db != nullptr && sqlite3_extended_errcode(db) == rc;
    std::string text = current ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int systemError = current ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

int QuerySqliteText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A failed prepare leaves the statement null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The text is copied before finalize frees it, and a NULL column reads as empty. If the
        // step fails, *out keeps its old content.
        out->assign(text != nullptr ? text : "");
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

}  // namespace brenko
