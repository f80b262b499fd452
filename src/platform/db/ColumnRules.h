#pragma once

namespace db {

class Connection;

// PostgreSQL keeps the rules of a column's declared type by itself; SQLite keeps neither a
// VARCHAR's length nor a NUMERIC's scale (it stores NUMERIC as binary floating point, so
// "OnHand = OnHand + ?" drifts). The column rules give SQLite both, for every table of the
// database and its Password and FixedAsset parts, read from the declared column types:
// - a text longer than its column (trailing blanks aside, as PostgreSQL allows them) is
//   refused with tooLongMessage, the message the same failure gets on PostgreSQL;
// - a number stored with more decimals than its column's scale is rounded to it, halves away
//   from zero, as PostgreSQL rounds.
// The schema installs them after every change of its tables (database::Schema), so tables
// that later upgrade steps add are covered too. Nothing to do on PostgreSQL.
void installColumnRules(Connection& connection);
// Removes them (before upgrade steps change tables; SQLite will not drop a column that a
// trigger names).
void dropColumnRules(Connection& connection);

}  // namespace db
