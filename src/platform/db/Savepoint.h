#pragma once

namespace db {

class Connection;

// A step of a transaction that may fail without dooming the whole: the step's work is kept by
// release(), and undone alone when the scope is left without it. The transaction goes on
// either way.
//
//     db::Savepoint step(connection);
//     try {
//         connection.execute(...);
//         step.release();
//     } catch (const inv::Error&) {
//         // the step is undone (when `step` goes); the rest of the unit of work stands
//     }
//
// Only inside a Transaction; savepoints nest. release() throws, after undoing the step, when
// a statement of the step failed and the caller went on.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    // Undoes the step now.
    void rollback();

private:
    Connection& connection_;
    int level_ = 0;
    bool done_ = false;
};

}  // namespace db
