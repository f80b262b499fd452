#include "platform/core/Error.h"

namespace inv {

Error::Error(int number, QString source, QString description, ErrorKind kind)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      kind_(kind), utf8_(description_.toUtf8()) {}

Error::Error(QString description) : Error(0, QString(), std::move(description)) {}

}  // namespace inv
