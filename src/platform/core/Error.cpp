/*
 * Builds the program's one failure type, with a UTF-8 copy of the description kept for what().
 */
#include "platform/core/Error.h"

namespace inv {

// utf8_ is declared after description_, so it is built from the member and not from the moved-from
// argument.
Error::Error(int number, QString source, QString description, ErrorKind kind, QString reason)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      kind_(kind), reason_(std::move(reason)), utf8_(description_.toUtf8()) {}

Error::Error(QString description) : Error(0, QString(), std::move(description)) {}

}  // namespace inv
