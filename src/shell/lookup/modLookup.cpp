#include "shell/lookup/modLookup.h"

namespace shell {

QString gLookupCode;

}  // namespace shell
